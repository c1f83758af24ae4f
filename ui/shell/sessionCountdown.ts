import { useNow } from "../platform/kit";

/** How long the console counts a session as live after the router last answered. */
export const SESSION_LENGTH_MS = 30 * 60_000;
export const COUNTDOWN_TICK_MS = 30_000;
export const WARN_AT_MINUTES = 5;

export type CountdownTone = "success" | "warning" | "danger";

/** Whole minutes left of the session, never below 0 nor above the session's length. */
export function minutesLeft(lastActivity: number, now: number): number {
  const left = Math.min(SESSION_LENGTH_MS, Math.max(0, SESSION_LENGTH_MS - (now - lastActivity)));
  return Math.floor(left / 60_000);
}

export function countdownTone(minutes: number): CountdownTone {
  if (minutes <= 0) return "danger";
  return minutes <= WARN_AT_MINUTES ? "warning" : "success";
}

/**
 * Minutes left since `lastActivity`, recomputed every 30 s and whenever the activity clock moves.
 * It only informs: nothing signs out when it reaches 0.
 */
export function useSessionCountdown(lastActivity: number): number {
  const now = useNow(COUNTDOWN_TICK_MS, lastActivity);
  return minutesLeft(lastActivity, now);
}
