import { useQuery } from "@tanstack/react-query";
import { useEffect, useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { LoadPanel, ScreenHeader, Switch } from "../../platform/kit";
import type { WpsConfig } from "../../platform/router";
import type { SectionScreenProps } from "../../platform/sections";
import {
  RevealButton,
  SecretText,
  useCopy,
  useGenerateWpsPin,
  useSetWpsEnabled,
  useStartWpsPbc,
  wpsQuery,
} from "../../platform/wifi";
import { countdownText, secondsLeft, sessionRunning } from "../../platform/wifi";

const NO_PIN = "— — — —";

/** The push-button window as this screen started it: leaving the screen forgets it. */
function usePbcCountdown() {
  const [startedAt, setStartedAt] = useState<number | null>(null);
  const [now, setNow] = useState(() => Date.now());
  const left = secondsLeft(startedAt, now);

  useEffect(() => {
    if (startedAt === null) return;
    const timer = window.setInterval(() => setNow(Date.now()), 1000);
    return () => window.clearInterval(timer);
  }, [startedAt]);

  useEffect(() => {
    if (startedAt !== null && left === 0) setStartedAt(null);
  }, [startedAt, left]);

  return {
    left,
    start: () => {
      const time = Date.now();
      setNow(time);
      setStartedAt(time);
    },
    clear: () => setStartedAt(null),
  };
}

export function WpsScreen({ adapter }: Pick<SectionScreenProps, "adapter">) {
  const { t } = useLanguage();
  const read = useQuery(wpsQuery(adapter));
  // Kept above the load panel, so a failed re-read does not lose a running window.
  const countdown = usePbcCountdown();
  return (
    <div className="wifi-screen" data-testid="wps-screen">
      <ScreenHeader title={t("section_wps")} subtitle={t("wps_subtitle_v2")} />
      <LoadPanel read={read}>{(config) => <WpsPanels adapter={adapter} config={config} countdown={countdown} />}</LoadPanel>
    </div>
  );
}

type WpsAdapter = Pick<SectionScreenProps["adapter"], "setWpsEnabled" | "startWpsPbc" | "generateWpsPin">;

type PbcCountdown = ReturnType<typeof usePbcCountdown>;

function WpsPanels({ adapter, config, countdown }: { adapter: WpsAdapter; config: WpsConfig; countdown: PbcCountdown }) {
  const { t } = useLanguage();
  const copy = useCopy();
  const toggleWrite = useSetWpsEnabled(adapter);
  const startWrite = useStartWpsPbc(adapter, countdown.start);
  const regenerateWrite = useGenerateWpsPin(adapter);
  const [pinShown, setPinShown] = useState(false);

  const running = sessionRunning(countdown.left, config);
  const left = countdownText(countdown.left);
  const enabled = config.enabled;
  const pin = config.pin ?? "";

  const toggling = toggleWrite.isPending;
  const starting = startWrite.isPending;
  const regenerating = regenerateWrite.isPending;
  const toggle = (next: boolean) => toggleWrite.mutate(next);
  const startPbc = () => startWrite.mutate();
  const regeneratePin = () => regenerateWrite.mutate();

  const state = !enabled ? t("wps_state_disabled") : running ? t("wps_state_busy", { left }) : t("wps_state_idle");
  const methodsHint = !enabled ? "wps_methods_hint_off" : running ? "wps_methods_hint_busy" : "wps_methods_hint_idle";

  return (
    <>
      <section className="kit-card wifi-tile" data-testid="wps-status-tile" data-enabled={enabled} data-running={running}>
        <div className="wifi-tile-text">
          <h2 className="wifi-tile-title">WPS</h2>
          <p className={`wifi-tile-state ${enabled ? "kit-tone-success" : ""}`} data-testid="wps-state">
            {state}
          </p>
        </div>
        <span data-testid="wps-switch">
          <Switch
            checked={enabled}
            busy={toggling}
            onChange={toggle}
            label={<span className="kit-visually-hidden">WPS</span>}
          />
        </span>
      </section>

      <header className="wps-methods-head">
        <h2 className="wifi-tile-title">{t("wps_methods_title")}</h2>
        <span className="wifi-subtitle" data-testid="wps-methods-hint">
          {t(methodsHint)}
        </span>
      </header>
      <div className="wps-methods">
        <section className="kit-card wifi-card" data-testid="wps-pbc-card">
          <h3 className="wifi-card-title">{t("wps_pbc_title")}</h3>
          <p className="wifi-note">{t("wps_pbc_body_v2")}</p>
          {running ? (
            <div className="wps-running">
              <span className="wps-countdown ltr-value" data-testid="wps-countdown">
                {left}
              </span>
              <button type="button" className="kit-button" data-testid="wps-cancel" onClick={countdown.clear}>
                {t("wps_cancel_session")}
              </button>
            </div>
          ) : (
            <button
              type="button"
              className="kit-button kit-button-primary"
              data-testid="wps-start"
              disabled={!enabled || starting}
              onClick={startPbc}
            >
              {t("wps_start_pbc")}
            </button>
          )}
        </section>
        <section className="kit-card wifi-card" data-testid="wps-pin-card">
          <h3 className="wifi-card-title">{t("wps_pin_title")}</h3>
          <p className="wifi-note">{t("wps_pin_body_v2")}</p>
          <div className="wifi-secret-row">
            {pin === "" ? (
              <span className="wifi-secret" data-testid="wps-pin">
                {NO_PIN}
              </span>
            ) : (
              <>
                <SecretText secret={pin} revealed={pinShown} testId="wps-pin" />
                <RevealButton revealed={pinShown} onToggle={() => setPinShown((s) => !s)} testId="wps-pin-reveal" />
              </>
            )}
            <button
              type="button"
              className="kit-button"
              data-testid="wps-pin-copy"
              onClick={() => {
                if (pin !== "") void copy(pin, t("wps_pin_copied"));
              }}
            >
              {t("copy")}
            </button>
          </div>
          <button
            type="button"
            className="kit-button"
            data-testid="wps-regen"
            disabled={!enabled || regenerating}
            onClick={regeneratePin}
          >
            {t("wps_regen_pin")}
          </button>
        </section>
      </div>
      <div className="wifi-callout kit-tone-warning">
        <strong>{t("wps_warn_title")}</strong> {t("wps_warn_body")}
      </div>
    </>
  );
}
