import { storage } from "./backing";
import { readJson } from "./json";

/** The array stored under `key`, or an empty one when it is missing, unreadable or not an array. */
export function readList(key: string): unknown[] {
  const value = readJson(key);
  return Array.isArray(value) ? value : [];
}

/**
 * Appends `entry` stamped with `ts` = now (epoch milliseconds) and drops the oldest elements until
 * at most `cap` remain. The Host appends to the list it holds, not to this page's copy, so another
 * page's entries are never written over. Answers the stored entry.
 */
export function appendCapped<T extends object>(key: string, entry: T, cap: number, now: number = Date.now()): T & { ts: number } {
  const stamped = { ...entry, ts: now };
  storage.appendItem(key, stamped, cap);
  return stamped;
}
