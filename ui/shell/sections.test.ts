import { SECTION_IDS, type SectionId } from "../platform/storage";
import { groupedSections, sectionAtPosition, supportedSections, visibleSections } from "./sections";

const SIMPLE_H188A: SectionId[] = [
  "overview",
  "devices",
  "dsl",
  "speedtest",
  "dataUsage",
  "wifi",
  "parental",
  "admin",
  "system",
  "settings",
];

describe("offered sections", () => {
  it.each<{ name: string; supported: readonly SectionId[]; advanced: boolean; expected: readonly SectionId[] }>([
    { name: "every section in simple mode", supported: SECTION_IDS, advanced: false, expected: SIMPLE_H188A },
    { name: "every section in advanced mode", supported: SECTION_IDS, advanced: true, expected: SECTION_IDS },
    {
      name: "a small router in simple mode (data usage and settings always added)",
      supported: ["overview", "system", "admin", "settings"],
      advanced: false,
      expected: ["overview", "dataUsage", "admin", "system", "settings"],
    },
    {
      name: "a small router in advanced mode keeps to what it declares",
      supported: ["overview", "dmz", "lan"],
      advanced: true,
      expected: ["overview", "dataUsage", "lan", "dmz", "settings"],
    },
    { name: "an advanced-only declaration in simple mode", supported: ["dmz", "mac"], advanced: false, expected: ["dataUsage", "settings"] },
    { name: "nothing declared", supported: [], advanced: true, expected: ["dataUsage", "settings"] },
  ])("$name", ({ supported, advanced, expected }) => {
    expect(visibleSections(supported, advanced)).toEqual(expected);
  });

  it("answers in navigation order whatever order the router declares", () => {
    expect(visibleSections(["system", "wifi", "overview"], false)).toEqual(["overview", "dataUsage", "wifi", "system", "settings"]);
  });
});

describe("the router's declared sections", () => {
  it.each([
    ["missing (still loading or failed)", undefined, [...SECTION_IDS]],
    ["not a list", "overview", [...SECTION_IDS]],
    ["with names this console does not know", ["overview", "telnet", 7, "wifi"], ["overview", "wifi"]],
    ["empty", [], []],
  ])("%s", (_name, declared, expected) => {
    expect(supportedSections(declared)).toEqual(expected);
  });
});

describe("numbered positions", () => {
  it.each([
    [1, "overview"],
    [7, "wlanAdvanced"],
    [9, "lan"],
    [24, "settings"],
    [0, undefined],
    [25, undefined],
    [1.5, undefined],
  ])("position %s is %s", (position, id) => {
    expect(sectionAtPosition(position)).toBe(id);
  });
});

describe("sidebar groups", () => {
  it("keeps group order, list order inside a group, and drops empty groups", () => {
    expect(groupedSections(visibleSections(["overview", "system", "admin", "settings"], false))).toEqual([
      { group: "status", sections: ["overview", "dataUsage"] },
      { group: "security", sections: ["admin"] },
      { group: "system", sections: ["system", "settings"] },
    ]);
  });

  it("files the auto-logout time under System and the reservations under Network", () => {
    const groups = groupedSections([...SECTION_IDS]);
    expect(groups.find((g) => g.group === "system")?.sections).toEqual(["idleTimeout", "firmware", "sntp", "diag", "system", "settings"]);
    expect(groups.find((g) => g.group === "network")?.sections).toEqual(["lan", "dns", "upnp", "ipv6", "bindings"]);
  });
});
