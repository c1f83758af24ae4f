import type { WifiNetwork } from "../router";
import { draftDiffers } from "./radioRules";
import {
  apNumber,
  bandTiles,
  canChangePassword,
  canRename,
  enableTarget,
  filterCounts,
  maskedSecret,
  passwordsMismatch,
  primaryNetwork,
} from "./wifiRules";
import { countdownText, secondsLeft, sessionRunning } from "./wpsRules";

function net(band: WifiNetwork["band"], enabled: boolean, ssid = `${band}-${enabled}`, apInstId?: string): WifiNetwork {
  return { ssid, password: "pw", band, enabled, security: "wpa2", ...(apInstId ? { apInstId } : {}) };
}

describe("primary network", () => {
  it.each([
    { name: "the first enabled 2.4 GHz one", list: [net("ghz5", true, "a"), net("ghz24", false, "b"), net("ghz24", true, "c")], want: "c" },
    { name: "else the first enabled one", list: [net("ghz24", false, "a"), net("ghz5", true, "b")], want: "b" },
    { name: "else the first one", list: [net("ghz5", false, "a"), net("ghz24", false, "b")], want: "a" },
  ])("is $name", ({ list, want }) => {
    expect(primaryNetwork(list)?.ssid).toBe(want);
  });

  it("is none without networks", () => {
    expect(primaryNetwork([])).toBeUndefined();
  });
});

describe("AP numbers", () => {
  it.each([
    ["DEV.WIFI.AP1", "1"],
    ["dev.wifi.ap12", "12"],
    ["InternetGatewayDevice.LANDevice.1.WLANConfiguration.5", "?"],
    [undefined, "?"],
    ["AP", "?"],
  ])("%s gives %s", (id, want) => {
    expect(apNumber(id)).toBe(want);
  });
});

describe("masked secrets", () => {
  it.each([
    ["abc", 8],
    ["", 8],
    ["a".repeat(20), 20],
  ])("%j shows %i dots", (secret, dots) => {
    expect(maskedSecret(secret)).toBe("•".repeat(dots));
  });
});

describe("band tiles and chips", () => {
  it("shows only the bands that have networks, 2.4 GHz first, on while any network is enabled", () => {
    expect(bandTiles([net("ghz5", false, "x", "DEV.WIFI.AP5"), net("ghz5", true, "y", "DEV.WIFI.AP6")])).toEqual([
      { band: "ghz5", on: true, apNumbers: ["5", "6"] },
    ]);
    expect(bandTiles([net("ghz5", true), net("ghz24", false, "z", "DEV.WIFI.AP1")]).map((t) => [t.band, t.on])).toEqual([
      ["ghz24", false],
      ["ghz5", true],
    ]);
  });

  it("counts every chip over the whole list", () => {
    expect(filterCounts([net("ghz24", true), net("ghz24", false), net("ghz5", true)])).toEqual({
      all: 3,
      ghz24: 2,
      ghz5: 1,
      enabled: 2,
    });
  });
});

describe("what the enable switch sends", () => {
  it("is the apInstId when there is one", () => {
    expect(enableTarget(net("ghz5", true, "x", "DEV.WIFI.AP5"), "grid", 3)).toBe("DEV.WIFI.AP5");
    expect(enableTarget(net("ghz5", true, "x", "DEV.WIFI.AP5"), "table", 3)).toBe("DEV.WIFI.AP5");
  });

  it("is band-position from the grid and empty from the table without one", () => {
    expect(enableTarget(net("ghz5", true), "grid", 2)).toBe("ghz5-2");
    expect(enableTarget(net("ghz24", true), "table", 2)).toBe("");
  });
});

describe("dialog rules", () => {
  it.each([
    ["", "Home", false],
    ["   ", "Home", false],
    ["Home", "Home", false],
    ["Home ", "Home", true],
    ["Office", "Home", true],
    ["x".repeat(32), "Home", true],
    ["x".repeat(33), "Home", false],
  ])("renaming %j from %j allowed: %s", (input, current, allowed) => {
    expect(canRename(input, current)).toBe(allowed);
  });

  it.each([
    ["1234567", false],
    ["12345678", true],
    ["x".repeat(63), true],
    ["x".repeat(64), false],
  ])("a password of %j may be submitted: %s", (password, allowed) => {
    expect(canChangePassword(password, password)).toBe(allowed);
  });

  it("needs a confirmation equal to the password", () => {
    expect(canChangePassword("12345678", "")).toBe(false);
    expect(canChangePassword("12345678", "12345679")).toBe(false);
  });

  it("reports a mismatch only while both fields are filled and differ", () => {
    expect(passwordsMismatch("abc", "")).toBe(false);
    expect(passwordsMismatch("", "abc")).toBe(false);
    expect(passwordsMismatch("abc", "abd")).toBe(true);
    expect(passwordsMismatch("abc", "abc")).toBe(false);
  });
});

describe("radio draft", () => {
  const read = { channel24: 6, channel5: 0, bandSteering: false };

  it("differs only when a channel, width or steering changes; a missing width equals empty", () => {
    expect(draftDiffers(null, read)).toBe(false);
    expect(draftDiffers({ ...read }, read)).toBe(false);
    expect(draftDiffers({ ...read, bandwidth24: "" }, read)).toBe(false);
    expect(draftDiffers({ ...read, bandwidth24: "20MHz" }, read)).toBe(true);
    expect(draftDiffers({ ...read, channel5: 36 }, read)).toBe(true);
    expect(draftDiffers({ ...read, bandSteering: true }, read)).toBe(true);
  });
});

describe("push-button countdown", () => {
  it("counts 120 s down from the start and stops at zero", () => {
    expect(secondsLeft(null, 5_000)).toBe(0);
    expect(secondsLeft(1_000, 1_000)).toBe(120);
    expect(secondsLeft(1_000, 1_999)).toBe(120);
    expect(secondsLeft(1_000, 2_000)).toBe(119);
    expect(secondsLeft(1_000, 200_000)).toBe(0);
  });

  it.each([
    [120, "02 : 00"],
    [61, "01 : 01"],
    [9, "00 : 09"],
    [0, "00 : 00"],
  ])("%i s reads %s", (seconds, text) => {
    expect(countdownText(seconds)).toBe(text);
  });

  it("runs while counting or while the router reports an open window", () => {
    expect(sessionRunning(5, { lastSession: "idle" })).toBe(true);
    expect(sessionRunning(0, { lastSession: "configuring" })).toBe(true);
    expect(sessionRunning(0, { lastSession: "sessionTimeout" })).toBe(true);
    expect(sessionRunning(0, { lastSession: "success" })).toBe(false);
    expect(sessionRunning(0, undefined)).toBe(false);
  });
});
