import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { aliasOf, readAliases, setAlias } from "./aliases";
import { appendAudit, readAudit } from "./audit";
import { resetStorage, storage } from "./backing";
import { addBlockedUrl, listBlockedUrls, removeBlockedUrl, saveBlockedUrls } from "./blockedUrls";
import { readDataPlan, readUsageStore } from "./dataUsage";
import { StoreEvents } from "./events";
import * as prefs from "./preferences";
import { DEFAULT_SHORTCUTS, readShortcuts, resetShortcuts, setShortcut } from "./shortcuts";
import { appendSpeedtestRun, readSpeedtestHistory } from "./speedtestHistory";
import { wipeLocalData } from "./wipe";

beforeEach(() => resetStorage());
afterEach(() => resetStorage());

function countEvents(name: string): { count: () => number; stop: () => void } {
  let count = 0;
  const listener = () => (count += 1);
  window.addEventListener(name, listener);
  return { count: () => count, stop: () => window.removeEventListener(name, listener) };
}

describe("reads fall back to defaults", () => {
  it.each([
    // Which language an unknown or missing choice leads to is the translator's start-up rule.
    ["unknown language", { "brivane:lang": "fr" }, prefs.readStoredLanguage, null],
    ["stored English", { "brivane:lang": "en" }, prefs.readStoredLanguage, "en"],
    ["unknown theme", { "brivane:theme": "5" }, prefs.readTheme, "system"],
    ["misspelled section", { "brivane:section": "overveiw" }, prefs.readSection, "overview"],
    ["known section", { "brivane:section": "dmz" }, prefs.readSection, "dmz"],
    ["unknown provider", { "brivane:isp": "etisalat-misr" }, prefs.readIsp, null],
    ["unknown wifi view", { "brivane:wifi-view": "list" }, prefs.readWifiView, "grid"],
    ["advanced mode stored as 0", { "brivane:advanced-mode": "0" }, prefs.readAdvancedMode, false],
    ["corrupt collapsed groups", { "brivane:sidebar-collapsed": "[\"Status\"" }, prefs.readSidebarCollapsed, []],
    ["collapsed groups with non-text", { "brivane:sidebar-collapsed": "[\"WiFi\",3]" }, prefs.readSidebarCollapsed, ["WiFi"]],
    ["corrupt adapter picks", { "brivane:adapter-pick": "{oops" }, prefs.readAdapterPicks, {}],
    ["corrupt aliases", { "brivane:device-aliases": "not json" }, readAliases, {}],
    ["aliases stored as an array", { "brivane:device-aliases": "[\"a\"]" }, readAliases, {}],
    ["corrupt audit log", { "brivane:audit-log": "{\"ts\":1" }, readAudit, []],
    ["audit log that is an object", { "brivane:audit-log": "{\"ts\":1}" }, readAudit, []],
    ["corrupt speed-test history", { "brivane:speedtest-history": "[" }, readSpeedtestHistory, []],
    ["corrupt shortcuts", { "brivane:shortcuts": "{" }, readShortcuts, DEFAULT_SHORTCUTS],
    ["blocked list with non-text", { "brivane:blocked-urls": "[\"a.com\",null,7]" }, listBlockedUrls, ["a.com"]],
    ["usage store without hours", { "zeph.dataUsage.desktop": "{\"last\":{\"rx\":1,\"tx\":2}}" }, readUsageStore, { last: null, hours: {} }],
    ["plan with a text quota", { "zeph.dataUsage.plan": "{\"quotaGb\":\"100\",\"resetDay\":1}" }, readDataPlan, null],
  ])("%s", (_name, stored: Record<string, string>, read: () => unknown, expected) => {
    resetStorage(stored);
    expect(read()).toEqual(expected);
  });

  it("merges stored chords over the defaults one by one", () => {
    resetStorage({ "brivane:shortcuts": JSON.stringify({ palette: { key: "p", meta: true, shift: true }, help: "?" }) });
    expect(readShortcuts()).toEqual({
      ...DEFAULT_SHORTCUTS,
      palette: { key: "p", meta: true, shift: true, alt: false },
    });
  });
});

describe("flags and remembered values", () => {
  it("stores advanced mode as 1 and removes the key when turned off", () => {
    prefs.saveAdvancedMode(true);
    expect(storage.getItem("brivane:advanced-mode")).toBe("1");
    prefs.saveAdvancedMode(false);
    expect(storage.keys()).toEqual([]);
  });

  it("forgets an adapter pick when given none", () => {
    prefs.rememberPick("192.168.1.1", "zte-h188a-v6");
    prefs.rememberPick("192.168.8.1", "huawei-b535");
    prefs.rememberPick("192.168.1.1", null);
    expect(prefs.recallPick("192.168.1.1")).toBeNull();
    expect(prefs.readAdapterPicks()).toEqual({ "192.168.8.1": "huawei-b535" });
  });

  it("keeps one explainer and one device type per key", () => {
    prefs.dismissExplainer("dns");
    prefs.saveDeviceType("192.168.1.1", "H188A");
    expect(prefs.isExplainerDismissed("dns")).toBe(true);
    expect(prefs.isExplainerDismissed("lan")).toBe(false);
    expect(storage.getItem("brivane:explainer-dismissed:dns")).toBe("1");
    expect(prefs.readDeviceType("192.168.1.1")).toBe("H188A");
    expect(prefs.readDeviceType("192.168.1.254")).toBeNull();
  });
});

