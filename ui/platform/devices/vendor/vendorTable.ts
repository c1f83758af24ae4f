// The maker of a network card, from the start of its address. The table (tens of thousands of names)
// is generated at build time and fetched on first use, so the first screen never waits for it; until
// it has arrived a lookup answers nothing and the names fall back accordingly.

import { useEffect, useSyncExternalStore } from "react";

import { normaliseMac } from "../mac";

/**
 * Prefix → organisation name: 6 lower-case hex digits for an MA-L block, 7 for an MA-M block and 9
 * for an MA-S block.
 */
export type OuiVendorTable = Readonly<Record<string, string>>;

let table: OuiVendorTable | null = null;
let loading: Promise<OuiVendorTable> | null = null;
const listeners = new Set<() => void>();

/** Fetches the table once; every caller shares the same load. A failed load may be tried again. */
export function loadVendorTable(): Promise<OuiVendorTable> {
  loading ??= import("virtual:oui-vendors").then(
    (module) => {
      table = module.default;
      for (const listener of listeners) listener();
      return module.default;
    },
    (error: unknown) => {
      loading = null;
      throw error;
    },
  );
  return loading;
}

/**
 * The small blocks (MA-M, MA-S) are carved out of large ones that the registry itself holds, so the
 * longest prefix that the table knows names the actual maker.
 */
const PREFIX_WIDTHS = [9, 7, 6] as const;

/** The organisation holding the address's prefix, or null (unknown prefix, or table not loaded yet). */
export function vendorOf(mac: string): string | null {
  const digits = normaliseMac(mac);
  if (digits.length < 6 || table === null) return null;
  for (const width of PREFIX_WIDTHS) {
    if (digits.length < width) continue;
    const prefix = digits.slice(0, width);
    if (Object.hasOwn(table, prefix)) return table[prefix] ?? null;
  }
  return null;
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

const isLoaded = (): boolean => table !== null;

/**
 * Starts loading the table and redraws the component when it arrives; answers whether it has.
 * Components that show vendor names call this once and then use `vendorOf`.
 */
export function useVendorTable(): boolean {
  const loaded = useSyncExternalStore(subscribe, isLoaded, isLoaded);
  useEffect(() => {
    if (!loaded) loadVendorTable().catch((e: unknown) => console.error("vendor table failed to load", e));
  }, [loaded]);
  return loaded;
}
