import { Value, useLanguage } from "../../platform/i18n";
import { duration } from "../../platform/kit";
import type { DslInfo } from "../../platform/router";
import type { SectionId } from "../../platform/sections";
import { DASH, figure, lineIsUp, lineStatusText, profileLabel } from "./overviewRules";
import { Card, Skeleton } from "./parts";

interface InternetCardProps {
  dsl: DslInfo | undefined;
  loading: boolean;
  selectSection: (id: SectionId) => void;
}

export function InternetCard({ dsl, loading, selectSection }: InternetCardProps) {
  const { t } = useLanguage();
  const up = lineIsUp(dsl);
  const facts: Array<{ key: string; label?: string; value: string }> = [];
  if (dsl?.uptime !== undefined) facts.push({ key: "uptime", label: t("uptime"), value: duration(dsl.uptime) });
  if (dsl?.snrMargin !== undefined) facts.push({ key: "snr", label: "SNR", value: `${figure(dsl.snrMargin)} dB` });
  if (dsl?.profile) facts.push({ key: "profile", label: profileLabel(dsl.profile), value: dsl.profile });
  if (dsl?.mode) facts.push({ key: "mode", value: dsl.mode });

  return (
    <Card testId="overview-internet" className="overview-internet">
      <header className="overview-card-head">
        <h2 className="overview-card-title">{t("internet")}</h2>
        {loading ? (
          <Skeleton width={120} />
        ) : (
          <span className={`overview-status ${up ? "kit-tone-success" : "kit-tone-warning"}`} data-testid="overview-internet-status" data-up={up}>
            {lineStatusText(dsl)}
          </span>
        )}
      </header>
      <div className="overview-figures">
        {(
          [
            ["down", "↓", "downstream", dsl?.downstreamMbps],
            ["up", "↑", "upstream", dsl?.upstreamMbps],
          ] as const
        ).map(([id, arrow, caption, value]) => (
          <div key={id} className="overview-figure">
            {loading ? (
              <Skeleton width={90} height={36} />
            ) : (
              <span className="overview-figure-value" data-testid={`overview-${id}`}>
                <Value>
                  <span className="ltr-value">{figure(value)}</span> <small>Mbps</small>
                </Value>
              </span>
            )}
            <span className="overview-figure-caption">
              <span aria-hidden="true">{arrow}</span> {t(caption)}
            </span>
          </div>
        ))}
      </div>
      {loading ? (
        <Skeleton width="70%" />
      ) : (
        facts.length > 0 && (
          <ul className="overview-facts" data-testid="overview-facts">
            {facts.map((fact) => (
              <li key={fact.key} data-fact={fact.key}>
                {fact.label !== undefined && <span className="overview-fact-label">{fact.label} </span>}
                <bdi className="overview-fact-value">{fact.value || DASH}</bdi>
              </li>
            ))}
          </ul>
        )
      )}
      <div className="overview-card-actions">
        <button type="button" className="kit-button" data-testid="overview-line-details" onClick={() => selectSection("dsl")}>
          {t("line_details")}
        </button>
        <button type="button" className="kit-button" data-testid="overview-speedtest" onClick={() => selectSection("speedtest")}>
          <span aria-hidden="true">⚡</span> {t("run_speed_test")}
        </button>
      </div>
    </Card>
  );
}
