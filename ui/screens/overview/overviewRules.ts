// What the overview's cards show, without drawing them.

import { t } from "../../platform/i18n";
import type { ConnectedDevice, DslInfo, WifiNetwork } from "../../platform/router";
import type { AuditEntry } from "../../platform/storage";
import { nonEmpty, type DeviceKind } from "../../platform/devices";
import { SEPARATOR, knownApNumbers } from "../../platform/wifi";

export const DASH = "—";

// Greeting -----------------------------------------------------------------------------------

/** "Good morning." before noon, else "Good evening."; named unless the user is the stock admin. */
export function greeting(hour: number, username: string | null): string {
  const morning = hour < 12;
  const name = username ?? "";
  if (name === "" || name.toLowerCase() === "admin") return t(morning ? "greeting_morning" : "greeting_evening");
  return t(morning ? "greeting_morning_named" : "greeting_evening_named", { name });
}

/** The newest of the reads' update times (epoch ms); 0 when none has been read. */
export function latestUpdate(...times: ReadonlyArray<number | undefined>): number {
  return Math.max(0, ...times.map((time) => time ?? 0));
}

// Internet line ------------------------------------------------------------------------------

export function lineIsUp(dsl: DslInfo | undefined): boolean {
  return dsl?.lineStatus?.trim().toLowerCase() === "up";
}

export function lineStatusText(dsl: DslInfo | undefined): string {
  if (lineIsUp(dsl)) return t("connected_dsl_up");
  const status = dsl?.lineStatus?.trim();
  return status ? status : t("unknown");
}

/** A figure as the cards show it: whole numbers as they are, others to one decimal, missing as "—". */
export function figure(value: number | undefined): string {
  if (value === undefined || !Number.isFinite(value)) return DASH;
  return Number.isInteger(value) ? String(value) : value.toFixed(1);
}

// Key figures --------------------------------------------------------------------------------

export function wifiRadiosValue(networks: readonly WifiNetwork[]): string {
  return `${networks.filter((n) => n.enabled).length} / ${networks.length}`;
}

/** "SSIDs 1 · 2 · 5", or nothing when no network names its access point. */
export function wifiRadiosHint(networks: readonly WifiNetwork[]): string | null {
  const numbers = knownApNumbers(networks);
  return numbers.length === 0 ? null : `SSIDs ${numbers.join(SEPARATOR)}`;
}

/** Modes that let anyone in, or that are broken: never called strong. */
const WEAK_SECURITY = new Set(["open", "wep"]);

export function securityStrong(primary: WifiNetwork | undefined): boolean {
  const security: string | undefined = primary?.security;
  return Boolean(security) && !WEAK_SECURITY.has(security ?? "");
}

// Devices ------------------------------------------------------------------------------------

export const DEVICES_SHOWN = 5;

export function onlineDevices(devices: readonly ConnectedDevice[]): ConnectedDevice[] {
  return devices.filter((device) => device.isOnline);
}

/** What the DSL profile fact is called: fibre adapters put the WAN address there, DSL ones a line profile. */
export function profileLabel(profile: string): string {
  const address = /^\d{1,3}(?:\.\d{1,3}){3}$/.test(profile) || /^[0-9a-f:]+:[0-9a-f:]*$/i.test(profile);
  return address ? "IP" : t("line_profile");
}

const ICON_PATTERNS: ReadonlyArray<readonly [DeviceKind, RegExp]> = [
  ["phone", /iphone|ipad|phone|android|pixel|galaxy/],
  ["laptop", /macbook|laptop|notebook|thinkpad|surface/],
  ["tv", /tv|samsung|lg|sony|roku|firetv|chromecast/],
  ["printer", /printer|hp|epson|canon|brother/],
  ["console", /xbox|playstation|ps[345]|nintendo|switch/],
];

/** The row icon, from the friendly name (else the host name), else from the connection. */
export function overviewDeviceIcon(device: ConnectedDevice): DeviceKind {
  const name = (nonEmpty(device.friendlyName) ?? nonEmpty(device.hostname) ?? "").toLowerCase();
  for (const [kind, pattern] of ICON_PATTERNS) {
    if (pattern.test(name)) return kind;
  }
  if (device.connectionType === "ethernet") return "ethernet";
  if (device.connectionType === "wifi") return "wifi";
  return "generic";
}

export function connectionTag(device: ConnectedDevice): string {
  if (device.connectionType === "ethernet") return t("eth");
  if (device.connectionType === "wifi") return t("wifi_short");
  return DASH;
}

// Recent activity ----------------------------------------------------------------------------

export const ACTIVITY_SHOWN = 5;

/** The newest entries first. */
export function recentEntries(log: readonly AuditEntry[], count = ACTIVITY_SHOWN): AuditEntry[] {
  return log.slice(-count).reverse();
}
