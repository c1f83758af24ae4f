import { storage } from "./backing";

/** The parsed JSON under `key`, or undefined when it is missing or does not parse. */
export function readJson(key: string): unknown {
  const text = storage.getItem(key);
  if (text === null) return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

export function writeJson(key: string, value: unknown): void {
  storage.setItem(key, JSON.stringify(value));
}

/**
 * The object of texts under `key`, in stored order; entries whose value is not a text are left out
 * and anything but an object reads as empty.
 */
export function readTextRecord(key: string): Record<string, string> {
  const value = readJson(key);
  if (!isPlainObject(value)) return {};
  const record: Record<string, string> = {};
  for (const [name, text] of Object.entries(value)) {
    if (typeof text === "string") record[name] = text;
  }
  return record;
}

export function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

export function isFiniteNumber(value: unknown): value is number {
  return typeof value === "number" && Number.isFinite(value);
}
