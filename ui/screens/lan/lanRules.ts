// The figures the LAN screen derives from the router's LAN configuration, and what its edit dialog
// accepts. Pure functions, so the rules are tested apart from the drawing.

import { isDottedQuad } from "../../platform/router";
import type { LanIpv4Config } from "../../platform/router";

/** An address as the user typed it may carry spaces around it; the shape is judged without them. */
export function isAddressShape(text: string): boolean {
  return isDottedQuad(text.trim());
}

/**
 * The prefix length of a mask, counting the set bits of each of its four numbers. The bits need
 * not be contiguous: a router that hands out an odd mask still gets a figure rather than nothing.
 */
export function prefixLength(mask: string): number | null {
  const parts = mask.split(".");
  if (parts.length !== 4 || !parts.every((part) => /^\d+$/.test(part))) return null;
  return parts.reduce((bits, part) => bits + countBits(Number(part) & 0xff), 0);
}

function countBits(byte: number): number {
  let count = 0;
  for (let rest = byte; rest > 0; rest >>= 1) count += rest & 1;
  return count;
}

/** The gateway's first three numbers: home routers hand out a /24, so that is what is shown. */
function firstThreeOctets(address: string): string {
  return address.split(".").slice(0, 3).join(".");
}

export function networkOf(gateway: string): string {
  return `${firstThreeOctets(gateway)}.0`;
}

export function broadcastOf(gateway: string): string {
  return `${firstThreeOctets(gateway)}.255`;
}

/** The last number of an address, as written ("" when there is none). */
export function lastOctet(address: string): string {
  return address.split(".").pop() ?? "";
}

function octetNumber(text: string): number | null {
  return /^\d+$/.test(text) ? Number(text) : null;
}

export interface PoolFigures {
  /** The last numbers of the pool's first and last address, as written. */
  startTail: string;
  endTail: string;
  /** Addresses in the pool; 0 when the pool reads backwards or is not made of numbers. */
  size: number;
  /** Devices whose address falls in the pool (online or not); 0 when the pool is empty. */
  inUse: number;
  /** In use as a percentage of the pool, rounded. */
  usage: number;
}

export function poolFigures(config: Pick<LanIpv4Config, "dhcpStart" | "dhcpEnd">, deviceAddresses: readonly string[]): PoolFigures {
  const startTail = lastOctet(config.dhcpStart);
  const endTail = lastOctet(config.dhcpEnd);
  const start = octetNumber(startTail);
  const end = octetNumber(endTail);
  const size = start !== null && end !== null && end >= start ? end - start + 1 : 0;
  if (size === 0 || start === null || end === null) return { startTail, endTail, size: 0, inUse: 0, usage: 0 };
  const inUse = deviceAddresses.filter((address) => {
    const tail = octetNumber(lastOctet(address));
    return tail !== null && tail >= start && tail <= end;
  }).length;
  return { startTail, endTail, size, inUse, usage: Math.round((inUse / size) * 100) };
}

/** The usage bar's width: a pool over-counted by stale devices still draws inside its track. */
export function barWidth(usage: number): number {
  return Math.min(100, Math.max(0, usage));
}

/** Digit grouping follows the computer's locale, with Western digits whatever that locale is. */
export function groupDigits(value: number): string {
  return new Intl.NumberFormat(undefined, { numberingSystem: "latn", maximumFractionDigits: 0 }).format(value);
}

/** A lease as short and long parts: the short one in days or hours, the long one in seconds. */
export interface LeaseParts {
  /** The number, or "—" for no lease. */
  amount: string;
  /** The unit's text key, or null for no lease. */
  unitKey: "day_unit" | "days_unit" | "hours_unit" | null;
  /** The seconds with digit grouping, or "" for no lease. */
  seconds: string;
}

export function leaseParts(seconds: number): LeaseParts {
  if (!(seconds > 0)) return { amount: "—", unitKey: null, seconds: "" };
  const hours = seconds / 3600;
  if (hours >= 24) {
    const days = Math.round(hours / 24);
    return { amount: String(days), unitKey: days === 1 ? "day_unit" : "days_unit", seconds: groupDigits(seconds) };
  }
  return { amount: String(Math.round(hours)), unitKey: "hours_unit", seconds: groupDigits(seconds) };
}

export const LEASE_HOURS_MIN = 1;
export const LEASE_HOURS_MAX = 168;

/** What the edit dialog holds while the user types. */
export interface LanDraft {
  gatewayIp: string;
  subnetMask: string;
  dhcpEnabled: boolean;
  dhcpStart: string;
  dhcpEnd: string;
  /** The lease in hours, as typed. */
  leaseHours: string;
  /** The confirmation word, asked for only when the gateway changes. */
  confirmation: string;
}

export function draftOf(config: LanIpv4Config): LanDraft {
  return {
    gatewayIp: config.gatewayIp,
    subnetMask: config.subnetMask,
    dhcpEnabled: config.dhcpEnabled,
    dhcpStart: config.dhcpStart,
    dhcpEnd: config.dhcpEnd,
    leaseHours: String(Math.round(config.leaseSeconds / 3600)),
    confirmation: "",
  };
}

/** The gateway moves when its text differs at all: even a stray space is asked about. */
export function gatewayChanges(draft: LanDraft, config: LanIpv4Config): boolean {
  return draft.gatewayIp !== config.gatewayIp;
}

export type LanField = "gatewayIp" | "subnetMask" | "dhcpStart" | "dhcpEnd" | "leaseHours" | "confirmation";

function leaseHoursOf(text: string): number | null {
  const trimmed = text.trim();
  if (!/^\d+$/.test(trimmed)) return null;
  const hours = Number(trimmed);
  return hours >= LEASE_HOURS_MIN && hours <= LEASE_HOURS_MAX ? hours : null;
}

/**
 * The word that confirms a gateway move. It is the same in every language (the dictionary's
 * `lan_change_token` says so too), so a translation can never make the check easier or harder.
 */
export const CHANGE_TOKEN = "CHANGE";

/** The fields that stop the dialog from saving, in the order they are shown. */
export function lanDraftProblems(draft: LanDraft, config: LanIpv4Config): LanField[] {
  const problems: LanField[] = [];
  if (!isAddressShape(draft.gatewayIp)) problems.push("gatewayIp");
  if (!isAddressShape(draft.subnetMask)) problems.push("subnetMask");
  if (!isAddressShape(draft.dhcpStart)) problems.push("dhcpStart");
  if (!isAddressShape(draft.dhcpEnd)) problems.push("dhcpEnd");
  if (leaseHoursOf(draft.leaseHours) === null) problems.push("leaseHours");
  if (gatewayChanges(draft, config) && draft.confirmation !== CHANGE_TOKEN) problems.push("confirmation");
  return problems;
}

/** What is sent for a draft without problems. Pool and lease go too while DHCP is off. */
export function configOf(draft: LanDraft): LanIpv4Config {
  const hours = leaseHoursOf(draft.leaseHours) ?? LEASE_HOURS_MIN;
  return {
    gatewayIp: draft.gatewayIp.trim(),
    subnetMask: draft.subnetMask.trim(),
    dhcpEnabled: draft.dhcpEnabled,
    dhcpStart: draft.dhcpStart.trim(),
    dhcpEnd: draft.dhcpEnd.trim(),
    leaseSeconds: Math.max(60, hours * 3600),
  };
}
