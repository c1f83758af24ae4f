import type { DslInfo } from "../../platform/router";
import { attenuationTile, crcTile, kbpsText, lineState, powerTile, retrainsTile, snrMarkerPercent, snrVerdict } from "./dslRules";

describe("the SNR verdict", () => {
  it.each([
    [undefined, null],
    [Number.NaN, null],
    [-2, "poor"],
    [5.9, "poor"],
    [6, "marginal"],
    [11.9, "marginal"],
    [12, "good"],
    [20.9, "good"],
    [21, "excellent"],
    [35, "excellent"],
  ])("%s dB is %s", (margin, verdict) => {
    expect(snrVerdict(margin)).toBe(verdict);
  });

  it("places the marker on the 0–30 dB scale, clamped", () => {
    expect([-3, 0, 15, 30, 35].map(snrMarkerPercent)).toEqual([0, 0, 50, 100, 100]);
  });
});

describe("the line state", () => {
  it.each<[string, DslInfo, ReturnType<typeof lineState>]>([
    ["up in capitals, good margin", { lineStatus: "UP", snrMargin: 14 }, { key: "dsl_status_up_showtime", tone: "normal" }],
    ["up without a margin", { lineStatus: "Up" }, { key: "dsl_status_up_showtime", tone: "normal" }],
    ["up, marginal", { lineStatus: "up", snrMargin: 8.7 }, { key: "dsl_status_marginal", tone: "warning" }],
    ["up, poor", { lineStatus: "Up", snrMargin: 3 }, { key: "dsl_status_poor", tone: "bad" }],
    ["down with a fine margin", { lineStatus: "Down", snrMargin: 25 }, { key: null, text: "Down", tone: "bad" }],
    ["no status", {}, { key: "unknown", tone: "bad" }],
  ])("%s", (_name, dsl, state) => {
    expect(lineState(dsl)).toStrictEqual(state);
  });
});

describe("the health tiles", () => {
  it.each<[string, DslInfo, Partial<ReturnType<typeof retrainsTile>>]>([
    ["no retrains given", {}, { value: 0, tone: "normal", sub: "dsl_retrains_clean" }],
    ["one retrain", { linkRetrains: 1 }, { value: 1, tone: "warning", sub: "dsl_retrains_drops" }],
    ["two retrains", { linkRetrains: 2 }, { value: 2, tone: "warning", sub: "dsl_retrains_drops" }],
    ["three retrains", { linkRetrains: 3 }, { value: 3, tone: "bad" }],
  ])("retrains: %s", (_name, dsl, tile) => {
    expect(retrainsTile(dsl)).toMatchObject(tile);
  });

  it.each<[DslInfo, number, string, string]>([
    [{ crcErrorsDown: 12, crcErrorsUp: 3 }, 15, "normal", "dsl_crc_normal"],
    [{ crcErrorsDown: 99 }, 99, "normal", "dsl_crc_normal"],
    [{ crcErrorsUp: 100 }, 100, "warning", "dsl_crc_moderate"],
    [{ crcErrorsDown: 500, crcErrorsUp: 499 }, 999, "warning", "dsl_crc_moderate"],
    [{ crcErrorsDown: 1000 }, 1000, "bad", "dsl_crc_high"],
  ])("CRC errors %o add up to %i", (dsl, value, tone, sub) => {
    expect(crcTile(dsl)).toMatchObject({ value, tone, sub });
  });

  it.each<[number | undefined, string, string | null]>([
    [undefined, "normal", null],
    [14.2, "normal", "dsl_loop_short"],
    [20, "normal", "dsl_loop_medium"],
    [30, "warning", "dsl_loop_medium"],
    [40, "warning", "dsl_loop_long"],
    [50, "bad", "dsl_loop_long"],
  ])("attenuation %s dB", (attenuationDown, tone, sub) => {
    expect(attenuationTile(attenuationDown === undefined ? {} : { attenuationDown })).toMatchObject({ tone, sub });
  });

  it.each<[number | undefined, string, string | null]>([
    [undefined, "normal", null],
    [13.5, "normal", "dsl_power_normal"],
    [15, "warning", "dsl_power_boosted"],
    [19, "bad", "dsl_power_boosted"],
  ])("power %s dBm", (powerDown, tone, sub) => {
    expect(powerTile(powerDown === undefined ? {} : { powerDown })).toMatchObject({ tone, sub });
  });
});

describe("rates", () => {
  it("writes Mbps as grouped Kbps", () => {
    expect(kbpsText(51.234, "en")).toBe("51,234 Kbps");
    expect(kbpsText(10, "en")).toBe("10,000 Kbps");
    expect(kbpsText(undefined, "en")).toBeNull();
  });
});
