// Window events raised after writes to the stores that several screens show at once.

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
