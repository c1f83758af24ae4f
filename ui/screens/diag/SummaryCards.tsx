// The summary cards above the raw output: ping figures with a health chip, or the hops of a
// traceroute. Both read the tool's text afresh, so a partial or unknown text simply shows less.

import { useMemo } from "react";

import { useLanguage, Value } from "../../platform/i18n";
import { hopTone, parsePing, parseTraceroute, pingHealth, receivedBarPercent } from "./diagRules";

const HEALTH_TEXT = { healthy: "diag_healthy", someLoss: "diag_some_loss", highLoss: "diag_high_loss" } as const;
const HEALTH_TONE = { healthy: "success", someLoss: "warning", highLoss: "danger" } as const;

interface CardProps {
  output: string;
  target: string;
  running: boolean;
}

export function PingCard({ output, target, running }: CardProps) {
  const { t } = useLanguage();
  const summary = useMemo(() => parsePing(output), [output]);
  const health = summary ? pingHealth(summary.loss) : null;
  const tone = health ? HEALTH_TONE[health] : "info";
  const dash = "—";
  return (
    <div className="kit-card diag-summary" data-testid="diag-ping-card">
      <div className="diag-card-head">
        <h3 className="diag-card-title">
          {t("diag_ping_stats")} · <Value>{target}</Value>
        </h3>
        {health && (
          <span className={`diag-chip kit-tone-${tone}`} data-testid="diag-health" data-health={health}>
            {t(HEALTH_TEXT[health])}
          </span>
        )}
      </div>
      <dl className="diag-figures">
        <div>
          <dt>{t("diag_sent")}</dt>
          <dd data-testid="diag-sent">
            <Value>{summary ? summary.sent : running ? "…" : dash}</Value>
          </dd>
        </div>
        <div>
          <dt>{t("diag_lost")}</dt>
          <dd data-testid="diag-lost">
            <Value>{summary ? `${summary.sent - summary.received} / ${summary.sent}` : dash}</Value>
          </dd>
        </div>
        <div>
          <dt>{t("diag_avg_latency")}</dt>
          <dd data-testid="diag-avg">
            <Value>{summary?.avgMs !== undefined ? `${summary.avgMs.toFixed(1)} ${t("diag_ms")}` : dash}</Value>
          </dd>
        </div>
        <div>
          <dt>{t("diag_range")}</dt>
          <dd data-testid="diag-range">
            <Value>
              {summary?.minMs !== undefined && summary.maxMs !== undefined
                ? `${summary.minMs.toFixed(0)} – ${summary.maxMs.toFixed(0)} ${t("diag_ms")}`
                : dash}
            </Value>
          </dd>
        </div>
      </dl>
      <div className="diag-bar" aria-hidden="true">
        <div
          className={`diag-bar-fill kit-tone-${tone}`}
          style={{ inlineSize: `${receivedBarPercent(summary)}%` }}
          data-testid="diag-bar"
          data-percent={receivedBarPercent(summary)}
        />
      </div>
      <div className="diag-bar-legend">
        {running ? (
          <span>{t("diag_running")}</span>
        ) : summary ? (
          <>
            <span>
              <Value>{summary.loss}% </Value>
              {t("diag_loss")}
            </span>
            <span>
              <Value>
                {summary.received}/{summary.sent}
              </Value>{" "}
              {t("diag_received")}
            </span>
          </>
        ) : null}
      </div>
    </div>
  );
}

export function TraceCard({ output, target, running }: CardProps) {
  const { t, tIsolated } = useLanguage();
  const hops = useMemo(() => parseTraceroute(output), [output]);
  return (
    <div className="kit-card diag-summary" data-testid="diag-trace-card">
      <div className="diag-card-head">
        <h3 className="diag-card-title">{tIsolated("diag_route_to", { host: target })}</h3>
        <span className="diag-hop-count" data-testid="diag-hop-count">
          {tIsolated("diag_hops_count", { count: hops.length })}
        </span>
      </div>
      {hops.length === 0 ? (
        <p className="diag-no-hops">{running ? t("diag_probing") : "—"}</p>
      ) : (
        <ol className="diag-hops" data-testid="diag-hops">
          {hops.map((hop, index) => (
            <li key={`${hop.num}-${index}`} className="diag-hop" data-testid="diag-hop">
              <span className="diag-hop-num">{hop.num}</span>
              <span className="diag-hop-host ltr-value" data-testid="diag-hop-host">
                {hop.host}
              </span>
              {hop.avgMs !== undefined ? (
                <span className={`diag-hop-time kit-tone-${toneClass(hopTone(hop.avgMs))}`} data-testid="diag-hop-time">
                  <Value>{`${Math.round(hop.avgMs)} ${t("diag_ms")}`}</Value>
                </span>
              ) : (
                <span className="diag-hop-time" data-testid="diag-hop-time">
                  —
                </span>
              )}
            </li>
          ))}
        </ol>
      )}
    </div>
  );
}

function toneClass(tone: ReturnType<typeof hopTone>): string {
  return tone === "good" ? "success" : tone === "warning" ? "warning" : "danger";
}
