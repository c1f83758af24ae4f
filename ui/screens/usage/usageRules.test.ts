import type { UsageStore } from "../../platform/storage";
import {
  addReading,
  axisLabelIndexes,
  budgetLineY,
  byteParts,
  chartPoints,
  daysToReset,
  formatBytes,
  hourKey,
  nearestBucket,
  niceCeiling,
  planShare,
  rangeStats,
  smoothPath,
  summarise,
  validPlan,
} from "./usageRules";

const HOUR = 3_600_000;
const DAY = 24 * HOUR;
const EMPTY: UsageStore = { last: null, hours: {} };
const at = (iso: string) => Date.parse(iso);

describe("counting readings into hour buckets", () => {
  it("only records the first reading, then adds both directions' growth to the current hour", () => {
    const now = at("2026-03-14T09:15:00Z");
    const first = addReading(EMPTY, { rx: 1000, tx: 500 }, now);
    expect(first).toStrictEqual({ last: { rx: 1000, tx: 500 }, hours: {} });
    const second = addReading(first, { rx: 3000, tx: 800 }, now + 60_000);
    expect(second.hours).toStrictEqual({ "2026-03-14T09": 2300 });
  });

  it.each([
    ["received fell", { rx: 10, tx: 900 }],
    ["sent fell", { rx: 5000, tx: 10 }],
    ["both fell", { rx: 0, tx: 0 }],
  ])("counts nothing when the counters were reset (%s) and takes the reading as the new base", (_name, reading) => {
    const before: UsageStore = { last: { rx: 4000, tx: 800 }, hours: { "2026-03-14T09": 7 } };
    const after = addReading(before, reading, at("2026-03-14T09:30:00Z"));
    expect(after).toStrictEqual({ last: reading, hours: { "2026-03-14T09": 7 } });
  });

  it("follows a day of readings through a restart and a failed read", () => {
    // Every minute from 00:00 UTC the computer moves 10 KB in and 2 KB out. At 08:30 it restarts
    // (counters from zero); from 13:00 to 13:59 every read fails, so 14:00 counts that hour too.
    let store = EMPTY;
    let rx = 5_000_000;
    let tx = 1_000_000;
    const start = at("2026-03-14T00:00:00Z");
    for (let minute = 0; minute < 24 * 60; minute += 1) {
      const now = start + minute * 60_000;
      if (minute === 8 * 60 + 30) {
        rx = 0;
        tx = 0;
      } else if (minute > 0) {
        rx += 10_240;
        tx += 2_048;
      }
      const failed = minute >= 13 * 60 && minute < 14 * 60;
      if (!failed) store = addReading(store, { rx, tx }, now);
    }
    const perMinute = 10_240 + 2_048;
    expect(store.hours["2026-03-14T00"]).toBe(59 * perMinute); // the first reading only sets the base
    expect(store.hours["2026-03-14T07"]).toBe(60 * perMinute);
    expect(store.hours["2026-03-14T08"]).toBe(59 * perMinute); // the restart minute counts nothing
    expect(store.hours["2026-03-14T13"]).toBeUndefined();
    expect(store.hours["2026-03-14T14"]).toBe(120 * perMinute);
    expect(store.hours["2026-03-14T23"]).toBe(60 * perMinute);
    const counted = Object.values(store.hours).reduce((sum, bytes) => sum + bytes, 0);
    expect(counted).toBe((24 * 60 - 2) * perMinute);
    expect(store.last).toStrictEqual({ rx, tx });
  });

  it("keeps 40 days of hours", () => {
    const now = at("2026-03-14T09:00:00Z");
    const store: UsageStore = {
      last: { rx: 0, tx: 0 },
      hours: {
        [hourKey(now - 40 * DAY)]: 1,
        [hourKey(now - 40 * DAY - HOUR)]: 2,
        "2026-03-13T09": 3,
        garbage: 4,
      },
    };
    expect(Object.keys(addReading(store, { rx: 0, tx: 0 }, now).hours).sort()).toEqual(["2026-02-02T09", "2026-03-13T09"]);
  });
});

