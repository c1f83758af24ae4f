// The local record of changes made to the router through the console, oldest first.

import { appendCapped, readList } from "./cappedList";
import { isFiniteNumber, isPlainObject, writeJson } from "./json";
import { storage } from "./backing";
import { StorageKey } from "./keys";

export const AUDIT_CAP = 500;

export interface AuditEntry {
  /** Epoch milliseconds, set when the entry is written. */
  ts: number;
  action: string;
  target?: string;
  detail?: string;
}

function isAuditEntry(value: unknown): value is AuditEntry {
  return isPlainObject(value) && typeof value.action === "string" && isFiniteNumber(value.ts);
}

/** The log, oldest first; elements that are not entries are skipped. */
export function readAudit(): AuditEntry[] {
  return readList(StorageKey.auditLog).filter(isAuditEntry);
}

/** The log in a stored text (null: none), read as readAudit reads the stored one. */
export function parseAudit(text: string | null): AuditEntry[] {
  if (text === null) return [];
  try {
    const value = JSON.parse(text) as unknown;
    return Array.isArray(value) ? value.filter(isAuditEntry) : [];
  } catch {
    return [];
  }
}

export function appendAudit(entry: Omit<AuditEntry, "ts">, now: number = Date.now()): AuditEntry {
  return appendCapped(StorageKey.auditLog, entry, AUDIT_CAP, now);
}

export function clearAudit(): void {
  storage.removeItem(StorageKey.auditLog);
}

/** Import: the given log replaces the stored one as it is (the cap applies at the next append). */
export function replaceAudit(entries: readonly unknown[]): void {
  writeJson(StorageKey.auditLog, entries);
}
