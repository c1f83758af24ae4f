import { t } from "../../platform/i18n";
import { startTestLanguage } from "../../platform/kit/testing";
import type { ConnectedDevice } from "../../platform/router";
import { listBlockedUrls, resetStorage } from "../../platform/storage";
import { DEFAULT_DOH_BLOCKS, blockRuleName, domainToAdd, pickerName, toggleSelection } from "./forceDnsRules";

const device = (overrides: Partial<ConnectedDevice> = {}): ConnectedDevice => ({
  mac: "00:1a:2b:33:44:55",
  ip: "192.168.1.30",
  connectionType: "wifi",
  isOnline: true,
  ...overrides,
});

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
});

describe("the built-in block list", () => {
  it("has 13 host names, then the 10 resolver addresses in order", () => {
    expect(DEFAULT_DOH_BLOCKS).toHaveLength(23);
    expect(new Set(DEFAULT_DOH_BLOCKS).size).toBe(23);
    expect(DEFAULT_DOH_BLOCKS.slice(0, 13).every((entry) => /[a-z]/.test(entry))).toBe(true);
    expect(DEFAULT_DOH_BLOCKS.slice(13)).toEqual([
      "1.1.1.1",
      "1.0.0.1",
      "8.8.8.8",
      "8.8.4.4",
      "9.9.9.9",
      "149.112.112.112",
      "94.140.14.14",
      "94.140.15.15",
      "208.67.222.222",
      "208.67.220.220",
    ]);
  });
});

describe("a device's rule name", () => {
  it.each([
    ["alias first", device({ friendlyName: "Router name", hostname: "host" }), "Kids tablet", "Block · Kids tablet"],
    ["router name", device({ friendlyName: "Router name", hostname: "host" }), null, "Block · Router name"],
    ["host name", device({ hostname: "host" }), "  ", "Block · host"],
    ["blank names fall through to the MAC", device({ friendlyName: " ", hostname: "" }), null, "Block 00:1a:2b:33:44:55"],
    ["a 40-character alias is cut to 31 characters", device(), "A".repeat(40), `Block · ${"A".repeat(23)}`],
    // A character outside the basic plane counts as one and is never cut in half.
    ["an emoji is one character", device(), `${"B".repeat(22)}😀xyz`, `Block · ${"B".repeat(22)}😀`],
  ])("%s", (_case, subject, alias, name) => {
    expect(blockRuleName(subject, alias)).toBe(name);
    expect(Array.from(blockRuleName(subject, alias)).length).toBeLessThanOrEqual(31);
  });
});

describe("a device's name in the dialog", () => {
  it.each([
    ["alias", device({ hostname: "host" }), "Mine", "Apple, Inc.", "Mine"],
    ["router name over host name", device({ friendlyName: "Living room TV", hostname: "tv" }), null, null, "Living room TV"],
    ["vendor", device({ mac: "F0:18:9E:00:00:01" }), null, "Apple, Inc.", "Apple, Inc. device"],
    ["randomised address", device({ mac: "DA:A1:19:00:00:01" }), null, null, "Private device"],
    ["nothing known", device(), null, null, "(unnamed device)"],
  ])("%s", (_case, subject, alias, vendor, name) => {
    expect(pickerName(subject, alias, vendor, t)).toBe(name);
  });
});

describe("adding a domain", () => {
  const full = Array.from({ length: 26 }, (_, i) => `site${i}.com`);
  it.each([
    [[], "  Ads.Example.COM ", { kind: "added", domain: "ads.example.com" }],
    [["ads.example.com"], "ADS.example.com ", { kind: "listed" }],
    [[], "   ", { kind: "empty" }],
    [full.slice(0, 25), "last.com", { kind: "added", domain: "last.com" }],
    [full, "one-more.com", { kind: "full" }],
    // A domain already listed only clears the input, even with the list full.
    [full, "SITE3.com", { kind: "listed" }],
  ])("%j + %j", (list, text, outcome) => {
    expect(domainToAdd(list, text)).toEqual(outcome);
  });
});

describe("the stored list as the dialog reads it", () => {
  it.each([
    ["nothing stored", undefined, []],
    ["not JSON", "[\"a.com\"", []],
    ["an object", "{\"0\":\"a.com\"}", []],
    ["a bare string", "\"a.com\"", []],
    ["null", "null", []],
    ["non-text entries dropped", "[\"a.com\",null,7,{\"b\":1},[\"c.com\"],\"d.com\"]", ["a.com", "d.com"]],
    ["more than 26 kept to the first 26", JSON.stringify(Array.from({ length: 30 }, (_, i) => `s${i}.com`)), Array.from({ length: 26 }, (_, i) => `s${i}.com`)],
  ])("%s", (_case, stored, list) => {
    resetStorage(stored === undefined ? {} : { "brivane:blocked-urls": stored });
    expect(listBlockedUrls()).toEqual(list);
  });
});

describe("picking devices", () => {
  it("a device picked again goes last, so rules are written in picking order", () => {
    expect(toggleSelection(["a", "b", "c"], "a")).toEqual(["b", "c"]);
    expect(toggleSelection(["b", "c"], "a")).toEqual(["b", "c", "a"]);
  });
});
