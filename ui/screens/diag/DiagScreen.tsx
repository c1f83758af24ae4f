// The `diag` section: a ping or a traceroute through the signed-in adapter, the summary read from
// the tool's text next to the raw text, and Stop while it runs.

import { useState } from "react";

import { useLanguage, Value } from "../../platform/i18n";
import type { RouterOperations } from "../../platform/sections";
import { useCopy } from "../../platform/wifi";
import { INITIAL_TARGET, QUICK_TARGETS, type DiagTool } from "./diagRules";
import { PingCard, TraceCard } from "./SummaryCards";
import { useDiagRun } from "./useDiagRun";
import "./diag.css";

export function DiagScreen({ adapter }: { adapter: Pick<RouterOperations, "pingHost" | "tracerouteHost"> }) {
  const { t, tIsolated } = useLanguage();
  const copy = useCopy();
  const run = useDiagRun(adapter);
  const [tool, setTool] = useState<DiagTool>("ping");
  const [target, setTarget] = useState(INITIAL_TARGET);
  const trimmed = target.trim();

  const runningText = (host: string) =>
    tIsolated(run.ranTool === "ping" ? "diag_running_ping" : "diag_running_trace", { host });

  return (
    <section className="diag" data-testid="diag-screen">
      <header className="diag-header">
        <h2 className="diag-title">{t("section_diag")}</h2>
        <p className="diag-subtitle">{t("diag_subtitle_v2")}</p>
      </header>

      <form
        className="kit-card diag-controls"
        onSubmit={(event) => {
          event.preventDefault();
          if (run.running) run.stop();
          else run.start(tool, trimmed);
        }}
      >
        <div className="kit-chips" role="group" aria-label={t("diag_tool")}>
          {(["ping", "traceroute"] as const).map((choice) => (
            <button
              key={choice}
              type="button"
              aria-pressed={tool === choice}
              className="kit-chip"
              disabled={run.running}
              data-testid={`diag-tool-${choice}`}
              onClick={() => setTool(choice)}
            >
              {t(choice === "ping" ? "diag_ping" : "diag_trace")}
            </button>
          ))}
        </div>
        <div className="diag-target-row">
          <input
            className="kit-input diag-target ltr-value"
            aria-label={t("diag_target")}
            placeholder={t("diag_target_placeholder")}
            value={target}
            disabled={run.running}
            spellCheck={false}
            autoCapitalize="off"
            data-testid="diag-target"
            onChange={(event) => setTarget(event.target.value)}
          />
          <button
            type="submit"
            className={run.running ? "kit-button kit-button-danger" : "kit-button kit-button-primary"}
            disabled={!run.running && trimmed === ""}
            data-testid="diag-run"
            data-running={run.running}
          >
            {run.running ? t("diag_stop") : t(tool === "ping" ? "diag_run_ping" : "diag_run_trace")}
          </button>
        </div>
        <div className="diag-quick">
          <span className="diag-quick-label">{t("diag_quick")}</span>
          {QUICK_TARGETS.map((quick) => (
            <button
              key={quick}
              type="button"
              className="kit-chip ltr-value"
              aria-pressed={trimmed === quick}
              disabled={run.running}
              data-testid={`diag-quick-${quick}`}
              onClick={() => setTarget(quick)}
            >
              {quick}
            </button>
          ))}
        </div>
      </form>

      {run.output === "" && !run.running && (
        <div className="kit-card diag-empty" data-testid="diag-empty">
          <strong>{t("diag_empty_title")}</strong>
          <p>{t("diag_empty_sub")}</p>
        </div>
      )}

      {run.output === "" && run.running && (
        <div className="kit-card diag-waiting" data-testid="diag-waiting" aria-live="polite">
          <strong>{runningText(run.ranTarget)}</strong>
          <span>{tIsolated("diag_elapsed", { s: run.elapsedSeconds })}</span>
          <div className="diag-progress" role="progressbar" aria-label={t("diag_running")}>
            <div className="diag-progress-bar" />
          </div>
        </div>
      )}

      {run.output !== "" &&
        (run.ranTool === "ping" ? (
          <PingCard output={run.output} target={run.ranTarget} running={run.running} />
        ) : (
          <TraceCard output={run.output} target={run.ranTarget} running={run.running} />
        ))}

      {(run.output !== "" || run.running) && (
        <div className="kit-card diag-raw" data-testid="diag-raw">
          <div className="diag-card-head">
            <h3 className="diag-card-title">{t("diag_raw_output")}</h3>
            {run.running ? (
              <span className="diag-raw-state" data-testid="diag-raw-running">
                {t("diag_running")} · <Value>{run.elapsedSeconds}</Value>s
              </span>
            ) : (
              <span className="diag-raw-actions">
                <button
                  type="button"
                  className="kit-button"
                  data-testid="diag-copy"
                  onClick={() => void copy(run.output, t("diag_copied"))}
                >
                  {t("copy")}
                </button>
                <button type="button" className="kit-button" data-testid="diag-clear" onClick={run.clear}>
                  {t("diag_clear")}
                </button>
              </span>
            )}
          </div>
          <pre className="diag-raw-text" dir="ltr" data-testid="diag-raw-text">
            {run.output === "" ? runningText("") : run.output}
          </pre>
        </div>
      )}
    </section>
  );
}
