// @vitest-environment node
// The vendor table generator: the name rules, reading oui-data's registries, and the table that the
// build actually hands the interface.

import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

import { loadVendorTable, vendorOf } from "../platform/devices/vendor/vendorTable";
import { buildVendorTable, countByRegistry, describeRegistry, readOuiRegistry, vendorDisplayName, vendorModuleSource } from "./ouiVendors";

describe("vendor names", () => {
  it.each([
    ["a short name stays", "IGT", "IGT"],
    ["exactly 30 characters stay", "A".repeat(30), "A".repeat(30)],
    ["31 characters are cut to 30 ending with …", "B".repeat(31), `${"B".repeat(29)}…`],
    ["a cut does not leave a blank before …", `${"C".repeat(28)} Dxxxxx`, `${"C".repeat(28)}…`],
    ["white space runs, tabs and no-break spaces become one space", "  Sichuan\u00a0AI-Link\tTech \u2002Co ", "Sichuan AI-Link Tech Co"],
    ["Private stays Private", "Private", "Private"],
  ])("%s", (_, raw, shown) => {
    expect(vendorDisplayName(raw)).toBe(shown);
    expect(Array.from(vendorDisplayName(raw)).length).toBeLessThanOrEqual(30);
  });
});

describe("the table", () => {
  it("maps lower-case 6, 7 and 9 digit prefixes to the first line of each entry, shortened", () => {
    const registry = {
      F4BD9E: "Cisco Systems, Inc\n80 West Tasman Drive\nSan Jose CA 94568\nUnited States",
      FCD2B60: "CG POWER AND INDUSTRIAL SOLUTIONS LTD\nCG HOUSE\nMumbai\nIndia",
      "70B3D5001": "SOREDI touch systems GmbH\nWerkstrasse 5\nGermany",
      "00CB00": "Private",
      "12345678": "Eight digits belong to no registry",
      "12345": "Five digits neither",
      XYZ123: "Not hexadecimal",
      ABCDEF: "  \nAn entry without a name",
      ABCDE0: 42,
    };
    const table = buildVendorTable(registry);
    expect(table).toEqual({
      f4bd9e: "Cisco Systems, Inc",
      fcd2b60: "CG POWER AND INDUSTRIAL SOLUT…",
      "70b3d5001": "SOREDI touch systems GmbH",
      "00cb00": "Private",
    });
    expect(countByRegistry(table)).toEqual({ "MA-L": 2, "MA-M": 1, "MA-S": 1 });
  });

  it("writes a module whose default export is the table", async () => {
    const table = { abcdef: 'Quote " and \\ backslash', abcdef0: "Line`${x}`", "abcdef012": "</script>" };
    const codec = fileURLToPath(new URL("../platform/devices/vendor/vendorCodec.ts", import.meta.url));
    const dir = mkdtempSync(join(tmpdir(), "quorvel-vendor-"));
    try {
      const file = join(dir, "vendors.ts");
      writeFileSync(file, vendorModuleSource(table, codec));
      const module = (await import(/* @vite-ignore */ file)) as { default: Record<string, string> };
      expect(module.default).toEqual(table);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});

// Parsing the whole registry and transforming the generated module take seconds on a busy machine.
describe("the table generated from the installed registries", { timeout: 60_000 }, () => {
  it("holds all three registries and reaches the interface through the build unchanged", async () => {
    const registry = readOuiRegistry();
    const entries = Object.entries(registry.table);
    expect(registry.version).toMatch(/^\d+\.\d+\.\d+$/);
    expect(registry.counts["MA-L"]).toBeGreaterThan(39_000);
    expect(registry.counts["MA-M"]).toBeGreaterThan(6_000);
    expect(registry.counts["MA-S"]).toBeGreaterThan(7_000);
    expect(registry.counts["MA-L"] + registry.counts["MA-M"] + registry.counts["MA-S"]).toBe(entries.length);
    expect(entries.every(([prefix, name]) => /^(?:[0-9a-f]{6}|[0-9a-f]{7}|[0-9a-f]{9})$/.test(prefix) && name !== "" && Array.from(name).length <= 30)).toBe(
      true,
    );
    expect(entries.some(([, name]) => name === "Private")).toBe(true);
    expect(describeRegistry(registry)).toContain(`oui-data ${registry.version}, MA-L `);

    const generated = await import("virtual:oui-vendors");
    expect(generated.default).toEqual(registry.table);
  });

  it.each([
    ["Cisco", "F4:BD:9E:12:34:56", "Cisco Systems, Inc"],
    ["Synology", "00:11:32:AA:BB:CC", "Synology Incorporated"],
    ["Apple", "3c-22-fb-01-02-03", "Apple, Inc."],
    ["Raspberry Pi", "B8:27:EB:00:00:01", "Raspberry Pi Foundation"],
    ["a registry-held block", "70:B3:D5:00:00:01", "IEEE Registration Authority"],
    ["an MA-S block in it", "70:B3:D5:00:10:01", "SOREDI touch systems GmbH"],
    ["an MA-M block, its name cut", "FC:D2:B6:01:02:03", "CG POWER AND INDUSTRIAL SOLUT…"],
    ["a Private entry", "00:CB:00:00:00:01", "Private"],
  ])("looks up %s", async (_, mac, vendor) => {
    await loadVendorTable();
    expect(vendorOf(mac)).toBe(vendor);
  });
});
