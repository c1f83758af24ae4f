// The area chart of a range: a smooth curve over the buckets on a "nice" scale, three grid lines,
// the plan's daily budget, and a tooltip for the bucket under the pointer.

import { useEffect, useId, useRef, useState, type PointerEvent } from "react";

import { useLanguage } from "../../platform/i18n";
import type { DataPlan } from "../../platform/storage";
import {
  axisLabelIndexes,
  budgetLineY,
  CHART_HEIGHT,
  CHART_MARGIN,
  chartPoints,
  chartY,
  formatBytes,
  gbToBytes,
  nearestBucket,
  niceCeiling,
  smoothPath,
  type UsageSummary,
} from "./usageRules";
import { axisLabel, tooltipTime } from "./usageDates";

function useWidth() {
  const ref = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState(0);
  useEffect(() => {
    const element = ref.current;
    if (!element) return undefined;
    setWidth(element.clientWidth);
    if (typeof ResizeObserver === "undefined") return undefined;
    const observer = new ResizeObserver(() => setWidth(element.clientWidth));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return { ref, width };
}

export function UsageChart({ summary, plan }: { summary: UsageSummary; plan: DataPlan | null }) {
  const { t, language } = useLanguage();
  const { ref, width } = useWidth();
  const fadeId = useId();
  const [hover, setHover] = useState<number | null>(null);
  const { buckets, range } = summary;
  const drawable = width > 0 && buckets.length >= 2;

  if (!drawable) {
    return <div ref={ref} className="usage-chart" style={{ blockSize: CHART_HEIGHT }} data-testid="usage-chart" data-drawn="false" />;
  }

  const top = niceCeiling(Math.max(1, ...buckets.map((bucket) => bucket.wifi)));
  const points = chartPoints(
    buckets.map((bucket) => bucket.wifi),
    width,
    top,
  );
  const line = smoothPath(points);
  const bottom = CHART_HEIGHT - CHART_MARGIN.bottom;
  const first = points[0];
  const last = points[points.length - 1];
  const area = first && last ? `${line} L${last.x},${bottom} L${first.x},${bottom} Z` : "";
  const budgetY = budgetLineY(plan, range, top);
  const hovered = hover === null ? null : { bucket: buckets[hover], point: points[hover] };

  const onPointer = (event: PointerEvent<SVGSVGElement>) => {
    const box = event.currentTarget.getBoundingClientRect();
    setHover(nearestBucket(event.clientX - box.left, width, buckets.length));
  };

  return (
    // Time runs left to right in either language, so the chart keeps the SVG's own direction.
    <div ref={ref} className="usage-chart" dir="ltr" style={{ blockSize: CHART_HEIGHT }} data-testid="usage-chart" data-drawn="true">
      <svg
        width={width}
        height={CHART_HEIGHT}
        role="img"
        aria-label={t("du_chart")}
        onPointerMove={onPointer}
        onPointerLeave={() => setHover(null)}
        data-top={top}
      >
        <defs>
          <linearGradient id={fadeId} x1="0" y1="0" x2="0" y2="1">
            <stop offset="0%" stopColor="var(--primary)" stopOpacity="0.35" />
            <stop offset="100%" stopColor="var(--primary)" stopOpacity="0" />
          </linearGradient>
        </defs>
        {[1, 2, 3].map((third) => {
          const y = chartY((top * third) / 3, top);
          return (
            <g key={third} className="usage-grid">
              <line x1={CHART_MARGIN.left} x2={width - CHART_MARGIN.right} y1={y} y2={y} />
              <text x={CHART_MARGIN.left - 6} y={y + 4} textAnchor="end" direction="ltr">
                {formatBytes((top * third) / 3)}
              </text>
            </g>
          );
        })}
        <path d={area} fill={`url(#${fadeId})`} stroke="none" />
        <path d={line} className="usage-line" fill="none" data-testid="usage-line" />
        {budgetY !== null && plan && (
          <g className="usage-budget" data-testid="usage-budget">
            <line x1={CHART_MARGIN.left} x2={width - CHART_MARGIN.right} y1={budgetY} y2={budgetY} strokeDasharray="5 4" />
            <text x={width - CHART_MARGIN.right} y={budgetY - 5} textAnchor="end">
              {`${t("du_budget")} · ${formatBytes(gbToBytes(plan.quotaGb / 30))}`}
            </text>
          </g>
        )}
        {axisLabelIndexes(buckets.length).map((index) => {
          const point = points[index];
          const bucket = buckets[index];
          if (!point || !bucket) return null;
          return (
            <text key={index} className="usage-axis" x={point.x} y={CHART_HEIGHT - 8} textAnchor="middle" data-testid="usage-axis-label">
              {axisLabel(bucket.ts, range, language)}
            </text>
          );
        })}
        {hovered?.point && (
          <g className="usage-hover">
            <line x1={hovered.point.x} x2={hovered.point.x} y1={CHART_MARGIN.top} y2={bottom} strokeDasharray="3 3" />
            <circle cx={hovered.point.x} cy={hovered.point.y} r={4} />
          </g>
        )}
      </svg>
      {hovered?.point && hovered.bucket && (
        <div
          className="usage-tooltip"
          style={{ insetInlineStart: Math.min(Math.max(hovered.point.x, 60), width - 60), insetBlockStart: Math.max(hovered.point.y - 56, 0) }}
          data-testid="usage-tooltip"
        >
          <span className="usage-tooltip-time">{tooltipTime(hovered.bucket.ts, range, language)}</span>
          <strong dir="ltr">{formatBytes(hovered.bucket.wifi)}</strong>
        </div>
      )}
    </div>
  );
}
