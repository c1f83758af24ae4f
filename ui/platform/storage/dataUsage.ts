// Hourly traffic buckets of this computer and the optional monthly data plan.

import { storage } from "./backing";
import { isFiniteNumber, isPlainObject, readJson, writeJson } from "./json";
import { StorageKey } from "./keys";

export interface CounterReading {
  rx: number;
  tx: number;
}

export interface UsageStore {
  last: CounterReading | null;
  /** Hour key (first 13 characters of the hour's ISO-8601 UTC time) → bytes counted in that hour. */
  hours: Record<string, number>;
}

export interface DataPlan {
  quotaGb: number;
  resetDay: number;
}

export function readUsageStore(): UsageStore {
  const value = readJson(StorageKey.dataUsage);
  if (!isPlainObject(value) || !isPlainObject(value.hours)) return { last: null, hours: {} };
  const hours: Record<string, number> = {};
  for (const [hour, bytes] of Object.entries(value.hours)) {
    if (isFiniteNumber(bytes)) hours[hour] = bytes;
  }
  const last = isPlainObject(value.last) && isFiniteNumber(value.last.rx) && isFiniteNumber(value.last.tx)
    ? { rx: value.last.rx, tx: value.last.tx }
    : null;
  return { last, hours };
}

export function writeUsageStore(store: UsageStore): void {
  writeJson(StorageKey.dataUsage, store);
}

/** The plan, or null unless both members are numbers. */
export function readDataPlan(): DataPlan | null {
  const value = readJson(StorageKey.dataPlan);
  if (!isPlainObject(value) || !isFiniteNumber(value.quotaGb) || !isFiniteNumber(value.resetDay)) return null;
  return { quotaGb: value.quotaGb, resetDay: value.resetDay };
}

export function saveDataPlan(plan: DataPlan): void {
  writeJson(StorageKey.dataPlan, plan);
}

export function clearDataPlan(): void {
  storage.removeItem(StorageKey.dataPlan);
}
