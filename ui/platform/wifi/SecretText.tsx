import { useLanguage } from "../i18n";
import { maskedSecret } from "./wifiRules";

export interface SecretTextProps {
  secret: string;
  revealed: boolean;
  /** What a revealed empty secret reads as; "(empty)" unless given. */
  emptyText?: string;
  testId?: string;
}

/** A password or PIN: dots until revealed, then the value itself in its own direction. */
export function SecretText({ secret, revealed, emptyText, testId }: SecretTextProps) {
  const { t } = useLanguage();
  const shown = !revealed ? maskedSecret(secret) : secret === "" ? (emptyText ?? t("empty_pwd")) : secret;
  return (
    <bdi className="wifi-secret ltr-value" data-testid={testId} data-revealed={revealed}>
      {shown}
    </bdi>
  );
}

export interface RevealButtonProps {
  revealed: boolean;
  onToggle: () => void;
  testId?: string;
}

/** The eye button beside a secret ("Show password" / "Hide password"). */
export function RevealButton({ revealed, onToggle, testId }: RevealButtonProps) {
  const { t } = useLanguage();
  const label = t(revealed ? "hide_password" : "show_password");
  return (
    <button
      type="button"
      className="kit-icon-button wifi-eye"
      aria-label={label}
      title={label}
      aria-pressed={revealed}
      data-testid={testId}
      onClick={onToggle}
    >
      <svg viewBox="0 0 24 24" width="16" height="16" aria-hidden="true" fill="none" stroke="currentColor" strokeWidth="2">
        <path d="M2 12s3.5-7 10-7 10 7 10 7-3.5 7-10 7S2 12 2 12z" />
        <circle cx="12" cy="12" r="3" />
        {revealed && <path d="M4 4l16 16" />}
      </svg>
    </button>
  );
}
