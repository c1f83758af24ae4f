import { beforeEach, describe, expect, it } from "vitest";

import { resetStorage, storage } from "./backing";
import {
  applyConfigImport,
  buildConfigExport,
  configExportFileName,
  configExportText,
  importConfigText,
} from "./configExport";
import { readAudit } from "./audit";

beforeEach(() => resetStorage());

describe("export", () => {
  it("on a fresh installation holds null for every key and an empty audit, in file order", () => {
    const file = buildConfigExport(new Date(Date.UTC(2025, 0, 2, 3, 4, 5)));
    expect(configExportText(file)).toBe(
      [
        "{",
        '  "exportedAt": "2025-01-02T03:04:05.000Z",',
        '  "theme": null,',
        '  "lastHost": null,',
        '  "section": null,',
        '  "sidebarCollapsed": null,',
        '  "wifiView": null,',
        '  "audit": []',
        "}",
      ].join("\n"),
    );
    expect(configExportFileName(1735787045000)).toBe("brivane-config-1735787045000.json");
  });

  it("carries raw texts, including the collapsed groups as JSON text, and the audit log", () => {
    resetStorage({
      "brivane:theme": "dark",
      "brivane:last-host": "192.168.1.1",
      "brivane:sidebar-collapsed": '["Firewall"]',
      "brivane:device-aliases": '{"aa":"TV"}',
      "brivane:audit-log": '[{"ts":5,"action":"reboot"}]',
    });
    const file = buildConfigExport();
    expect(file).toMatchObject({
      theme: "dark",
      lastHost: "192.168.1.1",
      section: null,
      sidebarCollapsed: '["Firewall"]',
      audit: [{ ts: 5, action: "reboot" }],
    });
    expect(Object.keys(file)).not.toContain("aliases");
  });
});

describe("import", () => {
  it("writes string members, ignores other types and replaces the audit log as it is", () => {
    resetStorage({ "brivane:theme": "light", "brivane:wifi-view": "table", "brivane:audit-log": "[]" });
    const audit = Array.from({ length: 800 }, (_, i) => ({ ts: i, action: "mac.add" }));
    applyConfigImport({
      theme: 5,
      lastHost: "192.168.100.1",
      section: "dsl",
      sidebarCollapsed: '["Status"]',
      wifiView: null,
      audit,
      aliases: { aa: "x" },
    });
    expect(storage.getItem("brivane:theme")).toBe("light");
    expect(storage.getItem("brivane:wifi-view")).toBe("table");
    expect(storage.getItem("brivane:last-host")).toBe("192.168.100.1");
    expect(storage.getItem("brivane:section")).toBe("dsl");
    expect(storage.getItem("brivane:sidebar-collapsed")).toBe('["Status"]');
    expect(readAudit()).toHaveLength(800);
    expect(storage.getItem("brivane:device-aliases")).toBeNull();
  });

  it("leaves the audit log alone when the member is not an array", () => {
    resetStorage({ "brivane:audit-log": '[{"ts":1,"action":"reboot"}]' });
    applyConfigImport({ audit: "nope" });
    expect(readAudit()).toHaveLength(1);
  });

  it("round-trips an export", () => {
    resetStorage({ "brivane:theme": "dark", "brivane:audit-log": '[{"ts":1,"action":"reboot","target":"r"}]' });
    const text = configExportText(buildConfigExport());
    resetStorage();
    importConfigText(text);
    expect(storage.getItem("brivane:theme")).toBe("dark");
    expect(readAudit()).toEqual([{ ts: 1, action: "reboot", target: "r" }]);
    expect(storage.getItem("brivane:last-host")).toBeNull();
  });

  it.each([
    ["text that is not JSON", "{theme: dark", SyntaxError],
    ["JSON that is not an object", "5", Error],
    ["null", "null", Error],
  ])("fails for %s without touching anything", (_name, text, type) => {
    resetStorage({ "brivane:theme": "light" });
    expect(() => importConfigText(text)).toThrow(type);
    expect(storage.keys()).toEqual(["brivane:theme"]);
  });
});
