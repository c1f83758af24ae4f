// The read cache shared by every screen: one TanStack Query client configured once, and the keys
// that several screens read under.

import { QueryClient, useQuery, useQueryClient, type QueryKey, type UseQueryResult } from "@tanstack/react-query";
import { useCallback } from "react";

import { CAPABILITY_NOT_SUPPORTED, errorName } from "./errors";

export const FRESH_FOR_MS = 30_000;
export const MAX_READ_RETRIES = 2;

/** Asking again cannot help with these: wrong password, signed out, or the model lacks the feature. */
const NEVER_RETRIED = new Set(["InvalidCredentialsException", "NotAuthenticatedException", CAPABILITY_NOT_SUPPORTED]);

/** `failures` counts the failures so far, minus one (0 after the first failed attempt). */
export function shouldRetryRead(failures: number, error: unknown): boolean {
  const name = errorName(error);
  return failures < MAX_READ_RETRIES && !(name !== undefined && NEVER_RETRIED.has(name));
}

/** Wait before retry n (0-based): 1 s, 2 s, 4 s … never more than 8 s. */
export function retryDelayMs(retry: number): number {
  return Math.min(1000 * 2 ** retry, 8000);
}

export function createQueryCache(): QueryClient {
  return new QueryClient({
    defaultOptions: {
      queries: {
        staleTime: FRESH_FOR_MS,
        retry: shouldRetryRead,
        retryDelay: retryDelayMs,
        refetchOnWindowFocus: false,
        // Reads go to the router on the local network: they run (and fail, and are retried by the
        // rule above) whatever the browser thinks of internet connectivity, and are not re-run
        // behind the screens' backs when it changes its mind.
        refetchOnReconnect: false,
        networkMode: "always",
      },
      mutations: { retry: false, networkMode: "always" },
    },
  });
}

/** Keys read by more than one screen; a key with parameters is the name followed by them. */
export const CacheKey = {
  routerInfo: "routerInfo",
  wifi: "wifi",
  devices: "devices",
  dsl: "dsl",
  dslV2: "dsl-v2",
  firmware: "firmware",
  wlanAdvanced: "wlanAdvanced",
  wps: "wps",
  mac: "mac",
  parental: "parental",
  dns: "dns",
  lan: "lan",
  bindings: "bindings",
  portfwd: "portfwd",
  dmz: "dmz",
  upnp: "upnp",
  ipv6: "ipv6",
  idleTimeout: "idleTimeout",
  sntp: "sntp",
  heartbeat: "heartbeat",
} as const;

export type CacheKeyName = (typeof CacheKey)[keyof typeof CacheKey];

export function cacheKey(name: string, ...params: readonly unknown[]): QueryKey {
  return [name, ...params];
}

export interface CachedReadOptions {
  /** How long a result stays fresh; 30 s unless the screen needs another figure. */
  freshForMs?: number;
  /** Re-read when the window regains focus (off unless a screen asks). */
  refetchOnFocus?: boolean;
  enabled?: boolean;
  /** Overrides the retry rule, for reads with their own (the heartbeat retries once). */
  retry?: number | ((failures: number, error: unknown) => boolean);
  refetchIntervalMs?: number | false;
}

/** One adapter read through the cache; screens reading the same key share its result. */
export function useCachedRead<T>(
  key: string | QueryKey,
  read: () => Promise<T>,
  options: CachedReadOptions = {},
): UseQueryResult<T, unknown> {
  return useQuery<T, unknown>({
    queryKey: typeof key === "string" ? [key] : key,
    queryFn: read,
    staleTime: options.freshForMs ?? FRESH_FOR_MS,
    refetchOnWindowFocus: options.refetchOnFocus ?? false,
    enabled: options.enabled ?? true,
    ...(options.retry !== undefined ? { retry: options.retry } : {}),
    ...(options.refetchIntervalMs !== undefined
      ? { refetchInterval: options.refetchIntervalMs, refetchIntervalInBackground: true }
      : {}),
  });
}

export interface CacheInvalidation {
  /** Marks the key (and every key with parameters under it) stale and re-reads it where shown. */
  invalidate: (key: string | QueryKey) => Promise<void>;
  /** The same for every cached key. */
  invalidateAll: () => Promise<void>;
}

export function useInvalidate(): CacheInvalidation {
  const client = useQueryClient();
  const invalidate = useCallback(
    (key: string | QueryKey) => client.invalidateQueries({ queryKey: typeof key === "string" ? [key] : key }),
    [client],
  );
  const invalidateAll = useCallback(() => client.invalidateQueries(), [client]);
  return { invalidate, invalidateAll };
}
