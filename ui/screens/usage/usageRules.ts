// The arithmetic of data usage: counting samples into hour buckets, the range summaries, byte
// formatting, the plan's share and reset countdown, and the geometry of the area chart. No
// drawing and no clock of its own: every function is given the time it works at.

import type { CounterReading, DataPlan, UsageStore } from "../../platform/storage";

export type UsageRange = "day" | "week" | "month" | "custom";

export const RANGES: readonly UsageRange[] = ["day", "week", "month", "custom"];

export interface Bucket {
  /** Epoch ms of the bucket's start. */
  ts: number;
  /** Bytes: all traffic of this computer, whatever the field's name says. */
  wifi: number;
}

export interface UsageSummary {
  range: UsageRange;
  buckets: Bucket[];
  wifiTotal: number;
}

const HOUR_MS = 3_600_000;
const DAY_MS = 24 * HOUR_MS;
export const KEEP_DAYS = 40;
const DAILY_BUCKETS: Record<Exclude<UsageRange, "day">, number> = { week: 7, custom: 14, month: 30 };

/** The first 13 characters of the hour's ISO-8601 UTC time: "2026-03-14T09". */
export function hourKey(time: number): string {
  return new Date(time).toISOString().slice(0, 13);
}

function hourKeyStart(key: string): number {
  return Date.parse(`${key}:00:00Z`);
}

/**
 * The store after one counter reading at `now`. The difference since the previous reading goes to
 * the current hour; counters that went down (a restart) count as nothing and the reading becomes
 * the new base. Hours older than 40 days are dropped.
 */
export function addReading(store: UsageStore, reading: CounterReading, now: number): UsageStore {
  const hours = { ...store.hours };
  if (store.last) {
    const received = reading.rx - store.last.rx;
    const sent = reading.tx - store.last.tx;
    const delta = received < 0 || sent < 0 ? 0 : received + sent;
    if (delta > 0) {
      const key = hourKey(now);
      hours[key] = (hours[key] ?? 0) + delta;
    }
  }
  for (const key of Object.keys(hours)) {
    const start = hourKeyStart(key);
    if (!Number.isFinite(start) || now - start > KEEP_DAYS * DAY_MS) delete hours[key];
  }
  return { last: { rx: reading.rx, tx: reading.tx }, hours };
}

/** The buckets of a range ending at `now`: hours of UTC time for a day, local days otherwise. */
export function summarise(store: UsageStore, range: UsageRange, now: number): UsageSummary {
  const bytesOf = (start: number) => store.hours[hourKey(start)] ?? 0;
  let buckets: Bucket[];
  if (range === "day") {
    const currentHour = Math.floor(now / HOUR_MS) * HOUR_MS;
    buckets = Array.from({ length: 24 }, (_, index) => {
      const ts = currentHour - (23 - index) * HOUR_MS;
      return { ts, wifi: bytesOf(ts) };
    });
  } else {
    const today = new Date(now);
    const count = DAILY_BUCKETS[range];
    buckets = Array.from({ length: count }, (_, index) => {
      const midnight = new Date(today.getFullYear(), today.getMonth(), today.getDate() - (count - 1 - index)).getTime();
      let wifi = 0;
      for (let hour = 0; hour < 24; hour += 1) wifi += bytesOf(midnight + hour * HOUR_MS);
      return { ts: midnight, wifi };
    });
  }
  return { range, buckets, wifiTotal: buckets.reduce((sum, bucket) => sum + bucket.wifi, 0) };
}

export interface ByteText {
  value: string;
  unit: "GB" | "MB" | "KB";
}

const KIB = 1024;
const MIB = KIB * KIB;
const GIB = MIB * KIB;

/** Binary units: GB with one decimal, MB with one decimal under 100, KB whole. */
export function byteParts(bytes: number): ByteText {
  if (bytes >= GIB) return { value: (bytes / GIB).toFixed(1), unit: "GB" };
  const mebibytes = bytes / MIB;
  if (mebibytes >= 1) return { value: mebibytes >= 100 ? mebibytes.toFixed(0) : mebibytes.toFixed(1), unit: "MB" };
  return { value: (bytes / KIB).toFixed(0), unit: "KB" };
}

export function formatBytes(bytes: number): string {
  const { value, unit } = byteParts(bytes);
  return `${value} ${unit}`;
}

export function bytesToGb(bytes: number): number {
  return bytes / GIB;
}

export function gbToBytes(gb: number): number {
  return gb * GIB;
}

export type ShareTone = "primary" | "warning" | "danger";

/** The part of the plan the range's total used, at most 1, and its colour. */
export function planShare(totalBytes: number, plan: DataPlan): { share: number; tone: ShareTone; leftGb: number } {
  const usedGb = bytesToGb(totalBytes);
  const share = Math.min(usedGb / plan.quotaGb, 1);
  const tone: ShareTone = share >= 1 ? "danger" : share >= 0.85 ? "warning" : "primary";
  return { share, tone, leftGb: Math.max(0, plan.quotaGb - usedGb) };
}

