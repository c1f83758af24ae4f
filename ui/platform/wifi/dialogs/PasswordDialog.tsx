import { useState } from "react";

import { useLanguage } from "../../i18n";
import { FormDialog, useRefresh, wifiKeys } from "../../kit";
import type { WifiNetwork } from "../../router";
import type { RouterOperations } from "../../sections";
import { useChangeWifiPassword } from "../api";
import { RevealButton } from "../SecretText";
import { PASSWORD_MAX_LENGTH, bandLabel, canChangePassword, passwordsMismatch } from "../wifiRules";
import { RejoinDialog } from "./RejoinDialog";
import { HOST_WIFI_SYSTEM, type WifiSystem } from "./wifiSystem";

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
  const { t, tIsolated } = useLanguage();
  const refresh = useRefresh();
  const [password, setPassword] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [revealed, setRevealed] = useState(false);
  const [rejoin, setRejoin] = useState<Rejoin | null>(null);
  const change = useChangeWifiPassword(adapter, system, (ssid, done) => setRejoin({ password: done.password, ssid }));
  const band = bandLabel(network.band);
  const allowed = canChangePassword(password, confirmation);

  if (rejoin) {
    // However the rejoin dialog is left, the router now holds a new password: the cached one is stale.
    const closeRejoin = () => {
      refresh(wifiKeys.networks());
      onClose();
    };
    return <RejoinDialog band={band} password={rejoin.password} ssid={rejoin.ssid} system={system} onClose={closeRejoin} />;
  }

  const submit = () => {
    if (!allowed || change.isPending) return;
    change.mutate({ password, band: network.band });
  };

  return (
    <FormDialog
      testId="wifi-password-dialog"
      title={tIsolated("change_pwd_title", { band })}
      submitLabel={t("update_password")}
      onSubmit={submit}
      onClose={onClose}
      busy={change.isPending}
      submitDisabled={!allowed}
      error={change.error}
      danger
    >
      <div className="wifi-callout kit-tone-warning" data-testid="wifi-pwd-warning">
        <strong>{t("pwd_disconnect_title")}</strong> {tIsolated("pwd_disconnect_body", { band })}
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
