// The device rules other screens rely on: MAC helpers, names, kinds, listing, search, ages, menu
// placement.

import { startTestLanguage } from "../../platform/kit/testing";
import type { ConnectedDevice } from "../../platform/router";
import { placeMenu } from "../../platform/kit";
import { chipCounts, isListed, lastSeenAge, searchKeeps } from "./deviceList";
import { deviceDisplayName, deviceKind, isLocallyAdministered, normaliseMac, prefixLabel, type DeviceDescription } from "../../platform/devices";

beforeEach(() => startTestLanguage("en"));

function device(overrides: Partial<ConnectedDevice> = {}): ConnectedDevice {
  return { mac: "3C:22:FB:00:00:01", ip: "192.168.1.20", connectionType: "wifi", isOnline: true, ...overrides };
}

describe("MAC helpers", () => {
  it.each([
    ["AA-BB-CC-00-11-22", "aabbcc001122", "aa:bb:cc", true],
    ["da:a1:19:00:00:01", "daa119000001", "da:a1:19", true],
    ["00:1A:2B:33:44:55", "001a2b334455", "00:1a:2b", false],
    ["001a.2b33.4455", "001a2b334455", "00:1a:2b", false],
    ["3C:22", "3c22", "3c22", false],
    ["02", "02", "02", true],
    ["x", "", "", false],
  ])("%s", (mac, normalised, prefix, local) => {
    expect(normaliseMac(mac)).toBe(normalised);
    expect(prefixLabel(mac)).toBe(prefix);
    expect(isLocallyAdministered(mac)).toBe(local);
  });
});

describe("display name", () => {
  it.each([
    ["the router's friendly name first", device({ friendlyName: "Living room", hostname: "tv-01" }), "Samsung", "Living room"],
    ["the host name next", device({ hostname: "pixel-7" }), "Google", "pixel-7"],
    ["an empty name counts as absent", device({ friendlyName: "", hostname: "  " }), "Apple, Inc.", "Apple, Inc. device"],
    ["the vendor before the private test", device({ mac: "DA:A1:19:00:00:01" }), "Someone", "Someone device"],
    ["a locally administered address is a private device", device({ mac: "DA:A1:19:00:00:01" }), null, "Private device"],
    ["an unknown prefix shows the prefix", device({ mac: "00:1A:2B:33:44:55" }), null, "Device · 00:1a:2b"],
  ])("%s", (_, d, vendor, name) => {
    expect(deviceDisplayName(d, vendor)).toBe(name);
  });

  it("follows the language", () => {
    startTestLanguage("ar");
    expect(deviceDisplayName(device({ mac: "00:1A:2B:33:44:55" }), null)).toBe("جهاز · 00:1a:2b");
  });
});

describe("device kind", () => {
  it.each([
    ["a TV by word", device({ hostname: "Samsung TV" }), null, "tv"],
    ["not a TV inside another word", device({ hostname: "tvheadend", connectionType: "ethernet" }), null, "ethernet"],
    ["a Samsung TV's serial host name", device({ hostname: "SEC1a2b3c4d5e6f" }), null, "tv"],
    ["a phone by vendor", device({}), "Xiaomi Communications Co Ltd", "phone"],
    ["a laptop", device({ hostname: "Johns-MacBook-Pro" }), null, "laptop"],
    ["a printer", device({ hostname: "HP LaserJet 400" }), null, "printer"],
    ["a console", device({ friendlyName: "PS5" }), null, "console"],
    ["a smart speaker is a generic device", device({ hostname: "Sonos-Kitchen" }), null, "generic"],
    ["TV wins over phone when both match", device({ hostname: "android-tv" }), null, "tv"],
    ["otherwise wired", device({ connectionType: "ethernet" }), null, "ethernet"],
    ["otherwise Wi-Fi", device({ connectionType: "wifi" }), null, "wifi"],
    ["otherwise generic", device({ connectionType: "unknown" }), null, "generic"],
  ])("%s", (_, d, vendor, kind) => {
    expect(deviceKind(d, deviceDisplayName(d, vendor), vendor)).toBe(kind);
  });
});

describe("listing", () => {
  it.each([
    ["192.168.1.2", true],
    ["0.0.0.0", false],
    ["0", false],
    ["", false],
    [" ", false],
  ])("address %j listed: %s", (ip, listed) => {
    expect(isListed(device({ ip }))).toBe(listed);
  });

  it("chip counts", () => {
    const devices = [
      device({ connectionType: "ethernet" }),
      device({ connectionType: "wifi", isOnline: false }),
      device({ connectionType: "unknown" }),
    ];
    expect(chipCounts(devices)).toEqual({ all: 3, online: 2, wired: 1, wifi: 1 });
  });
});

describe("search", () => {
  const wired: DeviceDescription = {
    device: device({ mac: "00:11:22:33:44:55", ip: "192.168.1.7", connectionType: "ethernet", hostname: "nas" }),
    displayName: "nas",
    vendor: "Synology Incorporated",
    alias: "Backup box",
    kind: "ethernet",
  };

  it.each([
    ["ETH", false],
    ["wired", false],
    ["  NAS ", true],
    ["synology", true],
    ["backup", true],
    ["1.7", true],
    ["33:44", true],
    ["", true],
  ])("%j matches: %s", (text, kept) => {
    expect(searchKeeps(wired, text)).toBe(kept);
  });
});

describe("last seen", () => {
  const now = 1_700_000_000_000;
  const secondsAgo = (s: number) => lastSeenAge(now / 1000 - s, now);
  it.each([
    [0, "0s"],
    [59, "59s"],
    [60, "1m"],
    [89, "1m"],
    [90, "2m"],
    [3_599, "1h"],
    [3 * 3600 + 20 * 60, "3h"],
    [86_399, "1d"],
    [5 * 86_400, "5d"],
    [-30, "0s"],
  ])("%i s ago reads %s", (seconds, text) => {
    expect(secondsAgo(seconds)).toBe(text);
  });
});

describe("menu placement", () => {
  const button = (top: number, right: number) => ({ top, bottom: top + 28, right });
  it.each([
    ["below the button with room", button(100, 900), 800, { left: 680, top: 132 }],
    ["above when less than 212 px remain below", button(600, 900), 800, { left: 680, bottom: 204 }],
    ["below with exactly 212 px below", button(560, 900), 800, { left: 680, top: 592 }],
    ["never nearer than 12 px to the left edge", button(100, 150), 800, { left: 12, top: 132 }],
  ])("%s", (_, rect, height, placement) => {
    expect(placeMenu(rect, height)).toEqual(placement);
  });

  it("takes another menu's width and height allowance", () => {
    expect(placeMenu(button(600, 900), 800, 200, 110)).toEqual({ left: 700, top: 632 });
  });
});
