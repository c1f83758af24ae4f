// Window events raised after writes to the stores that several screens show at once.

import { StorageKey } from "./keys";

export const StoreEvents = {
  aliasesChanged: "aliases:changed",
  blockedUrlsChanged: "blocked-urls:changed",
  shortcutsChanged: "shortcuts:changed",
} as const;

export type StoreEventName = (typeof StoreEvents)[keyof typeof StoreEvents];

export function raiseStoreEvent(name: StoreEventName): void {
  if (typeof window !== "undefined") window.dispatchEvent(new Event(name));
}

/** Subscribes to one of the change events; answers the unsubscribe function. */
export function onStoreEvent(name: StoreEventName, listener: () => void): () => void {
  window.addEventListener(name, listener);
  return () => window.removeEventListener(name, listener);
}

/** The event that announces a change of `key`, for keys that have one. */
export function storeEventFor(key: string): StoreEventName | undefined {
  switch (key) {
    case StorageKey.deviceAliases:
      return StoreEvents.aliasesChanged;
    case StorageKey.blockedUrls:
      return StoreEvents.blockedUrlsChanged;
    case StorageKey.shortcuts:
      return StoreEvents.shortcutsChanged;
    default:
      return undefined;
  }
}
