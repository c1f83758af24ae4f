// How a device is named and which icon it gets. The overview, the filters and the palette name
// devices the same way, so these rules live here once.

import { t } from "../i18n";
import type { ConnectedDevice } from "../router";
import { isLocallyAdministered, prefixLabel } from "./mac";

/** A name as given (router's, alias, label) trimmed; empty and blank names count as none. */
export function nonEmpty(name: string | null | undefined): string | null {
  const trimmed = name?.trim() ?? "";
  return trimmed === "" ? null : trimmed;
}

/**
 * The device's name as the console shows it beside its alias: the router's friendly name, the
 * announced host name, "<vendor> device", "Private device" for a randomised address, else
 * "Device · aa:bb:cc".
 */
export function deviceDisplayName(device: Pick<ConnectedDevice, "mac" | "hostname" | "friendlyName">, vendor: string | null): string {
  const named = nonEmpty(device.friendlyName) ?? nonEmpty(device.hostname);
  if (named !== null) return named;
  if (vendor !== null && vendor !== "") return t("device_of_vendor", { vendor });
  if (isLocallyAdministered(device.mac)) return t("private_device_label");
  return t("device_prefix_label", { prefix: prefixLabel(device.mac) });
}

/**
 * The one name of a device wherever a single name is shown (the overview, dialogs): the local
 * alias, else its display name.
 */
export function deviceName(
  device: Pick<ConnectedDevice, "mac" | "hostname" | "friendlyName">,
  alias: string | null,
  vendor: string | null,
): string {
  return nonEmpty(alias) ?? deviceDisplayName(device, nonEmpty(vendor));
}

export type DeviceKind = "tv" | "phone" | "laptop" | "printer" | "console" | "generic" | "ethernet" | "wifi";

/** Tested in this order against the device's names; the first match wins. */
const KIND_PATTERNS: ReadonlyArray<readonly [DeviceKind, RegExp]> = [
  ["tv", /\btv\b|tizen|webos|androidtv|smarttv|chromecast|firetv|appletv|shield|mibox|bravia|viera|regza|sec[0-9a-f]{12}|\[tv\]/i],
  ["phone", /iphone|ipad|ipod|android|pixel|galaxy|oneplus|honor|redmi|xiaomi|huawei|oppo|vivo|realme|nokia|moto[ -]?[gez]/i],
  ["laptop", /macbook|imac|mac mini|laptop|notebook|thinkpad|surface|chromebook|xps|inspiron|latitude/i],
  ["printer", /printer|laserjet|deskjet|officejet|envy|pixma|imageclass|epson|brother|stylus/i],
  ["console", /xbox|playstation|ps[345]|nintendo[ -]?switch|switch console/i],
  ["generic", /sonos|echo|alexa|homepod|nest hub|google home/i],
];

/** The row icon's kind: from the display name, vendor and host name, else from the connection. */
export function deviceKind(device: ConnectedDevice, displayName: string, vendor: string | null): DeviceKind {
  const text = `${displayName} ${vendor ?? ""} ${device.hostname ?? ""}`.toLowerCase();
  for (const [kind, pattern] of KIND_PATTERNS) {
    if (pattern.test(text)) return kind;
  }
  if (device.connectionType === "ethernet") return "ethernet";
  if (device.connectionType === "wifi") return "wifi";
  return "generic";
}