/**
 * Whole days, rounded up and at least 1, until local midnight at the start of the reset day: this
 * month's when it is still ahead, else next month's.
 */
export function daysToReset(resetDay: number, now: number): number {
  const today = new Date(now);
  const monthOffset = today.getDate() >= resetDay ? 1 : 0;
  const reset = new Date(today.getFullYear(), today.getMonth() + monthOffset, resetDay).getTime();
  return Math.max(1, Math.ceil((reset - now) / DAY_MS));
}

export function validPlan(quotaGb: number, resetDay: number): boolean {
  return Number.isFinite(quotaGb) && quotaGb > 0 && Number.isInteger(resetDay) && resetDay >= 1 && resetDay <= 28;
}

export interface RangeStats {
  average: number;
  peak: Bucket | null;
  projected: number;
}

export function rangeStats(summary: UsageSummary): RangeStats {
  const average = summary.wifiTotal / Math.max(1, summary.buckets.length);
  let peak: Bucket | null = null;
  for (const bucket of summary.buckets) if (!peak || bucket.wifi > peak.wifi) peak = bucket;
  return { average, peak, projected: average * (summary.range === "day" ? 24 : 30) };
}

// Chart geometry ---------------------------------------------------------------------------------

export const CHART_HEIGHT = 260;
export const CHART_MARGIN = { left: 46, right: 14, top: 18, bottom: 26 } as const;

/** The scale's top: 1, 2, 5 or 10 times the power of ten at or under the value (at least 1 byte). */
export function niceCeiling(value: number): number {
  const positive = Math.max(value, 1);
  const magnitude = 10 ** Math.floor(Math.log10(positive));
  const fraction = positive / magnitude;
  const step = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
  return magnitude * step;
}

export interface Point {
  x: number;
  y: number;
}

export function chartPoints(values: readonly number[], width: number, top: number): Point[] {
  const plotWidth = width - CHART_MARGIN.left - CHART_MARGIN.right;
  const plotHeight = CHART_HEIGHT - CHART_MARGIN.top - CHART_MARGIN.bottom;
  const bottom = CHART_HEIGHT - CHART_MARGIN.bottom;
  const last = Math.max(1, values.length - 1);
  return values.map((value, index) => ({
    x: CHART_MARGIN.left + (index / last) * plotWidth,
    y: bottom - (value / top) * plotHeight,
  }));
}

/** Where a value sits on the vertical scale. */
export function chartY(value: number, top: number): number {
  const plotHeight = CHART_HEIGHT - CHART_MARGIN.top - CHART_MARGIN.bottom;
  return CHART_HEIGHT - CHART_MARGIN.bottom - (value / top) * plotHeight;
}

const round = (value: number) => Math.round(value * 100) / 100;

/**
 * The smooth line through the points: per segment a cubic Bézier whose control points are a
 * sixth of the neighbours' difference away (indices clamped at the ends).
 */
export function smoothPath(points: readonly Point[]): string {
  const first = points[0];
  if (!first) return "";
  const at = (index: number) => points[Math.min(points.length - 1, Math.max(0, index))] ?? first;
  let path = `M${round(first.x)},${round(first.y)}`;
  for (let index = 0; index < points.length - 1; index += 1) {
    const before = at(index - 1);
    const from = at(index);
    const to = at(index + 1);
    const after = at(index + 2);
    const c1 = { x: from.x + (to.x - before.x) / 6, y: from.y + (to.y - before.y) / 6 };
    const c2 = { x: to.x - (after.x - from.x) / 6, y: to.y - (after.y - from.y) / 6 };
    path += ` C${round(c1.x)},${round(c1.y)} ${round(c2.x)},${round(c2.y)} ${round(to.x)},${round(to.y)}`;
  }
  return path;
}

/** The buckets that carry an axis label: all of up to 8, else every ceil(n/6)-th and the last. */
export function axisLabelIndexes(count: number): number[] {
  if (count <= 8) return Array.from({ length: count }, (_, index) => index);
  const step = Math.ceil(count / 6);
  const indexes: number[] = [];
  for (let index = 0; index < count; index += step) indexes.push(index);
  if (indexes[indexes.length - 1] !== count - 1) indexes.push(count - 1);
  return indexes;
}

/** The bucket under the pointer's x, rounded and clamped. */
export function nearestBucket(x: number, width: number, count: number): number {
  const plotWidth = width - CHART_MARGIN.left - CHART_MARGIN.right;
  if (count < 2 || plotWidth <= 0) return 0;
  const index = Math.round(((x - CHART_MARGIN.left) / plotWidth) * (count - 1));
  return Math.min(count - 1, Math.max(0, index));
}

/** The daily budget's y, or null where it would crowd the top or fall below the plot. */
export function budgetLineY(plan: DataPlan | null, range: UsageRange, top: number): number | null {
  if (!plan || range === "day") return null;
  const y = chartY(gbToBytes(plan.quotaGb / 30), top);
  return y > CHART_MARGIN.top + 6 && y < CHART_HEIGHT - CHART_MARGIN.bottom ? y : null;
}
