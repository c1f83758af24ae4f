import { describe, expect, it } from "vitest";

import type { SntpConfig } from "../../platform/router";
import {
  canApplyIdle,
  canChangePassword,
  readIdleMinutes,
  readPollInterval,
  serverSlots,
  showsMismatch,
  shownIdleMinutes,
  sntpDraftDiffers,
  sntpToSend,
  withServerAt,
} from "./systemRules";
import { TIME_ZONES, zoneByIndex } from "./timeZones";

describe("time-zone table", () => {
  it("holds the router's 83 zones, each index from 0 to 82 once", () => {
    expect(TIME_ZONES).toHaveLength(83);
    expect(TIME_ZONES.map((zone) => zone.index).sort((a, b) => a - b)).toEqual(Array.from({ length: 83 }, (_, index) => index));
    expect(new Set(TIME_ZONES.map((zone) => zone.label)).size).toBe(83);
  });

  it("is listed west to east by the offset in each label", () => {
    const offset = (label: string) => {
      const match = /^\(GMT(?:([+-])(\d\d):(\d\d))?\)/.exec(label);
      if (!match) throw new Error(`no offset in ${label}`);
      return match[1] === undefined ? 0 : (match[1] === "-" ? -1 : 1) * (Number(match[2]) * 60 + Number(match[3]));
    };
    const offsets = TIME_ZONES.map((zone) => offset(zone.label));
    expect(offsets).toEqual([...offsets].sort((a, b) => a - b));
    expect(TIME_ZONES[0]).toEqual({ index: 1, label: "(GMT-11:00) Midway Island, Samoa" });
    expect(TIME_ZONES.at(-1)).toEqual({ index: 31, label: "(GMT+13:00) Nukualofa" });
  });

  it.each([
    [82, "(GMT+02:00) Cairo"],
    [0, "(GMT+12:00) Kwajalein"],
    [77, "(GMT) Edinburgh,London"],
  ])("index %i is %s", (index, label) => {
    expect(zoneByIndex(index)?.label).toBe(label);
  });

  it.each([99, -1, 83])("index %i is not in the table", (index) => {
    expect(zoneByIndex(index)).toBeNull();
  });
});

describe("admin password form", () => {
  const form = (current: string, next: string, confirm: string) => ({ current, next, confirm });
  it.each([
    { what: "all good", f: form("old", "12345678", "12345678"), pending: false, ok: true },
    { what: "a 7-character new password", f: form("old", "1234567", "1234567"), pending: false, ok: false },
    { what: "an empty confirmation", f: form("old", "12345678", ""), pending: false, ok: false },
    { what: "a confirmation that differs", f: form("old", "12345678", "12345679"), pending: false, ok: false },
    { what: "no current password", f: form("", "12345678", "12345678"), pending: false, ok: false },
    { what: "a change already on its way", f: form("old", "12345678", "12345678"), pending: true, ok: false },
  ])("$what → can submit: $ok", ({ f, pending, ok }) => {
    expect(canChangePassword(f, pending)).toBe(ok);
  });

  it.each([
    [form("", "abc", ""), false],
    [form("", "", "abc"), false],
    [form("", "abcdefgh", "abcdefg"), true],
    [form("", "abcdefgh", "abcdefgh"), false],
  ])("mismatch line for %o: %s", (f, shown) => {
    expect(showsMismatch(f)).toBe(shown);
  });
});

describe("NTP servers", () => {
  it("always edits five slots: a short list is padded, a long one cut", () => {
    expect(serverSlots(["a"])).toEqual(["a", "", "", "", ""]);
    expect(serverSlots(["1", "2", "3", "4", "5", "6"])).toEqual(["1", "2", "3", "4", "5"]);
  });

  it("changes one slot, never a sixth, and cuts a host to 64 characters", () => {
    expect(withServerAt(["a", "b"], 3, "d")).toEqual(["a", "b", "", "d", ""]);
    expect(withServerAt(["a"], 5, "f")).toEqual(["a", "", "", "", ""]);
    expect(withServerAt([], 0, "x".repeat(80))[0]).toHaveLength(64);
  });

  it("sends the whole draft with stray blanks off each host", () => {
    const draft: SntpConfig = { currentLocalTime: "t", zoneIndex: 82, ntpServers: [" time.example.org ", "", "pool.example.net"], pollIntervalSec: 3600, daylightSaving: false };
    expect(sntpToSend(draft)).toEqual({ ...draft, ntpServers: ["time.example.org", "", "pool.example.net", "", ""] });
  });
});

describe("clock draft", () => {
  const read: SntpConfig = { currentLocalTime: "2026-01-01 10:00", zoneIndex: 82, ntpServers: ["a", "", "", "", ""], pollIntervalSec: 86400, daylightSaving: true };
  it.each([
    { what: "the same settings", change: {}, differs: false },
    { what: "another zone", change: { zoneIndex: 15 }, differs: true },
    { what: "another interval", change: { pollIntervalSec: 60 }, differs: true },
    { what: "a server added", change: { ntpServers: ["a", "b", "", "", ""] }, differs: true },
    { what: "the list without its empty slots", change: { ntpServers: ["a"] }, differs: false },
    { what: "only the clock's own time", change: { currentLocalTime: "later", daylightSaving: false }, differs: false },
  ])("$what → differs: $differs", ({ change, differs }) => {
    expect(sntpDraftDiffers({ ...read, ...change }, read)).toBe(differs);
  });

  it.each([
    ["86400", 86400],
    ["30", 30],
    ["", 60],
    ["0", 60],
    ["abc", 60],
    ["3600.7", 3600],
    ["700000", 700000],
  ])("interval text %j reads as %i", (text, value) => {
    expect(readPollInterval(text)).toBe(value);
  });
});

describe("idle timeout", () => {
  it.each([
    ["10", 10],
    ["", 1],
    ["x", 1],
    ["2.6", 2],
    ["0", 0],
    ["500", 500],
  ])("text %j reads as %i", (text, value) => {
    expect(readIdleMinutes(text)).toBe(value);
  });

  it.each([
    { draft: null, read: 5, pending: false, ok: false, what: "no draft" },
    { draft: 5, read: 5, pending: false, ok: false, what: "the router's value" },
    { draft: 10, read: 5, pending: false, ok: true, what: "a new value" },
    { draft: 1, read: 5, pending: false, ok: true, what: "the lowest bound" },
    { draft: 120, read: 5, pending: false, ok: true, what: "the highest bound" },
    { draft: 0, read: 5, pending: false, ok: false, what: "under a minute" },
    { draft: 121, read: 5, pending: false, ok: false, what: "over two hours" },
    { draft: 10, read: 5, pending: true, ok: false, what: "a save on its way" },
    { draft: 10, read: undefined, pending: false, ok: true, what: "a router that never answered" },
  ])("Apply with $what: $ok", ({ draft, read, pending, ok }) => {
    expect(canApplyIdle(draft, read, pending)).toBe(ok);
  });

  it("shows the draft, else the router's value, else 5", () => {
    expect(shownIdleMinutes(12, 30)).toBe(12);
    expect(shownIdleMinutes(null, 30)).toBe(30);
    expect(shownIdleMinutes(null, undefined)).toBe(5);
  });
});
