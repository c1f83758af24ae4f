import { readJson, writeJson } from "./json";

/** The array stored under `key`, or an empty one when it is missing, unreadable or not an array. */
export function readList(key: string): unknown[] {
  const value = readJson(key);
  return Array.isArray(value) ? value : [];
}

/**
 * Appends `entry` stamped with `ts` = now (epoch milliseconds), drops the oldest elements until
 * at most `cap` remain, and writes the list back. Answers the stored entry.
 */
export function appendCapped<T extends object>(key: string, entry: T, cap: number, now: number = Date.now()): T & { ts: number } {
  const stamped = { ...entry, ts: now };
  const list = readList(key);
  list.push(stamped);
  writeJson(key, list.length > cap ? list.slice(list.length - cap) : list);
  return stamped;
}
