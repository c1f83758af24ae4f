// The `system` section: reboot the router, then follow it until it takes connections again. The
// wait asks the Host's TCP probe rather than the adapter: the router is off the network meanwhile.

import { useEffect, useRef, useState } from "react";

import { getPlatform } from "../../platform/bridge";
import { useLanguage } from "../../platform/i18n";
import { FormDialog, ScreenHeader, errorNoticeText, useNotices, useNow } from "../../platform/kit";
import type { SectionScreenProps } from "../../platform/sections";
import { rebootProgress, rebootTiming, runReboot, type RebootState, type RebootWorld } from "./reboot";
import "./system.css";

type RebootAdapter = Pick<SectionScreenProps["adapter"], "rebootRouter" | "gatewayIp">;

const hostWorld: RebootWorld = {
  now: () => Date.now(),
  sleep: (ms) => new Promise((resolve) => window.setTimeout(resolve, ms)),
  probe: (host, port, timeoutMs) => getPlatform().probe.hostProbe(host, port, timeoutMs),
};

export function RebootScreen({ adapter, world = hostWorld }: { adapter: RebootAdapter; world?: RebootWorld }) {
  const { t } = useLanguage();
  const { show } = useNotices();
  const [state, setState] = useState<RebootState>({ phase: "idle" });
  // "Last reboot" stays "just now" after the success view is dismissed.
  const [rebootedHere, setRebootedHere] = useState(false);
  // Leaving the section abandons the view: the wait ends by itself and changes nothing on screen.
  const shown = useRef(true);
  useEffect(() => {
    shown.current = true;
    return () => {
      shown.current = false;
    };
  }, []);

  const start = () => {
    const timing = rebootTiming();
    void runReboot(
      {
        reboot: () => adapter.rebootRouter(),
        address: adapter.gatewayIp || "192.168.1.1",
        world,
        timing,
        onState: (next) => {
          if (!shown.current) return;
          setState(next);
          if (next.phase === "success") setRebootedHere(true);
        },
        onEvent: (event) => {
          if (!shown.current) return;
          if (event.kind === "failed") show(t("reboot_failed_toast", { msg: event.message }), "error");
          else if (event.kind === "accepted") show(t("reboot_waiting_toast"), "info");
          else if (event.kind === "back") show(t("reboot_back_toast"), "success");
          else show(event.message, "error");
        },
      },
      errorNoticeText,
      (limitSec) => t("reboot_not_back_body", { seconds: limitSec }),
    );
  };

  const rebooting = state.phase === "rebooting" ? state : null;
  return (
    <div className="sys-screen" data-testid="reboot-screen" data-phase={state.phase}>
      <ScreenHeader title={t("reboot_title_v2")} subtitle={t("reboot_subtitle_v2")} />
      <div className="sys-two-columns">
        <div className="sys-column">
          {rebooting ? (
            <Progress startedAt={rebooting.startedAt} status={rebooting.status} estimateSec={rebootTiming().estimateSec} clock={world.now} />
          ) : state.phase === "success" ? (
            <section className="kit-card sys-card kit-tone-success" data-testid="reboot-back">
              <h2 className="sys-card-title">{t("reboot_state_back_title")}</h2>
              <p className="sys-note">{t("reboot_state_back_body")}</p>
              <div className="sys-actions">
                <button type="button" className="kit-button" onClick={() => setState({ phase: "idle" })} data-testid="reboot-dismiss">
                  {t("reboot_dismiss")}
                </button>
              </div>
            </section>
          ) : (
            <section className="kit-card sys-card" data-testid="reboot-idle">
              <h2 className="sys-card-title">{t("reboot_idle_title")}</h2>
              <p className="sys-note">{t("reboot_idle_sub")}</p>
              {state.phase === "error" && (
                <div className="sys-callout kit-tone-danger" role="alert" data-testid="reboot-error" data-cause={state.cause}>
                  <strong>{t(state.cause === "notBack" ? "reboot_not_back_title" : "reboot_failed_title")}</strong>
                  <span>{state.message}</span>
                </div>
              )}
              <div className="sys-actions">
                <button
                  type="button"
                  className="kit-button kit-button-danger"
                  onClick={() => setState({ phase: "confirming" })}
                  data-testid="reboot-now"
                >
                  {t("reboot_now")}
                </button>
              </div>
            </section>
          )}
        </div>
        <SideCard state={state} rebootedHere={rebootedHere} clock={world.now} />
      </div>
      {state.phase === "confirming" && (
        <FormDialog
          title={t("reboot_confirm_title")}
          submitLabel={t("reboot_now")}
          danger
          onSubmit={start}
          onClose={() => setState({ phase: "idle" })}
          testId="reboot-confirm"
        >
          <p className="sys-note">{t("reboot_confirm_body")}</p>
        </FormDialog>
      )}
    </div>
  );
}