describe("range summaries", () => {
  it("gives 24 UTC hours ending with the current one", () => {
    const now = at("2026-03-14T09:42:00Z");
    const store: UsageStore = { last: null, hours: { "2026-03-14T09": 5, "2026-03-13T10": 7, "2026-03-13T09": 100 } };
    const day = summarise(store, "day", now);
    expect(day.buckets).toHaveLength(24);
    expect(day.buckets[23]).toStrictEqual({ ts: at("2026-03-14T09:00:00Z"), wifi: 5 });
    expect(day.buckets[0]).toStrictEqual({ ts: at("2026-03-13T10:00:00Z"), wifi: 7 });
    expect(day.wifiTotal).toBe(12);
  });

  it.each([
    ["week", 7],
    ["custom", 14],
    ["month", 30],
  ] as const)("gives %s as %i local days ending today, each the sum of its 24 hours", (range, days) => {
    const now = new Date(2026, 2, 14, 15, 30).getTime();
    const midnight = new Date(2026, 2, 14).getTime();
    const yesterday = new Date(2026, 2, 13).getTime();
    const store: UsageStore = {
      last: null,
      hours: {
        [hourKey(midnight)]: 1,
        [hourKey(midnight + 23 * HOUR)]: 2,
        [hourKey(midnight - HOUR)]: 40,
        [hourKey(new Date(2026, 2, 14 - days).getTime())]: 1000,
      },
    };
    const summary = summarise(store, range, now);
    expect(summary.buckets).toHaveLength(days);
    expect(summary.buckets[days - 1]).toStrictEqual({ ts: midnight, wifi: 3 });
    expect(summary.buckets[days - 2]).toStrictEqual({ ts: yesterday, wifi: 40 });
    expect(summary.wifiTotal).toBe(43);
  });

  it("finds the average, the first of equal peaks and the projection", () => {
    const stats = rangeStats({
      range: "week",
      wifiTotal: 70,
      buckets: [10, 20, 5, 20, 5, 5, 5].map((wifi, index) => ({ ts: index, wifi })),
    });
    expect(stats).toStrictEqual({ average: 10, peak: { ts: 1, wifi: 20 }, projected: 300 });
    expect(rangeStats({ range: "day", wifiTotal: 48, buckets: Array.from({ length: 24 }, (_, ts) => ({ ts, wifi: 2 })) }).projected).toBe(48);
    expect(rangeStats({ range: "month", wifiTotal: 0, buckets: [] })).toStrictEqual({ average: 0, peak: null, projected: 0 });
  });
});

describe("byte formatting", () => {
  it.each([
    [1024 ** 3, "1.0 GB"],
    [1.5 * 1024 ** 3, "1.5 GB"],
    [1024 ** 3 - 1, "1024 MB"],
    [150 * 1024 ** 2, "150 MB"],
    [99.94 * 1024 ** 2, "99.9 MB"],
    [1.5 * 1024 ** 2, "1.5 MB"],
    [1024 ** 2, "1.0 MB"],
    [900, "1 KB"],
    [0, "0 KB"],
  ])("%d bytes read %s", (bytes, text) => {
    expect(formatBytes(bytes)).toBe(text);
  });

  it("keeps the number and the unit apart for the main figure", () => {
    expect(byteParts(150 * 1024 ** 2)).toStrictEqual({ value: "150", unit: "MB" });
  });
});

