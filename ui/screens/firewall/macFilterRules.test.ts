import type { FilterBand, MacFilterPolicy, MacFilterState } from "../../platform/router";
import { dormantBands, effectivePolicy, isMacAddress, macFigures, newEntry, searchKeepsEntry, verdictOf } from "./macFilterRules";

const state = (policy24: MacFilterPolicy, policy5: MacFilterPolicy, bands: FilterBand[] = []): MacFilterState => ({
  policy24,
  policy5,
  policy: policy24,
  devices: bands.map((band, index) => ({ mac: `aa:bb:cc:dd:ee:0${index}`, band })),
});

describe("an entry's verdict", () => {
  it.each([
    { band: "ghz24", policy24: "allow", policy5: "deny", verdict: "allowed" },
    { band: "ghz5", policy24: "allow", policy5: "deny", verdict: "blocked" },
    { band: "ghz24", policy24: "off", policy5: "deny", verdict: "idle" },
    { band: "both", policy24: "allow", policy5: "deny", verdict: "blocked" },
    { band: "both", policy24: "deny", policy5: "allow", verdict: "blocked" },
    { band: "both", policy24: "off", policy5: "allow", verdict: "allowed" },
    { band: "both", policy24: "allow", policy5: "off", verdict: "allowed" },
    { band: "both", policy24: "off", policy5: "off", verdict: "idle" },
  ] as const)("$band under $policy24 / $policy5 is $verdict", ({ band, policy24, policy5, verdict }) => {
    expect(verdictOf(effectivePolicy({ band }, state(policy24, policy5)))).toBe(verdict);
  });
});

describe("the MAC figures", () => {
  it("counts entries on both bands for each band", () => {
    expect(macFigures(state("deny", "deny", ["ghz24", "ghz5", "both"]))).toEqual({ total: 3, count24: 2, count5: 2, active: 4 });
  });

  it("counts nothing as active on bands whose policy is off", () => {
    expect(macFigures(state("off", "off", ["ghz24", "ghz5", "both", "both"])).active).toBe(0);
    expect(macFigures(state("allow", "off", ["ghz24", "ghz5", "both"])).active).toBe(2);
  });
});

describe("the add dialog's rules", () => {
  it.each([
    { text: "aa:bb:cc:dd:ee:ff", ok: true },
    { text: "AA-BB-CC-DD-EE-FF", ok: true },
    { text: "  aa:bb:cc:dd:ee:ff  ", ok: true },
    { text: "aa:bb:cc:dd:ee", ok: false },
    { text: "aa:bb:cc:dd:ee:ff:00", ok: false },
    { text: "aabbccddeeff", ok: false },
    { text: "gg:bb:cc:dd:ee:ff", ok: false },
    { text: "a:bb:cc:dd:ee:fff", ok: false },
  ])("$text is a MAC: $ok", ({ text, ok }) => {
    expect(isMacAddress(text)).toBe(ok);
  });

  it.each([
    { band: "both", policy24: "off", policy5: "off", dormant: ["ghz24", "ghz5"] },
    { band: "both", policy24: "allow", policy5: "off", dormant: ["ghz5"] },
    { band: "ghz5", policy24: "off", policy5: "deny", dormant: [] },
    { band: "ghz24", policy24: "off", policy5: "deny", dormant: ["ghz24"] },
  ] as const)("an entry on $band under $policy24 / $policy5 would sleep on $dormant", ({ band, policy24, policy5, dormant }) => {
    expect(dormantBands(band, state(policy24, policy5))).toEqual(dormant);
  });

  it("sends the MAC trimmed and lower-cased and the alias only when there is one", () => {
    expect(newEntry(" AA:BB:CC:DD:EE:FF ", "both", "  ")).toEqual({ mac: "aa:bb:cc:dd:ee:ff", band: "both" });
    expect(newEntry("aa-bb-cc-dd-ee-ff", "ghz24", " Kid's iPad ")).toEqual({ mac: "aa-bb-cc-dd-ee-ff", band: "ghz24", alias: "Kid's iPad" });
  });

  it("searches alias, MAC and vendor", () => {
    const entry = { mac: "F0:18:9E:00:00:01", band: "both" as const, alias: "Tablet" };
    expect(searchKeepsEntry(entry, "Apple, Inc.", "apple")).toBe(true);
    expect(searchKeepsEntry(entry, null, "f0:18")).toBe(true);
    expect(searchKeepsEntry(entry, null, "TABL")).toBe(true);
    expect(searchKeepsEntry(entry, null, "phone")).toBe(false);
  });
});
