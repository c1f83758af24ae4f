// Past speed-test runs, oldest first.

import { appendCapped, readList } from "./cappedList";
import { isFiniteNumber, isPlainObject } from "./json";
import { StorageKey } from "./keys";

export const SPEEDTEST_HISTORY_CAP = 50;

export interface SpeedtestRun {
  /** Epoch milliseconds, set when the run is stored. */
  ts: number;
  downMbps: number | null;
  upMbps: number | null;
  pingMs: number | null;
  jitterMs: number | null;
  durationSec: number;
}

function isRun(value: unknown): value is SpeedtestRun {
  return isPlainObject(value) && isFiniteNumber(value.ts);
}

export function readSpeedtestHistory(): SpeedtestRun[] {
  return readList(StorageKey.speedtestHistory).filter(isRun);
}

export function appendSpeedtestRun(run: Omit<SpeedtestRun, "ts">, now: number = Date.now()): SpeedtestRun {
  return appendCapped(StorageKey.speedtestHistory, run, SPEEDTEST_HISTORY_CAP, now);
}
