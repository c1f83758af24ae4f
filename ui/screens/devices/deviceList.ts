// The list rules of the devices screen: which devices are shown, the chips, the search, the ages.

import type { ConnectedDevice } from "../../platform/router";
import type { DeviceDescription } from "../../platform/devices";

/** A device without a usable address (none, 0.0.0.0 or 0) is a stale entry: not listed, not counted. */
export function isListed(device: ConnectedDevice): boolean {
  const ip = device.ip.trim();
  return ip !== "" && ip !== "0.0.0.0" && ip !== "0";
}

export const DEVICE_CHIPS = ["all", "online", "wired", "wifi"] as const;
export type DeviceChip = (typeof DEVICE_CHIPS)[number];

export function chipKeeps(chip: DeviceChip, device: ConnectedDevice): boolean {
  switch (chip) {
    case "all":
      return true;
    case "online":
      return device.isOnline;
    case "wired":
      return device.connectionType === "ethernet";
    case "wifi":
      return device.connectionType === "wifi";
  }
}

export function chipCounts(devices: readonly ConnectedDevice[]): Record<DeviceChip, number> {
  const counts = { all: 0, online: 0, wired: 0, wifi: 0 };
  for (const device of devices) {
    for (const chip of DEVICE_CHIPS) if (chipKeeps(chip, device)) counts[chip] += 1;
  }
  return counts;
}

/**
 * The search looks at names, alias, vendor, address and MAC only: the connection label ("ETH",
 * "WIFI") is not searched, so typing "eth" finds names, not every wired device.
 */
export function searchKeeps(description: DeviceDescription, search: string): boolean {
  const needle = search.trim().toLowerCase();
  if (needle === "") return true;
  const { device, alias, vendor } = description;
  return [device.friendlyName, device.hostname, alias, vendor, device.ip, device.mac].some(
    (field) => field !== undefined && field !== null && field.toLowerCase().includes(needle),
  );
}

/**
 * How long ago an offline device was seen: whole seconds under a minute, then rounded minutes,
 * hours and days ("45s", "12m", "3h", "2d"). A reading from the future counts as now.
 */
export function lastSeenAge(lastSeenSeconds: number, nowMs: number): string {
  const seconds = Math.max(0, Math.floor(nowMs / 1000 - lastSeenSeconds));
  if (seconds < 60) return `${seconds}s`;
  const minutes = Math.round(seconds / 60);
  if (minutes < 60) return `${minutes}m`;
  const hours = Math.round(seconds / 3600);
  if (hours < 24) return `${hours}h`;
  return `${Math.round(seconds / 86_400)}d`;
}
