// Reading ping and traceroute text. The text comes from whichever tool ran the probe (iputils or
// BusyBox on a router or on this computer), so nothing here relies on one tool's layout, and text
// of any other shape gives no summary instead of an error: the raw output is still shown.

export type DiagTool = "ping" | "traceroute";

export interface PingSummary {
  sent: number;
  received: number;
  /** Percent. */
  loss: number;
  minMs?: number;
  avgMs?: number;
  maxMs?: number;
}

export interface Hop {
  num: number;
  host: string;
  avgMs?: number;
}

export type PingHealth = "healthy" | "someLoss" | "highLoss";

/** Public addresses first, then the usual address of a home router. */
export const QUICK_TARGETS = ["1.1.1.1", "8.8.8.8", "google.com", "cloudflare.com", "192.168.1.1"] as const;

export const INITIAL_TARGET = "1.1.1.1";

const PING_COUNTS = /(\d+)\s+packets transmitted,\s+(\d+).*received.*?([\d.]+)%\s+packet loss/is;
// iputils writes "rtt min/avg/max/mdev = …" and macOS "…/stddev = …"; BusyBox stops at max.
const PING_TIMES = /min\/avg\/max(?:\/(?:mdev|stddev))?\s*=\s*([\d.]+)\/([\d.]+)\/([\d.]+)/i;

function finite(text: string | undefined): number | undefined {
  if (text === undefined) return undefined;
  const value = Number(text);
  return Number.isFinite(value) ? value : undefined;
}

export function parsePing(text: string): PingSummary | null {
  const counts = PING_COUNTS.exec(text);
  if (!counts) return null;
  const sent = finite(counts[1]);
  const received = finite(counts[2]);
  const loss = finite(counts[3]);
  if (sent === undefined || received === undefined || loss === undefined) return null;
  const summary: PingSummary = { sent, received, loss };
  const times = PING_TIMES.exec(text);
  if (times) {
    const [minMs, avgMs, maxMs] = [finite(times[1]), finite(times[2]), finite(times[3])];
    if (minMs !== undefined) summary.minMs = minMs;
    if (avgMs !== undefined) summary.avgMs = avgMs;
    if (maxMs !== undefined) summary.maxMs = maxMs;
  }
  return summary;
}

export function pingHealth(loss: number): PingHealth {
  if (loss === 0) return "healthy";
  return loss < 10 ? "someLoss" : "highLoss";
}

/** Width of the received-share bar, percent: full when there is no summary. */
export function receivedBarPercent(summary: PingSummary | null): number {
  if (!summary) return 100;
  return Math.min(100, Math.max(0, 100 - summary.loss));
}

const HOP_LINE = /^\s*(\d+)\s+(.+?)\s+(.+)$/;
// With one probe per hop a silent hop is a lone "*"; BusyBox pads its stars with two spaces.
const SILENT_HOP = /^\s*(\d+)(\s+\*)+\s*$/;
const HOP_HOST = /^([0-9a-f.:]+)/i;
const TIME = /(\d+(?:\.\d+)?)\s*ms\b/g;

export const SILENT_HOST = "* * *";

function parseHopLine(line: string): Hop | null {
  const silent = SILENT_HOP.exec(line);
  if (silent) return { num: Number(silent[1]), host: SILENT_HOST };
  const match = HOP_LINE.exec(line);
  if (!match) return null;
  const num = Number(match[1]);
  const rest = `${match[2] ?? ""} ${match[3] ?? ""}`;
  if (/^[\s*]+$/.test(rest) || rest.includes(SILENT_HOST)) return { num, host: SILENT_HOST };
  const host = HOP_HOST.exec(rest);
  if (!host?.[1]) return null;
  const times = [...line.matchAll(TIME)].map((time) => Number(time[1])).filter(Number.isFinite);
  const hop: Hop = { num, host: host[1] };
  if (times.length > 0) hop.avgMs = times.reduce((sum, time) => sum + time, 0) / times.length;
  return hop;
}

export function parseTraceroute(text: string): Hop[] {
  return text.split(/\r?\n/).flatMap((line) => {
    const hop = parseHopLine(line);
    return hop ? [hop] : [];
  });
}

export type HopTone = "good" | "warning" | "bad";

export function hopTone(ms: number): HopTone {
  if (ms < 30) return "good";
  return ms < 100 ? "warning" : "bad";
}
