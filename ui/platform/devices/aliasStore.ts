// Local names of devices. They are kept by the console only (routers do not store them); the store
// itself, its cap and its change event belong to the platform's storage.

import { useEffect, useMemo, useState } from "react";

import { aliasOf, onStoreEvent, readAliases, setAlias, StoreEvents } from "../storage";

export const AliasStore = {
  /** The stored alias of the address, or null. */
  aliasOf,
  /** Trims and stores the text (an empty one deletes the alias) and announces the change. */
  setAlias,
  /** Every alias, oldest first. */
  readAll: readAliases,
} as const;

/** Counts the alias store's change announcements, so a component can redraw on each. */
export function useAliasVersion(): number {
  const [version, setVersion] = useState(0);
  useEffect(() => onStoreEvent(StoreEvents.aliasesChanged, () => setVersion((v) => v + 1)), []);
  return version;
}

/** An alias lookup for one draw, renewed whenever any screen changes an alias. */
export function useAliasLookup(): (mac: string) => string | null {
  const version = useAliasVersion();
  return useMemo(() => {
    const seen = new Map<string, string | null>();
    return (mac: string) => {
      if (!seen.has(mac)) seen.set(mac, aliasOf(mac));
      return seen.get(mac) ?? null;
    };
    // The version is what makes a new lookup (and so new reads of the store) after a change.
  }, [version]);
}
