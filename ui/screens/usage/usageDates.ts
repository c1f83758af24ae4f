// Times on the data-usage screen. Arabic keeps Latin digits (`ar-u-nu-latn`), as every figure of
// the console does; hours are UTC hours for the day range, as its buckets are.

import type { Language } from "../../platform/i18n";
import type { UsageRange } from "./usageRules";

export function dateLocale(language: Language): string {
  return language === "ar" ? "ar-u-nu-latn" : "en";
}

function twoDigitHour(ts: number): string {
  return String(new Date(ts).getUTCHours()).padStart(2, "0");
}

/** Under the chart: the hour for a day, the short weekday for a week, else the day of the month. */
export function axisLabel(ts: number, range: UsageRange, language: Language): string {
  if (range === "day") return twoDigitHour(ts);
  if (range === "week") return new Date(ts).toLocaleDateString(dateLocale(language), { weekday: "short" });
  return new Date(ts).toLocaleDateString(dateLocale(language), { day: "numeric" });
}

/** In the tooltip: "09:00" for a day, else short weekday, day and short month. */
export function tooltipTime(ts: number, range: UsageRange, language: Language): string {
  if (range === "day") return `${twoDigitHour(ts)}:00`;
  return new Date(ts).toLocaleDateString(dateLocale(language), { weekday: "short", day: "numeric", month: "short" });
}

/** Beside the busiest bucket: "09:00" for a day, else short month and day. */
export function peakTime(ts: number, range: UsageRange, language: Language): string {
  if (range === "day") return `${twoDigitHour(ts)}:00`;
  return new Date(ts).toLocaleDateString(dateLocale(language), { month: "short", day: "numeric" });
}
