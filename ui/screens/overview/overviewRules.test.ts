import type { ConnectedDevice, WifiNetwork } from "../../platform/router";
import { deviceName } from "../../platform/devices";
import { startTestLanguage } from "../../platform/kit/testing";
import {
  connectionTag,
  figure,
  greeting,
  latestUpdate,
  lineStatusText,
  overviewDeviceIcon,
  profileLabel,
  recentEntries,
  securityStrong,
  wifiRadiosHint,
  wifiRadiosValue,
} from "./overviewRules";

beforeEach(() => startTestLanguage("en"));

function device(overrides: Partial<ConnectedDevice> = {}): ConnectedDevice {
  return { mac: "00:1A:2B:00:00:01", ip: "192.0.2.10", connectionType: "wifi", isOnline: true, ...overrides };
}

function net(overrides: Partial<WifiNetwork> = {}): WifiNetwork {
  return { ssid: "Home", password: "pw", band: "ghz24", enabled: true, security: "wpa2", ...overrides };
}

describe("greeting", () => {
  it.each([
    [9, null, "Good morning."],
    [11, "admin", "Good morning."],
    [11, "Admin", "Good morning."],
    [0, "ADMIN", "Good morning."],
    [12, null, "Good evening."],
    [23, "", "Good evening."],
    [8, "sara", "Good morning, sara."],
    [12, "sara", "Good evening, sara."],
  ])("at %i h for %j says %j", (hour, user, text) => {
    expect(greeting(hour, user)).toBe(text);
  });
});

describe("device names", () => {
  // The names without an alias are the devices screen's display names (tested with its rules).
  it.each([
    ["the alias first", device({ friendlyName: "TV", hostname: "host" }), "Living room", "Acme", "Living room"],
    ["a blank alias counts as none", device({ friendlyName: "  ", hostname: "host" }), " ", null, "host"],
    ["a blank vendor counts as none", device(), null, " ", "Device · 00:1a:2b"],
    ["an unknown device as on the devices screen", device(), null, null, "Device · 00:1a:2b"],
  ])("%s", (_rule, dev, alias, vendor, name) => {
    expect(deviceName(dev, alias, vendor)).toBe(name);
  });
});

describe("the profile fact's label", () => {
  it.each([
    ["198.51.100.7", "IP"],
    ["2001:db8::1", "IP"],
    ["17a", "Profile"],
    ["VDSL2 17a", "Profile"],
  ])("%s is shown as %s", (profile, label) => {
    expect(profileLabel(profile)).toBe(label);
  });
});

describe("device icons", () => {
  it.each([
    [{ friendlyName: "Sara's iPhone" }, "phone"],
    [{ hostname: "android-1234" }, "phone"],
    [{ hostname: "ThinkPad-X1" }, "laptop"],
    [{ friendlyName: "Samsung TV" }, "tv"],
    [{ hostname: "HP-LaserJet" }, "printer"],
    [{ hostname: "PS5" }, "console"],
    // The friendly name wins over the host name, and the first pattern over later ones.
    [{ friendlyName: "Galaxy Tab", hostname: "printer" }, "phone"],
    [{ connectionType: "ethernet" as const }, "ethernet"],
    [{ connectionType: "wifi" as const, hostname: "nas" }, "wifi"],
    [{ connectionType: "unknown" as const }, "generic"],
  ])("%j is %s", (overrides, kind) => {
    expect(overviewDeviceIcon(device(overrides))).toBe(kind);
  });

  it.each([
    ["ethernet", "ETH"],
    ["wifi", "WIFI"],
    ["unknown", "—"],
  ] as const)("a %s device is tagged %s", (connectionType, tag) => {
    expect(connectionTag(device({ connectionType }))).toBe(tag);
  });
});

describe("figures", () => {
  it("counts enabled radios and lists the AP numbers of networks that have one", () => {
    const list = [net({ apInstId: "DEV.WIFI.AP1" }), net({ enabled: false, apInstId: "dev.wifi.ap5" }), net()];
    expect(wifiRadiosValue(list)).toBe("2 / 3");
    expect(wifiRadiosHint(list)).toBe("SSIDs 1 · 5");
    expect(wifiRadiosValue([])).toBe("0 / 0");
    expect(wifiRadiosHint([])).toBeNull();
    expect(wifiRadiosHint([net()])).toBeNull();
  });

  it.each([
    ["wpa2", true],
    ["wpa3", true],
    ["mixed", true],
    ["wpa", true],
    ["open", false],
    ["wep", false],
  ] as const)("security %s is strong: %s", (security, strong) => {
    expect(securityStrong(net({ security }))).toBe(strong);
  });

  it("has no security without a primary network", () => {
    expect(securityStrong(undefined)).toBe(false);
  });

  it.each([
    [undefined, "—"],
    [40, "40"],
    [93.72, "93.7"],
    [Number.NaN, "—"],
  ])("writes %s as %s", (value, text) => {
    expect(figure(value)).toBe(text);
  });

  it("names the line state", () => {
    expect(lineStatusText({ lineStatus: "Up" })).toBe("Connected · DSL Up");
    expect(lineStatusText({ lineStatus: "Down" })).toBe("Down");
    expect(lineStatusText({})).toBe("Unknown");
    expect(lineStatusText(undefined)).toBe("Unknown");
  });

  it("takes the newest update time", () => {
    expect(latestUpdate(5, undefined, 9, 0)).toBe(9);
    expect(latestUpdate(undefined, 0)).toBe(0);
  });
});

describe("recent activity", () => {
  it("shows the last five entries, newest first", () => {
    const log = Array.from({ length: 8 }, (_, i) => ({ ts: i + 1, action: `a${i + 1}` }));
    expect(recentEntries(log).map((e) => e.action)).toEqual(["a8", "a7", "a6", "a5", "a4"]);
    expect(recentEntries(log.slice(0, 2)).map((e) => e.action)).toEqual(["a2", "a1"]);
  });
});
