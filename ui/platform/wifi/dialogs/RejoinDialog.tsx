import { useState } from "react";

import { useLanguage } from "../../i18n";
import { FormDialog, errorMessage } from "../../kit";
import { RevealButton, SecretText } from "../SecretText";
import { useCopy } from "../useCopy";
import type { WifiSystem } from "./wifiSystem";

export interface RejoinDialogProps {
  /** The band's label, as the lead names it. */
  band: string;
  password: string;
  /** The computer's network before the change; null when it could not be told. */
  ssid: string | null;
  system: WifiSystem;
  onClose: () => void;
}

type Outcome = { ok: true; message: string } | { ok: false; message: string };

export function RejoinDialog({ band, password, ssid, system, onClose }: RejoinDialogProps) {
  const { t, tIsolated } = useLanguage();
  const copy = useCopy();
  // Masked until asked for, like every other password on screen.
  const [revealed, setRevealed] = useState(false);
  const [joining, setJoining] = useState(false);
  const [outcome, setOutcome] = useState<Outcome | null>(null);

  const rejoin = async (name: string) => {
    setJoining(true);
    setOutcome(null);
    try {
      const message = await system.reconnect(name, password);
      setOutcome({ ok: true, message: (message ?? "").trim() });
    } catch (e) {
      setOutcome({ ok: false, message: errorMessage(e) });
    } finally {
      setJoining(false);
    }
  };

  return (
    <FormDialog testId="wifi-rejoin-dialog" title={t("reconnect_title")} submitLabel={t("done")} onSubmit={onClose} onClose={onClose}>
      <p className="wifi-lead">{tIsolated("reconnect_lead", { band })}</p>
      <div className="kit-field">
        <span className="kit-field-label">{t("reconnect_new_pwd")}</span>
        <span className="wifi-secret-row">
          <SecretText secret={password} revealed={revealed} testId="wifi-rejoin-password" />
          <RevealButton revealed={revealed} onToggle={() => setRevealed((r) => !r)} testId="wifi-rejoin-reveal" />
          <button
            type="button"
            className="kit-button"
            data-testid="wifi-rejoin-copy"
            onClick={() => void copy(password, t("password_copied"))}
          >
            {t("copy")}
          </button>
        </span>
      </div>
      {ssid === null ? (
        <p className="wifi-callout kit-tone-info" data-testid="wifi-rejoin-no-ssid">
          {t("reconnect_no_ssid")}
        </p>
      ) : (
        <>
          <button
            type="button"
            className="kit-button kit-button-primary wifi-rejoin-button"
            data-testid="wifi-rejoin-button"
            disabled={joining}
            onClick={() => void rejoin(ssid)}
          >
            {tIsolated(joining ? "reconnect_in_progress" : "reconnect_now", { ssid })}
          </button>
          {outcome && (
            <div
              className={`wifi-callout ${outcome.ok ? "kit-tone-success" : "kit-tone-error"}`}
              role={outcome.ok ? "status" : "alert"}
              data-testid="wifi-rejoin-result"
              data-outcome={outcome.ok ? "ok" : "error"}
            >
              {outcome.ok ? (
                <>
                  <strong>{t("reconnect_ok_title")}</strong> {outcome.message || t("reconnect_ok_body")}
                </>
              ) : (
                <>
                  <strong>{t("reconnect_err_title")}</strong> <span className="wifi-error-text">{outcome.message}</span>{" "}
                  {t("reconnect_err_hint")}
                </>
              )}
            </div>
          )}
        </>
      )}
    </FormDialog>
  );
}
