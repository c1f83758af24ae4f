// The rules of per-device DNS-bypass blocking without drawing: the endpoints every block rule
// lists, how a device is named in the dialog and in its rule, and the dialog's domain list.

import { deviceDisplayName, isLocallyAdministered, nonEmpty } from "../../platform/devices";
import type { ConnectedDevice } from "../../platform/router";
import { BLOCKED_URL_CAP } from "../../platform/storage";

/**
 * The encrypted-DNS endpoints every block rule lists before the user's own domains: the host names
 * of the public DNS-over-HTTPS services, then their resolver addresses (which also stop DNS over
 * TLS). The routers put the same list into the rule; the dialog shows it so the user sees what is
 * blocked.
 */
export const DEFAULT_DOH_BLOCKS: readonly string[] = [
  "cloudflare-dns.com",
  "mozilla.cloudflare-dns.com",
  "security.cloudflare-dns.com",
  "family.cloudflare-dns.com",
  "dns.google",
  "dns.google.com",
  "dns.quad9.net",
  "dns11.quad9.net",
  "doh.opendns.com",
  "dns.nextdns.io",
  "dns.adguard.com",
  "dns.adguard-dns.com",
  "doh.libredns.gr",
  "1.1.1.1",
  "1.0.0.1",
  "8.8.8.8",
  "8.8.4.4",
  "9.9.9.9",
  "149.112.112.112",
  "94.140.14.14",
  "94.140.15.15",
  "208.67.222.222",
  "208.67.220.220",
];

export const CUSTOM_DOMAIN_CAP = BLOCKED_URL_CAP;

/** Routers keep rule names short; longer ones are cut rather than refused. */
export const RULE_NAME_MAX = 31;

/** The first `max` characters, counting a character outside the basic plane as one. */
function firstCharacters(text: string, max: number): string {
  return Array.from(text).slice(0, max).join("");
}

/**
 * The name of a device's block rule: "Block · " and the device's alias, router name or host name,
 * else "Block " and its MAC, cut to 31 characters.
 */
export function blockRuleName(device: Pick<ConnectedDevice, "mac" | "friendlyName" | "hostname">, alias: string | null): string {
  const named = nonEmpty(alias) ?? nonEmpty(device.friendlyName) ?? nonEmpty(device.hostname);
  return firstCharacters(named !== null ? `Block · ${named}` : `Block ${device.mac}`, RULE_NAME_MAX);
}

/**
 * The device's name in the dialog: its alias, router name, host name, "<vendor> device",
 * "Private device" for a randomised address, else "(unnamed device)".
 */
export function pickerName(device: ConnectedDevice, alias: string | null, vendor: string | null, t: (key: string) => string): string {
  const named = nonEmpty(alias) ?? nonEmpty(device.friendlyName) ?? nonEmpty(device.hostname);
  if (named !== null) return named;
  if (nonEmpty(vendor) !== null || isLocallyAdministered(device.mac)) return deviceDisplayName(device, nonEmpty(vendor));
  return t("unnamed_device");
}

export type DomainAddOutcome = { kind: "empty" } | { kind: "listed" } | { kind: "full" } | { kind: "added"; domain: string };

/**
 * What typing a domain and pressing Add does: nothing for an empty text, only a cleared input
 * for one already listed, a refusal when the list is full, else the trimmed, lower-cased domain
 * is appended.
 */
export function domainToAdd(list: readonly string[], text: string): DomainAddOutcome {
  const domain = text.trim().toLowerCase();
  if (domain === "") return { kind: "empty" };
  if (list.includes(domain)) return { kind: "listed" };
  if (list.length >= CUSTOM_DOMAIN_CAP) return { kind: "full" };
  return { kind: "added", domain };
}

/** Turns a device on or off; one turned on goes last, so the rules are written in picking order. */
export function toggleSelection(selected: readonly string[], mac: string): string[] {
  return selected.includes(mac) ? selected.filter((each) => each !== mac) : [...selected, mac];
}
