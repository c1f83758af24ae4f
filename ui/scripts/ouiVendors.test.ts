// The vendor table generator: the registry's CSV quirks, the name rules, and the table that the
// build actually hands the interface.

import { buildVendorTable, parseCsv, readOuiRegistry, vendorDisplayName, vendorModuleSource } from "./ouiVendors";

describe("reading the registry's CSV", () => {
  it("keeps quoted commas, doubled quotes and line breaks inside one field", () => {
    const text = 'Registry,Assignment\r\nMA-L,"Cisco Systems, Inc","80 West\nTasman"\nMA-L,"JSC ""MASSA-K""",x';
    expect(parseCsv(text)).toEqual([
      ["Registry", "Assignment"],
      ["MA-L", "Cisco Systems, Inc", "80 West\nTasman"],
      ["MA-L", 'JSC "MASSA-K"', "x"],
    ]);
  });

  it.each([
    ["a last row without a line break", "a,b\nc,", [["a", "b"], ["c", ""]]],
    ["a line break at the end", "a,b\r\n", [["a", "b"]]],
    ["an empty text", "", []],
  ])("%s", (_, text, rows) => {
    expect(parseCsv(text)).toEqual(rows);
  });
});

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
  it("maps lower-case prefixes of MA-L rows, the first of a repeated prefix winning", () => {
    const csv = [
      "Registry,Assignment,Organization Name,Organization Address",
      "MA-L,F4BD9E,\"Cisco Systems, Inc\",80 West Tasman Drive",
      "MA-L,080030,NETWORK RESEARCH CORPORATION,OXNARD",
      "MA-L,080030,CERN,GENEVE",
      "MA-M,F4BD9E0,Someone Else,",
      "MA-L,XYZ123,Broken Row,",
      "MA-L,00CB00,Private,",
    ].join("\n");
    expect(buildVendorTable(csv)).toEqual({
      f4bd9e: "Cisco Systems, Inc",
      "080030": "NETWORK RESEARCH CORPORATION",
      "00cb00": "Private",
    });
  });

  // Parsing the whole registry and transforming the generated module take seconds on a busy machine.
  it("is generated from the installed registry and reaches the interface through the build", { timeout: 60_000 }, async () => {
    const registry = readOuiRegistry();
    const entries = Object.entries(registry.table);
    expect(entries.length).toBeGreaterThan(30_000);
    expect(entries.every(([prefix, name]) => /^[0-9a-f]{6}$/.test(prefix) && name !== "" && Array.from(name).length <= 30)).toBe(true);
    expect(entries.some(([, name]) => name === "Private")).toBe(true);
    expect(registry.date).toMatch(/^\d{4}-\d{2}-\d{2}$/);

    const generated = await import("virtual:oui-vendors");
    expect(Object.keys(generated.default)).toHaveLength(entries.length);
    expect(generated.default.f4bd9e).toBe(registry.table.f4bd9e);
  });

  it("writes a module whose default export is the table", async () => {
    const source = vendorModuleSource({ abcdef: 'Quote " and \\ backslash' });
    const module = (await import(/* @vite-ignore */ `data:text/javascript,${encodeURIComponent(source)}`)) as {
      default: Record<string, string>;
    };
    expect(module.default).toEqual({ abcdef: 'Quote " and \\ backslash' });
  });
});
