// The preferences-and-audit export file and its import.

import { readAudit, replaceAudit, type AuditEntry } from "./audit";
import { storage } from "./backing";
import { isPlainObject } from "./json";
import { StorageKey } from "./keys";

export interface ConfigExport {
  exportedAt: string;
  theme: string | null;
  lastHost: string | null;
  section: string | null;
  sidebarCollapsed: string | null;
  wifiView: string | null;
  audit: AuditEntry[];
}

/** The file members that carry a key's raw text, in file order. */
const RAW_MEMBERS = [
  ["theme", StorageKey.theme],
  ["lastHost", StorageKey.lastHost],
  ["section", StorageKey.section],
  ["sidebarCollapsed", StorageKey.sidebarCollapsed],
  ["wifiView", StorageKey.wifiView],
] as const;

export function buildConfigExport(now: Date = new Date()): ConfigExport {
  return {
    exportedAt: now.toISOString(),
    theme: storage.getItem(StorageKey.theme),
    lastHost: storage.getItem(StorageKey.lastHost),
    section: storage.getItem(StorageKey.section),
    sidebarCollapsed: storage.getItem(StorageKey.sidebarCollapsed),
    wifiView: storage.getItem(StorageKey.wifiView),
    audit: readAudit(),
  };
}

export function configExportFileName(epochMs: number): string {
  return `brivane-config-${epochMs}.json`;
}

export function configExportText(config: ConfigExport): string {
  return JSON.stringify(config, null, 2);
}

/** Saves the export file through the web view's download. */
export function downloadConfigExport(now: Date = new Date()): void {
  const blob = new Blob([configExportText(buildConfigExport(now))], { type: "application/json" });
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = configExportFileName(now.getTime());
  document.body.appendChild(link);
  link.click();
  link.remove();
  URL.revokeObjectURL(url);
}

/**
 * Applies a parsed export file: each string member goes to its key (anything else leaves the key
 * as it was) and an `audit` array replaces the log as it is. Throws when the file holds no object,
 * so that the user is not told that nothing was imported successfully.
 */
export function applyConfigImport(config: unknown): void {
  if (!isPlainObject(config)) throw new Error("the file does not hold a configuration object");
  for (const [member, key] of RAW_MEMBERS) {
    const value = config[member];
    if (typeof value === "string") storage.setItem(key, value);
  }
  if (Array.isArray(config.audit)) replaceAudit(config.audit);
}

/** Parses the file text and applies it; throws the parser's error for text that is not JSON. */
export function importConfigText(text: string): void {
  applyConfigImport(JSON.parse(text) as unknown);
}
