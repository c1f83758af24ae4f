import { useState } from "react";

import { useLanguage } from "../../../platform/i18n";
import { CacheKey, FormDialog, useInvalidate, useNotices } from "../../../platform/kit";
import type { WifiNetwork } from "../../../platform/router";
import { appendAudit } from "../../audit";
import type { RouterOperations } from "../../../shell/types";
import { RevealButton } from "../parts/SecretText";
import { PASSWORD_MAX_LENGTH, bandLabel, canChangePassword, passwordsMismatch } from "../wifiRules";
import { RejoinDialog } from "./RejoinDialog";
import { HOST_WIFI_SYSTEM, currentSsidOrNull, type WifiSystem } from "./wifiSystem";

export interface PasswordDialogProps {
  adapter: Pick<RouterOperations, "changeWifiPassword">;
  network: WifiNetwork;
  onClose: () => void;
  system?: WifiSystem;
}

interface Rejoin {
  password: string;
  ssid: string | null;
}

/** The password dialog; after a successful change it turns into the rejoin dialog. */
export function PasswordDialog({ adapter, network, onClose, system = HOST_WIFI_SYSTEM }: PasswordDialogProps) {
  const { t } = useLanguage();
  const { show } = useNotices();
  const { invalidate } = useInvalidate();
  const [password, setPassword] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [revealed, setRevealed] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const [rejoin, setRejoin] = useState<Rejoin | null>(null);
  const band = bandLabel(network.band);
  const allowed = canChangePassword(password, confirmation);

  if (rejoin) {
    // However the rejoin dialog is left, the router now holds a new password: the cached one is stale.
    const closeRejoin = () => {
      void invalidate(CacheKey.wifi);
      onClose();
    };
    return <RejoinDialog band={band} password={rejoin.password} ssid={rejoin.ssid} system={system} onClose={closeRejoin} />;
  }

  const submit = async () => {
    if (!allowed || busy) return;
    setBusy(true);
    setError(null);
    // Asked before the change: once the router drops this computer there may be no name to read.
    const ssid = await currentSsidOrNull(system);
    try {
      await adapter.changeWifiPassword(password, network.band);
    } catch (e) {
      setError(e);
      setBusy(false);
      return;
    }
    appendAudit({ action: "wifi.password.change", target: network.band });
    show(t("pwd_updated"), "success");
    setRejoin({ password, ssid });
  };

  return (
    <FormDialog
      testId="wifi-password-dialog"
      title={t("change_pwd_title", { band })}
      submitLabel={t("update_password")}
      onSubmit={() => void submit()}
      onClose={onClose}
      busy={busy}
      submitDisabled={!allowed}
      error={error}
      danger
    >
      <div className="wifi-callout kit-tone-warning" data-testid="wifi-pwd-warning">
        <strong>{t("pwd_disconnect_title")}</strong> {t("pwd_disconnect_body", { band })}
      </div>
      <label className="kit-field">
        <span className="kit-field-label">{t("pwd_new_label")}</span>
        <span className="wifi-input-row">
          <NewPasswordInput value={password} revealed={revealed} onChange={setPassword} testId="wifi-pwd-new" />
          <RevealButton revealed={revealed} onToggle={() => setRevealed((r) => !r)} testId="wifi-pwd-reveal" />
        </span>
      </label>
      <label className="kit-field">
        <span className="kit-field-label">{t("pwd_confirm_label")}</span>
        <NewPasswordInput value={confirmation} revealed={revealed} onChange={setConfirmation} testId="wifi-pwd-confirm" />
      </label>
      {passwordsMismatch(password, confirmation) && (
        <p className="wifi-field-error" role="alert" data-testid="wifi-pwd-mismatch">
          {t("pwd_mismatch")}
        </p>
      )}
      <p className="wifi-note">{t("pwd_reconnect_note")}</p>
    </FormDialog>
  );
}

interface NewPasswordInputProps {
  value: string;
  /** One eye button shows or hides both fields. */
  revealed: boolean;
  onChange: (value: string) => void;
  testId: string;
}

function NewPasswordInput({ value, revealed, onChange, testId }: NewPasswordInputProps) {
  return (
    <input
      className="kit-input wifi-input ltr-value"
      data-testid={testId}
      type={revealed ? "text" : "password"}
      value={value}
      maxLength={PASSWORD_MAX_LENGTH}
      autoComplete="new-password"
      spellCheck={false}
      onChange={(event) => onChange(event.target.value)}
    />
  );
}
