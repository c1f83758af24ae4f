import { useId, useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { SessionIcon } from "../icons";

export function PasswordField({ value, onChange }: { value: string; onChange: (value: string) => void }) {
  const { t } = useLanguage();
  const id = useId();
  const [shown, setShown] = useState(false);
  const toggleLabel = t(shown ? "hide_password" : "show_password");
  return (
    <div className="session-field">
      <label htmlFor={id}>{t("password")}</label>
      <div className="session-password">
        <input
          id={id}
          data-testid="password"
          className="kit-input session-input"
          type={shown ? "text" : "password"}
          required
          autoComplete="current-password"
          spellCheck={false}
          value={value}
          onChange={(event) => onChange(event.target.value)}
        />
        <button
          type="button"
          className="kit-icon-button session-password-toggle"
          data-testid="password-toggle"
          title={toggleLabel}
          aria-label={toggleLabel}
          aria-pressed={shown}
          onClick={() => setShown((s) => !s)}
        >
          <SessionIcon name={shown ? "eyeOff" : "eye"} size={16} />
        </button>
      </div>
    </div>
  );
}