describe("device aliases", () => {
  it("a 501st alias drops the oldest entry, not the new one", () => {
    const full: Record<string, string> = {};
    for (let i = 0; i < 500; i += 1) full[`aa:bb:cc:00:${String(Math.floor(i / 256)).padStart(2, "0")}:${(i % 256).toString(16).padStart(2, "0")}`] = `device ${i}`;
    resetStorage({ "brivane:device-aliases": JSON.stringify(full) });
    const [oldest, second] = Object.keys(full);
    setAlias("  AA:BB:CC:DD:EE:FF ", "  Laptop ");
    const aliases = readAliases();
    expect(Object.keys(aliases)).toHaveLength(500);
    expect(aliases[oldest!]).toBeUndefined();
    expect(aliases[second!]).toBe("device 1");
    expect(aliasOf("aa:bb:cc:dd:ee:ff")).toBe("Laptop");
  });

  it("an empty alias deletes the entry, and every save raises aliases:changed", () => {
    const events = countEvents(StoreEvents.aliasesChanged);
    setAlias("aa-bb-cc-dd-ee-ff", "TV");
    setAlias("AA-BB-CC-DD-EE-FF", "   ");
    expect(readAliases()).toEqual({});
    expect(events.count()).toBe(2);
    events.stop();
  });
});

describe("blocked domains", () => {
  it("keeps at most 26 trimmed unique domains and raises blocked-urls:changed", () => {
    const events = countEvents(StoreEvents.blockedUrlsChanged);
    const many = Array.from({ length: 30 }, (_, i) => ` site${i}.com `);
    saveBlockedUrls(["", " site0.com", ...many]);
    const list = listBlockedUrls();
    expect(list).toHaveLength(26);
    expect(list[0]).toBe("site0.com");
    expect(list[25]).toBe("site25.com");
    expect(events.count()).toBe(1);
    events.stop();
  });

  it("adds lower-cased domains once and removes them", () => {
    addBlockedUrl("  Example.COM ");
    addBlockedUrl("example.com");
    addBlockedUrl("   ");
    expect(listBlockedUrls()).toEqual(["example.com"]);
    removeBlockedUrl(" EXAMPLE.com");
    expect(listBlockedUrls()).toEqual([]);
  });
});

describe("capped lists", () => {
  it("the 501st audit entry drops the first and every entry gets a time stamp", () => {
    for (let i = 0; i < 500; i += 1) appendAudit({ action: "mac.add", target: `m${i}` }, 1000 + i);
    appendAudit({ action: "admin.password.change" }, 9999);
    const log = readAudit();
    expect(log).toHaveLength(500);
    expect(log[0]).toEqual({ action: "mac.add", target: "m1", ts: 1001 });
    expect(log[499]).toEqual({ action: "admin.password.change", ts: 9999 });
  });

  it("an oversized imported log is trimmed to the cap at the next append", () => {
    const imported = Array.from({ length: 800 }, (_, i) => ({ ts: i, action: "reboot" }));
    resetStorage({ "brivane:audit-log": JSON.stringify(imported) });
    expect(readAudit()).toHaveLength(800);
    appendAudit({ action: "mac.remove", target: "aa" }, 5000);
    const log = readAudit();
    expect(log).toHaveLength(500);
    expect(log[0]?.ts).toBe(301);
  });

  it("appending to an unreadable list starts a new one", () => {
    resetStorage({ "brivane:speedtest-history": "{broken" });
    appendSpeedtestRun({ downMbps: 50, upMbps: 10, pingMs: 12, jitterMs: null, durationSec: 30 }, 77);
    expect(readSpeedtestHistory()).toEqual([{ downMbps: 50, upMbps: 10, pingMs: 12, jitterMs: null, durationSec: 30, ts: 77 }]);
  });

  it("keeps the newest 50 speed-test runs", () => {
    for (let i = 0; i < 55; i += 1) appendSpeedtestRun({ downMbps: i, upMbps: 1, pingMs: 1, jitterMs: 1, durationSec: 30 }, i);
    const history = readSpeedtestHistory();
    expect(history).toHaveLength(50);
    expect(history[0]?.downMbps).toBe(5);
  });
});

describe("shortcuts", () => {
  it("raise shortcuts:changed on every change and reset to the four defaults", () => {
    const events = countEvents(StoreEvents.shortcutsChanged);
    setShortcut("palette", { key: "p", meta: true, shift: true, alt: false });
    expect(readShortcuts().palette).toEqual({ key: "p", meta: true, shift: true, alt: false });
    expect(readShortcuts().help).toEqual(DEFAULT_SHORTCUTS.help);
    resetShortcuts();
    expect(readShortcuts()).toEqual(DEFAULT_SHORTCUTS);
    expect(storage.getItem("brivane:shortcuts")).toBeNull();
    expect(events.count()).toBe(2);
    events.stop();
  });
});

describe("wipe", () => {
  it("removes brivane: keys only", () => {
    resetStorage({
      "brivane:lang": "ar",
      "brivane:audit-log": "[]",
      "brivane:device-type:192.168.1.1": "H188A",
      "zeph.dataUsage.desktop": "{\"last\":null,\"hours\":{}}",
      "zeph.dataUsage.plan": "{\"quotaGb\":100,\"resetDay\":1}",
      "quorvel:other": "x",
    });
    const removed = vi.fn();
    const removeItem = storage.removeItem.bind(storage);
    vi.spyOn(storage, "removeItem").mockImplementation((key) => {
      removed(key);
      removeItem(key);
    });
    wipeLocalData();
    expect(storage.keys().sort()).toEqual(["quorvel:other", "zeph.dataUsage.desktop", "zeph.dataUsage.plan"]);
    expect(removed).toHaveBeenCalledTimes(3);
    vi.restoreAllMocks();
  });
});
