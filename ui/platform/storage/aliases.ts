// Local names of devices, keyed by MAC address (trimmed and lower-cased, separators as written).

import { raiseStoreEvent, StoreEvents } from "./events";
import { readTextRecord, writeJson } from "./json";
import { StorageKey } from "./keys";

export const ALIAS_CAP = 500;

function aliasKey(mac: string): string {
  return mac.trim().toLowerCase();
}

/** Every alias in insertion order, oldest first; an unreadable store reads as empty. */
export function readAliases(): Record<string, string> {
  return readTextRecord(StorageKey.deviceAliases);
}

export function aliasOf(mac: string): string | null {
  return readAliases()[aliasKey(mac)] ?? null;
}

/** Stores the trimmed alias (an empty one deletes it), keeps the newest 500 and raises `aliases:changed`. */
export function setAlias(mac: string, text: string): void {
  const aliases = readAliases();
  const key = aliasKey(mac);
  const alias = text.trim();
  if (alias === "") delete aliases[key];
  else aliases[key] = alias;
  const macs = Object.keys(aliases);
  for (const oldest of macs.slice(0, Math.max(0, macs.length - ALIAS_CAP))) delete aliases[oldest];
  writeJson(StorageKey.deviceAliases, aliases);
  raiseStoreEvent(StoreEvents.aliasesChanged);
}
