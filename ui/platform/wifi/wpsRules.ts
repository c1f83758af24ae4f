// The push-button session of the WPS screen: its countdown and when a session counts as running.

import type { WpsConfig } from "../router";

export const PBC_WINDOW_S = 120;

/** Whole seconds left of a push-button window started at `startedAt` (epoch ms); never below 0. */
export function secondsLeft(startedAt: number | null, now: number): number {
  if (startedAt === null) return 0;
  const elapsed = Math.floor((now - startedAt) / 1000);
  return Math.max(0, Math.min(PBC_WINDOW_S, PBC_WINDOW_S - elapsed));
}

/** "02 : 00": two-digit minutes and seconds. */
export function countdownText(seconds: number): string {
  const two = (n: number) => String(n).padStart(2, "0");
  return `${two(Math.floor(seconds / 60))} : ${two(seconds % 60)}`;
}

/** The router's own word for a pairing window that is still open. */
const ROUTER_RUNNING = new Set(["configuring", "sessionTimeout"]);

export function sessionRunning(left: number, config: Pick<WpsConfig, "lastSession"> | undefined): boolean {
  return left > 0 || (config !== undefined && ROUTER_RUNNING.has(config.lastSession));
}
