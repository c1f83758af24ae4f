import { useQuery } from "@tanstack/react-query";
import { useCallback, useEffect, useRef, useState } from "react";

import { routerKeys } from "../platform/kit";
import type { FirmwareInfo } from "../platform/router";

export const HEARTBEAT_INTERVAL_MS = 240_000;
export const HEARTBEAT_RETRY_AFTER_MS = 1_000;

function wait(ms: number): Promise<void> {
  return new Promise((resolve) => window.setTimeout(resolve, ms));
}

export interface Heartbeat {
  /** Heartbeats that failed in a row (each after its one retry); 0 after any success. */
  failures: number;
  /** Runs the heartbeat at once (the health banner's "Retry now"). */
  runNow: () => void;
}

/**
 * Asks the router for its identity every four minutes, in the background too, and moves the
 * activity clock on each answer. Failures are only counted: the health banner shows them, and
 * nothing signs out because of them.
 */
export function useHeartbeat(adapter: { getFirmwareInfo(): Promise<FirmwareInfo> }, onActivity: () => void): Heartbeat {
  const activity = useRef(onActivity);
  activity.current = onActivity;

  const read = useQuery({
    queryKey: routerKeys.heartbeat(),
    queryFn: async () => {
      try {
        await adapter.getFirmwareInfo();
      } catch {
        await wait(HEARTBEAT_RETRY_AFTER_MS);
        await adapter.getFirmwareInfo();
      }
      activity.current();
      return Date.now();
    },
    // The one retry is the read's own: the cache holds its retries back while the window is
    // hidden, and the heartbeat must settle in the background as well.
    staleTime: 0,
    retry: 0,
    refetchInterval: HEARTBEAT_INTERVAL_MS,
    refetchIntervalInBackground: true,
  });

  const [failures, setFailures] = useState(0);
  // The cache counts settled reads; only the ones after this shell appeared are ours to count.
  const seenErrors = useRef(read.errorUpdateCount);
  const seenAnswerAt = useRef(read.dataUpdatedAt);
  useEffect(() => {
    const newErrors = read.errorUpdateCount - seenErrors.current;
    seenErrors.current = read.errorUpdateCount;
    if (newErrors > 0) setFailures((count) => count + newErrors);
  }, [read.errorUpdateCount]);
  useEffect(() => {
    if (read.dataUpdatedAt === seenAnswerAt.current) return;
    seenAnswerAt.current = read.dataUpdatedAt;
    setFailures(0);
  }, [read.dataUpdatedAt]);

  const { refetch } = read;
  const runNow = useCallback(() => void refetch(), [refetch]);

  return { failures, runNow };
}
