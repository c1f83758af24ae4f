// Build-time generator of the vendor table: reads the IEEE registries (MA-L, MA-M and MA-S) that the
// npm package `oui-data` ships, refreshed monthly, and hands Vite a module holding prefix →
// organisation name in a compact encoding. The table is generated on every build and test run, never
// committed, and the interface imports it lazily so the first screen does not wait for it.

import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Plugin } from "vite";

import { encodeVendorTable, type VendorPrefixTable } from "../platform/devices/vendor/vendorCodec";

export const OUI_MODULE_ID = "virtual:oui-vendors";
const RESOLVED_ID = `\0${OUI_MODULE_ID}`;
const CODEC_PATH = fileURLToPath(new URL("../platform/devices/vendor/vendorCodec.ts", import.meta.url));

export const VENDOR_NAME_MAX = 30;
const ELLIPSIS = "…";

/** The registries by the length of their prefixes in hexadecimal digits. */
export const REGISTRY_OF_WIDTH = { 6: "MA-L", 7: "MA-M", 9: "MA-S" } as const;
export type RegistryName = (typeof REGISTRY_OF_WIDTH)[keyof typeof REGISTRY_OF_WIDTH];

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
 * Prefix (6, 7 or 9 lower-case hex digits) → shown name, from oui-data's object, whose keys are
 * upper-case prefixes and whose values are the organisation's name followed, one per line, by its
 * address. Anything else (a key of another length, a value that is not text, an empty name) is left
 * out rather than guessed at.
 */
export function buildVendorTable(registry: Readonly<Record<string, unknown>>): VendorPrefixTable {
  const table: VendorPrefixTable = {};
  for (const [key, value] of Object.entries(registry)) {
    const prefix = key.trim().toLowerCase();
    if (!/^(?:[0-9a-f]{6}|[0-9a-f]{7}|[0-9a-f]{9})$/.test(prefix) || typeof value !== "string") continue;
    const name = vendorDisplayName(value.split("\n", 1)[0] ?? "");
    if (name !== "") table[prefix] = name;
  }
  return table;
}

export function countByRegistry(table: Readonly<VendorPrefixTable>): Record<RegistryName, number> {
  const counts: Record<RegistryName, number> = { "MA-L": 0, "MA-M": 0, "MA-S": 0 };
  for (const prefix of Object.keys(table)) {
    const registry = REGISTRY_OF_WIDTH[prefix.length as keyof typeof REGISTRY_OF_WIDTH];
    if (registry !== undefined) counts[registry] += 1;
  }
  return counts;
}

export interface OuiRegistry {
  table: VendorPrefixTable;
  /** The file the table came from. */
  source: string;
  /** oui-data's version: it is republished with every monthly refresh of the registries. */
  version: string;
  counts: Record<RegistryName, number>;
}

/** The installed oui-data package (its package.json is not exported, so it is found beside the data). */
export function readOuiRegistry(): OuiRegistry {
  const require = createRequire(import.meta.url);
  let source: string;
  try {
    source = require.resolve("oui-data");
  } catch {
    throw new Error("The vendor table needs the npm package oui-data; run npm install in ui/");
  }
  const manifest = JSON.parse(readFileSync(join(dirname(source), "package.json"), "utf8")) as { version?: string };
  const table = buildVendorTable(JSON.parse(readFileSync(source, "utf8")) as Record<string, unknown>);
  return { table, source, version: manifest.version ?? "unknown", counts: countByRegistry(table) };
}

/** One line for the build log: where the names come from and how many of each registry. */
export function describeRegistry(registry: OuiRegistry): string {
  const format = (n: number) => n.toLocaleString("en-US");
  const { counts } = registry;
  const names = new Set(Object.values(registry.table)).size;
  return (
    `vendor table: oui-data ${registry.version}, MA-L ${format(counts["MA-L"])}, MA-M ${format(counts["MA-M"])}, ` +
    `MA-S ${format(counts["MA-S"])} prefixes, ${format(names)} distinct names`
  );
}

/**
 * The module's source: the encoded table as one string literal and the decoder beside it, so the
 * lazily loaded chunk is self-contained and the decoded table is its default export.
 */
export function vendorModuleSource(table: Readonly<VendorPrefixTable>, codecPath: string = CODEC_PATH): string {
  return (
    `import { decodeVendorTable } from ${JSON.stringify(codecPath)};\n` +
    `export default decodeVendorTable(${JSON.stringify(encodeVendorTable(table))});\n`
  );
}

/** Vite plugin: `import("virtual:oui-vendors")` answers the table generated from the registries. */
export function ouiVendorTable(): Plugin {
  let building = false;
  let log: (line: string) => void = () => {};
  return {
    name: "quorvel-oui-vendors",
    configResolved(config) {
      building = config.command === "build";
      log = (line) => config.logger.info(line);
    },
    resolveId(id) {
      return id === OUI_MODULE_ID ? RESOLVED_ID : null;
    },
    load(id) {
      if (id !== RESOLVED_ID) return null;
      const registry = readOuiRegistry();
      this.addWatchFile(registry.source);
      if (building) log(describeRegistry(registry));
      return vendorModuleSource(registry.table);
    },
  };
}
