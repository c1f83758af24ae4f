// Build-time generator of the vendor table: reads the IEEE MA-L (OUI) registry that Debian's
// `ieee-data` package installs and hands Vite a module holding prefix → organisation name. The
// table is generated on every build and test run, never committed, and the interface imports it
// lazily so the first screen does not wait for it.

import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import type { Plugin } from "vite";

export const OUI_MODULE_ID = "virtual:oui-vendors";
const RESOLVED_ID = `\0${OUI_MODULE_ID}`;

export const IEEE_DATA_DIR = "/usr/share/ieee-data";
export const VENDOR_NAME_MAX = 30;
const ELLIPSIS = "…";

/** One field (quoted or bare) and what ends it: a comma, a line break or the end of the text. */
const CSV_FIELD = /(?:"((?:[^"]|"")*)"|([^",\r\n]*))(,|\r?\n|$)/y;

/** Rows of an RFC 4180 CSV text: quoted fields may hold commas, doubled quotes and line breaks. */
export function parseCsv(text: string): string[][] {
  const rows: string[][] = [];
  let row: string[] = [];
  CSV_FIELD.lastIndex = 0;
  // A line break at the very end of the text ends the last row; it does not start an empty one.
  while (CSV_FIELD.lastIndex < text.length || row.length > 0) {
    const match = CSV_FIELD.exec(text);
    if (match === null) throw new Error(`Malformed CSV near offset ${CSV_FIELD.lastIndex}`);
    const [, quoted, bare, end] = match;
    row.push(quoted !== undefined ? quoted.replaceAll('""', '"') : (bare ?? ""));
    if (end !== ",") {
      rows.push(row);
      row = [];
      if (end === "") break;
    }
  }
  return rows;
}

/**
 * The name as the console shows it: runs of white space (the registry has tabs, no-break and en
 * spaces inside names) become one space, and a name longer than 30 characters keeps its first
 * characters and ends with "…", 30 characters in all.
 */
export function vendorDisplayName(raw: string): string {
  const name = raw.replace(/\s+/gu, " ").trim();
  const chars = Array.from(name);
  if (chars.length <= VENDOR_NAME_MAX) return name;
  return chars.slice(0, VENDOR_NAME_MAX - 1).join("").trimEnd() + ELLIPSIS;
}

/**
 * Prefix (6 lower-case hex digits) → name, from the text of `oui.csv`. A few prefixes were assigned
 * twice in the registry's early days; the first row listed wins, so the table does not depend on
 * anything but the file.
 */
export function buildVendorTable(csvText: string): Record<string, string> {
  const table: Record<string, string> = {};
  for (const [registry, assignment, organisation] of parseCsv(csvText)) {
    if (registry !== "MA-L" || assignment === undefined || organisation === undefined) continue;
    const prefix = assignment.trim().toLowerCase();
    if (!/^[0-9a-f]{6}$/.test(prefix) || Object.hasOwn(table, prefix)) continue;
    const name = vendorDisplayName(organisation);
    if (name !== "") table[prefix] = name;
  }
  return table;
}

export interface OuiRegistry {
  table: Record<string, string>;
  /** The file the table came from. */
  source: string;
  /** When Debian's package last refreshed the registry (ISO date), when it says. */
  date?: string;
}

export function readOuiRegistry(dir: string = IEEE_DATA_DIR): OuiRegistry {
  const source = join(dir, "oui.csv");
  if (!existsSync(source)) {
    throw new Error(`The vendor table needs the IEEE registry ${source}; install the Debian package ieee-data`);
  }
  const registry: OuiRegistry = { table: buildVendorTable(readFileSync(source, "utf8")), source };
  const stamp = join(dir, ".lastupdate");
  const seconds = existsSync(stamp) ? Number(readFileSync(stamp, "utf8").trim()) : NaN;
  if (Number.isFinite(seconds) && seconds > 0) registry.date = new Date(seconds * 1000).toISOString().slice(0, 10);
  return registry;
}

/** The module's source: one JSON text parsed once, which is quicker to load than an object literal. */
export function vendorModuleSource(table: Record<string, string>): string {
  return `export default JSON.parse(${JSON.stringify(JSON.stringify(table))});\n`;
}

/** Vite plugin: `import("virtual:oui-vendors")` answers the table generated from the registry. */
export function ouiVendorTable(dir: string = IEEE_DATA_DIR): Plugin {
  return {
    name: "quorvel-oui-vendors",
    resolveId(id) {
      return id === OUI_MODULE_ID ? RESOLVED_ID : null;
    },
    load(id) {
      if (id !== RESOLVED_ID) return null;
      const registry = readOuiRegistry(dir);
      this.addWatchFile(registry.source);
      return vendorModuleSource(registry.table);
    },
  };
}
