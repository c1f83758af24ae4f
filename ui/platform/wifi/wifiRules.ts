// The rules of the Wi-Fi screens that do not draw anything: which network is the primary one, how
// a network is labelled, what the tiles and chips count, and when a dialog may submit.

import { t } from "../i18n";
import type { Band, WifiNetwork } from "../router";

export const BANDS: readonly Band[] = ["ghz24", "ghz5"];

/** "2.4 GHz" / "5 GHz", as tiles, cards and titles name a band. */
export function bandLabel(band: Band): string {
  return t(band === "ghz24" ? "band_24" : "band_5");
}

export const UNKNOWN_AP = "?";

/** The digits after "AP" (any case) in the router's instance name, or "?" when there are none. */
export function apNumber(apInstId: string | undefined): string {
  return /ap(\d+)/i.exec(apInstId ?? "")?.[1] ?? UNKNOWN_AP;
}

/** AP numbers of networks that have one (the overview's hint leaves out networks without). */
export function knownApNumbers(networks: readonly WifiNetwork[]): string[] {
  return networks.map((n) => apNumber(n.apInstId)).filter((n) => n !== "?");
}

export const SEPARATOR = " · ";

/** A secret as dots: one per character, but never fewer than eight, so short ones do not show their length. */
export function maskedSecret(secret: string): string {
  return "•".repeat(Math.max(secret.length, 8));
}

export const DISABLED_PASSWORD_MASK = "••••••••";

/**
 * The network that the overview shows and that `changeWifiSsid` renames: the first enabled 2.4 GHz
 * network, else the first enabled one, else the first one.
 */
export function primaryNetwork(networks: readonly WifiNetwork[]): WifiNetwork | undefined {
  return (
    networks.find((n) => n.enabled && n.band === "ghz24") ?? networks.find((n) => n.enabled) ?? networks[0]
  );
}

export interface BandTile {
  band: Band;
  /** A radio counts as on while any of its networks is enabled. */
  on: boolean;
  apNumbers: string[];
}

/** One tile per band that has at least one network, 2.4 GHz first. */
export function bandTiles(networks: readonly WifiNetwork[]): BandTile[] {
  return BANDS.flatMap((band) => {
    const ofBand = networks.filter((n) => n.band === band);
    if (ofBand.length === 0) return [];
    return [{ band, on: ofBand.some((n) => n.enabled), apNumbers: ofBand.map((n) => apNumber(n.apInstId)) }];
  });
}

export const WIFI_FILTERS = ["all", "ghz24", "ghz5", "enabled"] as const;
export type WifiFilter = (typeof WIFI_FILTERS)[number];

export function matchesFilter(network: WifiNetwork, filter: WifiFilter): boolean {
  switch (filter) {
    case "all":
      return true;
    case "enabled":
      return network.enabled;
    default:
      return network.band === filter;
  }
}

export function filterCounts(networks: readonly WifiNetwork[]): Record<WifiFilter, number> {
  const counts = { all: 0, ghz24: 0, ghz5: 0, enabled: 0 };
  for (const filter of WIFI_FILTERS) counts[filter] = networks.filter((n) => matchesFilter(n, filter)).length;
  return counts;
}

/**
 * What the enable switch sends for a network: its `apInstId`; without one, the grid names it by
 * band and position in the filtered list ("ghz24-0") and the table sends an empty name.
 */
export function enableTarget(network: WifiNetwork, from: "grid" | "table", position: number): string {
  if (network.apInstId !== undefined) return network.apInstId;
  return from === "grid" ? `${network.band}-${position}` : "";
}

/** Whether a network is the one marked "primary": the first of the filtered list, enabled, on 2.4 GHz. */
export function isMarkedPrimary(position: number, network: WifiNetwork): boolean {
  return position === 0 && network.enabled && network.band === "ghz24";
}

export const SSID_MAX_LENGTH = 32;
export const PASSWORD_MIN_LENGTH = 8;
export const PASSWORD_MAX_LENGTH = 63;

/** A new name may be saved when it has more than blanks and differs from the current one. */
export function canRename(input: string, current: string): boolean {
  return input.trim() !== "" && input !== current && input.length <= SSID_MAX_LENGTH;
}

export function passwordLengthOk(password: string): boolean {
  return password.length >= PASSWORD_MIN_LENGTH && password.length <= PASSWORD_MAX_LENGTH;
}

/** "Passwords don't match." shows only once both fields hold something. */
export function passwordsMismatch(password: string, confirmation: string): boolean {
  return password !== "" && confirmation !== "" && password !== confirmation;
}

export function canChangePassword(password: string, confirmation: string): boolean {
  return passwordLengthOk(password) && confirmation !== "" && confirmation === password;
}

/** Names a network for the busy marks of its switch: its `apInstId`, else its band and place in the list. */
export function networkKey(network: WifiNetwork, indexInList: number): string {
  return network.apInstId ?? `${network.band}#${indexInList}`;
}
