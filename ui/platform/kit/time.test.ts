import { setLanguage } from "../i18n/translator";
import { duration, relativeAge, updatedAgoText } from "./time";
import { startTestLanguage } from "./testing";

const NOW = 1_700_000_000_000;
const ago = (seconds: number) => NOW - seconds * 1000;

describe("relative age", () => {
  beforeEach(() => startTestLanguage("en"));

  it.each([
    [0, "just now"],
    [29, "just now"],
    [29.4, "just now"],
    [29.5, "30s"],
    [45, "45s"],
    [59, "59s"],
    [60, "1m"],
    [89, "1m"],
    [90, "2m"],
    [3569, "59m"],
    [3599, "1h"],
    [3 * 3600 + 20 * 60, "3h"],
    [3 * 3600 + 30 * 60, "4h"],
    [23 * 3600 + 29 * 60, "23h"],
    [23 * 3600 + 30 * 60, "1d"],
    [36 * 3600, "2d"],
  ])("%d s ago reads %s", (seconds, expected) => {
    expect(relativeAge(ago(seconds), NOW)).toBe(expected);
  });

  it("is empty for a time of 0 (never read)", () => {
    expect(relativeAge(0, NOW)).toBe("");
  });

  it("keeps the Latin unit letters in Arabic and translates only 'just now'", () => {
    setLanguage("ar");
    expect(relativeAge(ago(45), NOW)).toBe("45s");
    expect(relativeAge(ago(3 * 3600 + 20 * 60), NOW)).toBe("3h");
    expect(relativeAge(ago(5), NOW)).toBe("الآن");
  });
});

describe("duration", () => {
  it.each([
    [0, "0m"],
    [59, "0m"],
    [60, "1m"],
    [3599, "59m"],
    [3600, "1h 0m"],
    [86_399, "23h 59m"],
    [86_400, "1d 0h 0m"],
    [90_061, "1d 1h 1m"],
    [90_061.9, "1d 1h 1m"],
    [-5, "0m"],
    [Number.NaN, "0m"],
  ])("%d s is %s", (seconds, expected) => {
    expect(duration(seconds)).toBe(expected);
  });
});

describe("updated-ago text", () => {
  beforeEach(() => startTestLanguage("en"));

  it("never reads 'Updated just now ago'", () => {
    expect(updatedAgoText(ago(5), NOW)).toBe("Updated just now");
    expect(updatedAgoText(ago(45), NOW)).toBe("Updated 45s ago");
    setLanguage("ar");
    expect(updatedAgoText(ago(5), NOW)).toBe("آخر تحديث الآن");
  });
});
