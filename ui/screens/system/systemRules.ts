// The rules of the router-management forms, apart from their drawing: when the admin password may
// be sent, how the clock's and the idle timeout's typed texts become numbers, and when a draft
// differs from what the router holds.

import type { SntpConfig } from "../../platform/router";

// Admin password -----------------------------------------------------------------------------------

/** The router takes shorter ones, but a short admin password is the easiest way into a home network. */
export const MIN_ADMIN_PASSWORD_LENGTH = 8;

export interface PasswordForm {
  current: string;
  next: string;
  confirm: string;
}

/** The mismatch line shows only once both the new password and its confirmation hold something. */
export function showsMismatch(form: PasswordForm): boolean {
  return form.next !== "" && form.confirm !== "" && form.next !== form.confirm;
}

export function canChangePassword(form: PasswordForm, pending: boolean): boolean {
  return (
    !pending &&
    form.current !== "" &&
    form.next.length >= MIN_ADMIN_PASSWORD_LENGTH &&
    form.confirm !== "" &&
    form.confirm === form.next
  );
}

// Router clock -------------------------------------------------------------------------------------

/** The router keeps five server slots. */
export const MAX_NTP_SERVERS = 5;
/** The longest host name the router's server fields take. */
export const NTP_SERVER_MAX_LENGTH = 64;
export const POLL_INTERVAL_MIN_SEC = 60;
export const POLL_INTERVAL_MAX_SEC = 604_800;

/** Always five slots to edit: the router's list cut to five, empty slots after it. */
export function serverSlots(servers: readonly string[]): string[] {
  const slots = servers.slice(0, MAX_NTP_SERVERS);
  while (slots.length < MAX_NTP_SERVERS) slots.push("");
  return slots;
}

/** The list with one slot changed; a slot past the fifth does not exist, and a text is cut to what the router takes. */
export function withServerAt(servers: readonly string[], position: number, text: string): string[] {
  const slots = serverSlots(servers);
  if (position < 0 || position >= MAX_NTP_SERVERS) return slots;
  slots[position] = text.slice(0, NTP_SERVER_MAX_LENGTH);
  return slots;
}

/**
 * The interval as typed, read as a whole number. Nothing readable, or 0, means the shortest
 * interval; a typed value outside the field's range goes as typed (the router judges it).
 */
export function readPollInterval(text: string): number {
  const value = Number.parseInt(text.trim(), 10);
  return Number.isFinite(value) && value !== 0 ? value : POLL_INTERVAL_MIN_SEC;
}

/** Only the parts the screen edits count: the zone, the interval and the servers in their slots. */
export function sntpDraftDiffers(draft: SntpConfig, read: SntpConfig): boolean {
  return (
    draft.zoneIndex !== read.zoneIndex ||
    draft.pollIntervalSec !== read.pollIntervalSec ||
    serverSlots(draft.ntpServers).join("|") !== serverSlots(read.ntpServers).join("|")
  );
}

/** What Apply sends: the whole draft, with each server's stray blanks taken off. */
export function sntpToSend(draft: SntpConfig): SntpConfig {
  return { ...draft, ntpServers: serverSlots(draft.ntpServers).map((server) => server.trim()) };
}

// Idle timeout -------------------------------------------------------------------------------------

export const IDLE_MIN_MINUTES = 1;
export const IDLE_MAX_MINUTES = 120;
/** The router's own default, shown until it has answered otherwise. */
export const IDLE_DEFAULT_MINUTES = 5;

/** The minutes as typed, read as a whole number; nothing readable means one minute. */
export function readIdleMinutes(text: string): number {
  const value = Number.parseInt(text.trim(), 10);
  return Number.isFinite(value) ? value : IDLE_MIN_MINUTES;
}

export function idleMinutesInRange(minutes: number): boolean {
  return Number.isInteger(minutes) && minutes >= IDLE_MIN_MINUTES && minutes <= IDLE_MAX_MINUTES;
}

/** The field shows the draft, else the router's value, else the router's default. */
export function shownIdleMinutes(draft: number | null, read: number | undefined): number {
  return draft ?? read ?? IDLE_DEFAULT_MINUTES;
}

/**
 * Apply needs a draft that differs from the router's value and that the router would take: it
 * refuses anything under a minute, and the field offers no more than two hours.
 */
export function canApplyIdle(draft: number | null, read: number | undefined, pending: boolean): boolean {
  return !pending && draft !== null && draft !== read && idleMinutesInRange(draft);
}
