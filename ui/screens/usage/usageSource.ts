// Where the data-usage figures come from: the computer's byte counters (`net_usage`), sampled at
// once and then every minute for as long as the interface runs, into hour buckets in local
// storage. The router is never asked.

import { hasHostChannel, invoke, type NetUsage } from "../../platform/bridge";
import { readUsageStore, writeUsageStore } from "../../platform/storage";
import { addReading, summarise, type UsageRange, type UsageSummary } from "./usageRules";

export const SAMPLE_EVERY_MS = 60_000;

export interface UsageSource {
  readonly supportsPerApp: false;
  permissionState(): "ok";
  requestPermission(): Promise<void>;
  querySummary(range: UsageRange): Promise<UsageSummary>;
  queryPerApp(range: UsageRange): Promise<never[]>;
  /** Stops the minute timer (tests). */
  stop(): void;
}

export interface SourceOptions {
  /** The counters, or a rejection for "no sample this time". */
  readCounters: () => Promise<NetUsage>;
  /** False where no Host answers: every summary is empty and nothing is sampled. */
  hostPresent: boolean;
  now?: () => number;
}

function isCounterReading(value: unknown): value is NetUsage {
  if (typeof value !== "object" || value === null) return false;
  const { rx, tx } = value as Partial<NetUsage>;
  return typeof rx === "number" && Number.isFinite(rx) && typeof tx === "number" && Number.isFinite(tx);
}

export function createUsageSource({ readCounters, hostPresent, now = Date.now }: SourceOptions): UsageSource {
  // One sample at a time: a summary asked for while the timer's sample runs waits for it rather
  // than counting the same difference twice from the same stored base.
  let running: Promise<void> = Promise.resolve();
  const sample = (): Promise<void> => {
    running = running.then(async () => {
      let reading: unknown;
      try {
        reading = await readCounters();
      } catch {
        return;
      }
      if (!isCounterReading(reading)) return;
      writeUsageStore(addReading(readUsageStore(), reading, now()));
    });
    return running;
  };

  let timer: number | undefined;
  if (hostPresent) {
    void sample();
    timer = window.setInterval(() => void sample(), SAMPLE_EVERY_MS);
  }

  return {
    supportsPerApp: false,
    permissionState: () => "ok",
    requestPermission: async () => {},
    querySummary: async (range) => {
      if (!hostPresent) return { range, buckets: [], wifiTotal: 0 };
      await sample();
      return summarise(readUsageStore(), range, now());
    },
    queryPerApp: async () => [],
    stop: () => window.clearInterval(timer),
  };
}

let shared: UsageSource | null = null;

/** The interface's one source, made the first time the section opens; it then lives on. */
export function sharedUsageSource(): UsageSource {
  shared ??= createUsageSource({ readCounters: () => invoke<NetUsage>("net_usage"), hostPresent: hasHostChannel() });
  return shared;
}