interface ProgressProps {
  startedAt: number;
  status: "sending" | "waiting";
  estimateSec: number;
  /** The clock the start time was read from. */
  clock: () => number;
}

function Progress({ startedAt, status, estimateSec, clock }: ProgressProps) {
  const { t, tIsolated } = useLanguage();
  // Redrawn every second; the figures come from the same clock as the start time.
  useNow(1000, startedAt);
  const now = clock();
  const { remaining, percent } = rebootProgress(startedAt, now, estimateSec);
  return (
    <section className="kit-card sys-card" data-testid="reboot-progress" data-status={status} aria-live="polite">
      <h2 className="sys-card-title">{t("reboot_busy_title")}</h2>
      <p className="sys-note">{t("reboot_busy_sub")}</p>
      <div className="sys-eta">
        <strong className="sys-eta-value" data-testid="reboot-remaining">
          <bdi>{`${remaining}s`}</bdi>
        </strong>
        <span className="sys-hint">{t("reboot_eta")}</span>
      </div>
      <div
        className="sys-bar"
        role="progressbar"
        aria-label={t("reboot_busy_title")}
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={Math.round(percent)}
      >
        <div className="sys-bar-fill" style={{ inlineSize: `${percent}%` }} />
      </div>
      <p className="sys-hint" data-testid="reboot-status">
        {status === "sending" ? t("reboot_state_sending") : tIsolated("reboot_state_waiting", { eta: remaining })}
      </p>
    </section>
  );
}

const TIPS = ["reboot_tip_wlan", "reboot_tip_mac", "reboot_tip_dhcp", "reboot_tip_dsl", "reboot_tip_warn"] as const;

function SideCard({ state, rebootedHere, clock }: { state: RebootState; rebootedHere: boolean; clock: () => number }) {
  const { t } = useLanguage();
  const rebooting = state.phase === "rebooting" ? state : null;
  useNow(1000, rebooting?.startedAt);
  const now = clock();
  return (
    <section className="kit-card sys-card" data-testid="reboot-side">
      {rebooting ? (
        <>
          <h2 className="sys-card-title">{t("reboot_whats_happening")}</h2>
          <p className="sys-hint">{t("reboot_phases_sub")}</p>
          <ol className="sys-steps">
            <li>
              <strong>{t("reboot_step_done")}</strong> — {t("reboot_step_accepted")}
            </li>
            <li>
              <strong>{t("reboot_step_now")}</strong> — {t("reboot_step_powering")}
            </li>
            <li>{t("reboot_step_init")}</li>
            <li>{t("reboot_step_resync")}</li>
            <li>{t("reboot_step_relogin")}</li>
          </ol>
        </>
      ) : (
        <>
          <h2 className="sys-card-title">{t("reboot_when_title")}</h2>
          <p className="sys-hint">{t("reboot_when_sub")}</p>
          <ul className="sys-steps">
            {TIPS.map((key) => (
              <li key={key}>{t(key)}</li>
            ))}
          </ul>
        </>
      )}
      <dl className="sys-facts">
        <div className="sys-fact">
          <dt>{t(rebooting ? "reboot_initiated_at" : "reboot_last_at")}</dt>
          <dd data-testid="reboot-when">
            {rebooting ? (
              <>
                <bdi>{`${rebootProgress(rebooting.startedAt, now).elapsed}s`}</bdi> {t("ago_short")}
              </>
            ) : rebootedHere ? (
              t("just_now")
            ) : (
              "—"
            )}
          </dd>
        </div>
      </dl>
    </section>
  );
}
