// The two time formats of the screens. The unit letters are the same in both languages.

import { t } from "../i18n";

const JUST_NOW_SECONDS = 30;

const ageSeconds = (time: number, now: number): number => Math.round((now - time) / 1000);

/** How long ago `time` (epoch ms) was, coarsely: "just now", "45s", "1m", "3h", "2d". 0 gives "". */
export function relativeAge(time: number, now: number = Date.now()): string {
  if (time === 0) return "";
  const seconds = ageSeconds(time, now);
  if (seconds < JUST_NOW_SECONDS) return t("just_now");
  if (seconds < 60) return `${seconds}s`;
  const minutes = Math.round(seconds / 60);
  if (minutes < 60) return `${minutes}m`;
  const hours = Math.round(minutes / 60);
  if (hours < 24) return `${hours}h`;
  return `${Math.round(hours / 24)}d`;
}

/**
 * "Updated 45s ago", or "Updated just now" for a fresh result: the age word "just now" cannot
 * stand inside "Updated … ago".
 */
export function updatedAgoText(time: number, now: number = Date.now()): string {
  if (ageSeconds(time, now) < JUST_NOW_SECONDS) return t("updated_just_now");
  return t("updated_ago", { rel: relativeAge(time, now) });
}

/** A span of seconds in whole units, rounded down: "1d 1h 1m", "2h 0m", "0m". */
export function duration(totalSeconds: number): string {
  const seconds = Number.isFinite(totalSeconds) && totalSeconds > 0 ? Math.floor(totalSeconds) : 0;
  const days = Math.floor(seconds / 86_400);
  const hours = Math.floor((seconds % 86_400) / 3_600);
  const minutes = Math.floor((seconds % 3_600) / 60);
  if (days > 0) return `${days}d ${hours}h ${minutes}m`;
  if (hours > 0) return `${hours}h ${minutes}m`;
  return `${minutes}m`;
}
