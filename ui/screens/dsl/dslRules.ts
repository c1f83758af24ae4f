// Judging a DSL line from its figures: the signal-to-noise verdict, the status text and tone, and
// the four health tiles. No drawing here, so the edges are tested as plain values.

import type { DslInfo } from "../../platform/router";

export type SnrVerdict = "poor" | "marginal" | "good" | "excellent";
export type Tone = "normal" | "warning" | "bad";

export function snrVerdict(margin: number | undefined): SnrVerdict | null {
  if (margin === undefined || !Number.isFinite(margin)) return null;
  if (margin < 6) return "poor";
  if (margin < 12) return "marginal";
  if (margin < 21) return "good";
  return "excellent";
}

/** Where the margin sits on the 0–30 dB scale, percent. */
export function snrMarkerPercent(margin: number): number {
  return Math.min(100, Math.max(0, (margin / 30) * 100));
}

export function lineIsUp(dsl: DslInfo): boolean {
  return dsl.lineStatus?.trim().toLowerCase() === "up";
}

export interface LineState {
  /** A dictionary key, or null when the router's own status text is shown. */
  key: "dsl_status_poor" | "dsl_status_marginal" | "dsl_status_up_showtime" | "unknown" | null;
  text?: string;
  tone: Tone;
}

export function lineState(dsl: DslInfo): LineState {
  const verdict = snrVerdict(dsl.snrMargin);
  if (lineIsUp(dsl)) {
    if (verdict === "poor") return { key: "dsl_status_poor", tone: "bad" };
    if (verdict === "marginal") return { key: "dsl_status_marginal", tone: "warning" };
    return { key: "dsl_status_up_showtime", tone: "normal" };
  }
  const status = dsl.lineStatus?.trim();
  return status ? { key: null, text: status, tone: "bad" } : { key: "unknown", tone: "bad" };
}

export interface HealthTile {
  id: "retrains" | "crc" | "attenuation" | "power";
  /** The figure as shown, without its unit; null when the router gave none. */
  value: number | null;
  tone: Tone;
  /** The sub-line's dictionary key, or null for a dash. */
  sub: string | null;
}

export function retrainsTile(dsl: DslInfo): HealthTile {
  const retrains = dsl.linkRetrains ?? 0;
  return {
    id: "retrains",
    value: retrains,
    tone: retrains === 0 ? "normal" : retrains <= 2 ? "warning" : "bad",
    sub: retrains === 0 ? "dsl_retrains_clean" : "dsl_retrains_drops",
  };
}

export function crcTile(dsl: DslInfo): HealthTile {
  const errors = (dsl.crcErrorsDown ?? 0) + (dsl.crcErrorsUp ?? 0);
  const tone: Tone = errors < 100 ? "normal" : errors < 1000 ? "warning" : "bad";
  const sub = { normal: "dsl_crc_normal", warning: "dsl_crc_moderate", bad: "dsl_crc_high" }[tone];
  return { id: "crc", value: errors, tone, sub };
}

export function attenuationTile(dsl: DslInfo): HealthTile {
  const db = dsl.attenuationDown;
  if (db === undefined) return { id: "attenuation", value: null, tone: "normal", sub: null };
  return {
    id: "attenuation",
    value: db,
    tone: db < 30 ? "normal" : db < 50 ? "warning" : "bad",
    sub: db < 20 ? "dsl_loop_short" : db < 40 ? "dsl_loop_medium" : "dsl_loop_long",
  };
}

export function powerTile(dsl: DslInfo): HealthTile {
  const dbm = dsl.powerDown;
  if (dbm === undefined) return { id: "power", value: null, tone: "normal", sub: null };
  const tone: Tone = dbm < 15 ? "normal" : dbm < 19 ? "warning" : "bad";
  return { id: "power", value: dbm, tone, sub: tone === "normal" ? "dsl_power_normal" : "dsl_power_boosted" };
}

/** A rate in Mbps as whole kbit/s with the locale's digit grouping ("51,234 Kbps"). */
export function kbpsText(mbps: number | undefined, locale: string): string | null {
  if (mbps === undefined || !Number.isFinite(mbps)) return null;
  return `${Math.round(mbps * 1000).toLocaleString(locale)} Kbps`;
}