describe("the plan", () => {
  it.each([
    [9, 0.9, "warning", 1],
    [8.4, 0.84, "primary", 1.6],
    [8.5, 0.85, "warning", 1.5],
    [12, 1, "danger", 0],
    [10, 1, "danger", 0],
  ])("%d GB of 10 GB is a share of %d in the %s colour", (usedGb, share, tone, leftGb) => {
    const result = planShare(usedGb * 1024 ** 3, { quotaGb: 10, resetDay: 1 });
    expect(result.share).toBeCloseTo(share, 10);
    expect(result.tone).toBe(tone);
    expect(result.leftGb).toBeCloseTo(leftGb, 10);
  });

  it.each([
    ["the 20th counts to the 15th of next month", new Date(2026, 0, 20, 12), 15, new Date(2026, 1, 15)],
    ["the 14th counts to tomorrow's midnight", new Date(2026, 0, 14, 23, 59), 15, new Date(2026, 0, 15)],
    ["on the reset day itself, a month ahead", new Date(2026, 0, 15, 0, 0, 1), 15, new Date(2026, 1, 15)],
    ["across the end of a year", new Date(2026, 11, 28, 9), 1, new Date(2027, 0, 1)],
    ["from the end of February", new Date(2026, 1, 28, 9), 28, new Date(2026, 2, 28)],
  ])("%s", (_name, today, resetDay, reset) => {
    const days = daysToReset(resetDay, today.getTime());
    expect(days).toBe(Math.max(1, Math.ceil((reset.getTime() - today.getTime()) / DAY)));
    expect(days).toBeGreaterThanOrEqual(1);
  });

  it("counts the 14th to the 15th as one day", () => {
    expect(daysToReset(15, new Date(2026, 0, 14, 0, 0, 1).getTime())).toBe(1);
    expect(daysToReset(15, new Date(2026, 0, 20, 12).getTime())).toBe(26);
  });

  it.each([
    [200, 1, true],
    [0.5, 28, true],
    [0, 1, false],
    [-5, 1, false],
    [Number.NaN, 1, false],
    [Number.POSITIVE_INFINITY, 1, false],
    [200, 0, false],
    [200, 29, false],
    [200, 1.5, false],
  ])("quota %d with reset day %d is valid: %s", (quota, day, valid) => {
    expect(validPlan(quota, day)).toBe(valid);
  });
});

describe("chart geometry", () => {
  it.each([
    [0, 1],
    [1, 1],
    [7, 10],
    [10, 10],
    [11, 20],
    [20, 20],
    [21, 50],
    [50, 50],
    [51, 100],
    [3.2 * 1024 ** 3, 5_000_000_000],
  ])("the ceiling of %d is %d", (value, top) => {
    expect(niceCeiling(value)).toBe(top);
  });

  it("places the points on the plot and curves through them with the neighbours' sixth as control points", () => {
    const points = chartPoints([0, 50, 100], 460, 100);
    expect(points.map((point) => point.x)).toEqual([46, 246, 446]);
    expect(points.map((point) => point.y)).toEqual([234, 126, 18]);
    expect(smoothPath(points)).toBe("M46,234 C79.33,216 179.33,162 246,126 C312.67,90 412.67,36 446,18");
    expect(smoothPath([])).toBe("");
  });

  it("labels every bucket up to 8, else every ceil(n/6)-th and the last", () => {
    expect(axisLabelIndexes(7)).toEqual([0, 1, 2, 3, 4, 5, 6]);
    expect(axisLabelIndexes(24)).toEqual([0, 4, 8, 12, 16, 20, 23]);
    expect(axisLabelIndexes(30)).toEqual([0, 5, 10, 15, 20, 25, 29]);
    expect(axisLabelIndexes(14)).toEqual([0, 3, 6, 9, 12, 13]);
  });

  it("finds the bucket under the pointer, clamped", () => {
    expect([0, 46, 100, 246, 446, 900].map((x) => nearestBucket(x, 460, 3))).toEqual([0, 0, 0, 1, 2, 2]);
  });

  it("draws the daily budget only where it fits", () => {
    const plan = { quotaGb: 30, resetDay: 1 };
    const top = 2 * 1024 ** 3;
    expect(budgetLineY(plan, "month", top)).toBe(126);
    expect(budgetLineY(plan, "day", top)).toBeNull();
    expect(budgetLineY(null, "month", top)).toBeNull();
    expect(budgetLineY(plan, "week", 1024 ** 3)).toBeNull(); // at the top margin itself
    expect(budgetLineY(plan, "week", 1.02 * 1024 ** 3)).toBeNull(); // under 6 px below it
  });
});
