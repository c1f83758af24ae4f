// Extra domains for the per-device DNS-bypass block rule.

import { raiseStoreEvent, StoreEvents } from "./events";
import { readJson, writeJson } from "./json";
import { StorageKey } from "./keys";

export const BLOCKED_URL_CAP = 26;

export function listBlockedUrls(): string[] {
  const value = readJson(StorageKey.blockedUrls);
  if (!Array.isArray(value)) return [];
  return value.filter((entry): entry is string => typeof entry === "string").slice(0, BLOCKED_URL_CAP);
}

/** Trims, drops empty and repeated entries (the first stays), keeps 26, writes, raises `blocked-urls:changed`. */
export function saveBlockedUrls(entries: readonly string[]): void {
  const unique: string[] = [];
  for (const entry of entries) {
    const domain = entry.trim();
    if (domain !== "" && !unique.includes(domain)) unique.push(domain);
  }
  writeJson(StorageKey.blockedUrls, unique.slice(0, BLOCKED_URL_CAP));
  raiseStoreEvent(StoreEvents.blockedUrlsChanged);
}

export function addBlockedUrl(text: string): void {
  const domain = text.trim().toLowerCase();
  const list = listBlockedUrls();
  if (domain === "" || list.includes(domain)) return;
  saveBlockedUrls([...list, domain]);
}

export function removeBlockedUrl(text: string): void {
  const domain = text.trim().toLowerCase();
  saveBlockedUrls(listBlockedUrls().filter((entry) => entry !== domain));
}

export function clearBlockedUrls(): void {
  saveBlockedUrls([]);
}
