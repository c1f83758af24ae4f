// The `dataUsage` section: how much traffic this computer moved over a day, a week, a month or
// two weeks, against an optional monthly plan. The figures are the computer's own counters; the
// router is not asked, so the section is there whatever the router supports.

import { useQuery } from "@tanstack/react-query";
import { useCallback, useState } from "react";

import { useLanguage, Value } from "../../platform/i18n";
import { useNow } from "../../platform/kit";
import type { SectionScreenProps } from "../../platform/sections";
import { readDataPlan, type DataPlan } from "../../platform/storage";
import { usageSummaryQuery } from "./api";
import { PlanDialog } from "./PlanDialog";
import { UsageChart } from "./UsageChart";
import { peakTime } from "./usageDates";
import { byteParts, daysToReset, formatBytes, planShare, RANGES, rangeStats, type UsageRange, type UsageSummary } from "./usageRules";
import { sharedUsageSource, type UsageSource } from "./usageSource";
import "./usage.css";

const RANGE_TEXT = { day: "du_range_day", week: "du_range_week", month: "du_range_month", custom: "du_range_custom" } as const;
const USED_TEXT = { day: "du_used_day", week: "du_used_week", month: "du_used_month", custom: "du_used_custom" } as const;
const DASH = "—";

/** Needs no adapter: the section's props are accepted and unused; tests hand their own source. */
export function UsageScreen({ source }: Partial<SectionScreenProps> & { source?: UsageSource }) {
  const { t } = useLanguage();
  // The shared source is made on the first opening of the section and samples from then on.
  const [usage] = useState(() => source ?? sharedUsageSource());
  const [range, setRange] = useState<UsageRange>("month");
  const [plan, setPlan] = useState<DataPlan | null>(readDataPlan);
  const [planOpen, setPlanOpen] = useState(false);
  const read = useQuery(usageSummaryQuery(usage, range));
  const summary = read.data;
  const loading = summary === undefined;

  const closePlan = useCallback((saved: DataPlan | null) => {
    if (saved) setPlan(saved);
    setPlanOpen(false);
  }, []);

  return (
    <section className="usage" data-testid="usage-screen">
      <header className="usage-header">
        <div>
          <h2 className="usage-title">{t("section_dataUsage")}</h2>
          <p className="usage-subtitle">{t("du_subtitle")}</p>
        </div>
        <div className="kit-chips" role="group" aria-label={t("du_range")}>
          {RANGES.map((choice) => (
            <button
              key={choice}
              type="button"
              className="kit-chip"
              aria-pressed={range === choice}
              data-testid={`usage-range-${choice}`}
              onClick={() => setRange(choice)}
            >
              {t(RANGE_TEXT[choice])}
            </button>
          ))}
        </div>
      </header>

      <MainCard range={range} summary={summary} plan={plan} onPlan={() => setPlanOpen(true)} />

      <div className="kit-card usage-chart-card">
        {summary ? <UsageChart summary={summary} plan={plan} /> : <div className="usage-chart" style={{ blockSize: 260 }} />}
        {!loading && summary.wifiTotal === 0 && (
          <p className="usage-muted" data-testid="usage-building">
            {t("du_building")}
          </p>
        )}
      </div>

      <Stats summary={summary} />

      {planOpen && <PlanDialog plan={plan} onClose={closePlan} />}
    </section>
  );
}

function MainCard({ range, summary, plan, onPlan }: { range: UsageRange; summary: UsageSummary | undefined; plan: DataPlan | null; onPlan: () => void }) {
  const { t, tIsolated } = useLanguage();
  const now = useNow(60_000);
  const total = summary?.wifiTotal ?? 0;
  const figure = byteParts(total);
  const share = plan ? planShare(total, plan) : null;
  return (
    <div className="kit-card usage-main" data-testid="usage-main">
      <div className="usage-total">
        <span className="usage-muted">{t(USED_TEXT[range])}</span>
        {summary ? (
          <span className="usage-figure" data-testid="usage-total">
            <Value className="usage-figure-value">{figure.value}</Value> <span className="usage-figure-unit">{figure.unit}</span>
          </span>
        ) : (
          <span className="usage-skeleton" aria-busy="true" data-testid="usage-total-loading" />
        )}
        {plan && share && (
          <span className="usage-plan-line" data-testid="usage-plan-line">
            {tIsolated("du_of_plan", { gb: plan.quotaGb })} · <strong>{tIsolated("du_left", { gb: share.leftGb.toFixed(1) })}</strong>
          </span>
        )}
      </div>
      {plan && share ? (
        <button type="button" className={`usage-quota usage-tone-${share.tone}`} onClick={onPlan} data-testid="usage-quota" data-tone={share.tone}>
          <span className="usage-quota-share">
            <Value testId="usage-quota-percent">{`${Math.round(share.share * 100)}%`}</Value> {t("du_quota_of")}
          </span>
          <span className="usage-quota-bar" aria-hidden="true">
            <span style={{ inlineSize: `${share.share * 100}%` }} />
          </span>
          <span className="usage-muted" data-testid="usage-reset">
            {tIsolated("du_reset_in", { days: daysToReset(plan.resetDay, now) })}
          </span>
        </button>
      ) : (
        <div className="usage-no-plan">
          <span className="usage-muted">{t("du_no_plan_hint")}</span>
          <button type="button" className="kit-button kit-button-primary" onClick={onPlan} data-testid="usage-set-plan">
            {t("du_set_plan")}
          </button>
        </div>
      )}
    </div>
  );
}

function Stats({ summary }: { summary: UsageSummary | undefined }) {
  const { t, language } = useLanguage();
  const stats = summary ? rangeStats(summary) : null;
  const figures: [string, string, string | null][] = [
    ["avg", "du_stat_avg", stats ? formatBytes(stats.average) : null],
    ["peak", "du_stat_peak", stats?.peak ? formatBytes(stats.peak.wifi) : null],
    ["proj", "du_stat_proj", stats ? `~${formatBytes(stats.projected)}` : null],
  ];
  return (
    <dl className="usage-stats">
      {figures.map(([id, label, value]) => (
        <div key={id} className="kit-card usage-stat">
          <dt className="usage-muted">{t(label)}</dt>
          <dd data-testid={`usage-stat-${id}`}>
            <Value>{value ?? DASH}</Value>
            {id === "peak" && summary && stats?.peak && (
              <small className="usage-muted" data-testid="usage-peak-time">
                {" "}
                <Value>{peakTime(stats.peak.ts, summary.range, language)}</Value>
              </small>
            )}
          </dd>
        </div>
      ))}
    </dl>
  );
}

