// Local names of devices, keyed by MAC address (trimmed and lower-cased, separators as written).

import { storage } from "./backing";
import { raiseStoreEvent, StoreEvents } from "./events";
import { readTextRecord } from "./json";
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

/**
 * Stores the trimmed alias (an empty one deletes it), keeps the newest 500 and raises
 * `aliases:changed`. Only this one address changes on the Host: aliases that another page set
 * meanwhile stay.
 */
export function setAlias(mac: string, text: string): void {
  const alias = text.trim();
  storage.mergeItem(StorageKey.deviceAliases, aliasKey(mac), alias === "" ? null : alias, ALIAS_CAP);
  raiseStoreEvent(StoreEvents.aliasesChanged);
}
