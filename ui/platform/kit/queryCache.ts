// The read cache shared by every screen: one TanStack Query client configured once. The keys live
// in queryKeys.ts; each feature's reads (queryOptions) and writes (mutations) in its api module.

import { QueryClient } from "@tanstack/react-query";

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
