import type { LanIpv4Config } from "../../platform/router";
import {
  barWidth,
  broadcastOf,
  configOf,
  draftOf,
  lanDraftProblems,
  leaseParts,
  networkOf,
  poolFigures,
  prefixLength,
  type LanDraft,
} from "./lanRules";

const CONFIG: LanIpv4Config = {
  gatewayIp: "192.168.1.1",
  subnetMask: "255.255.255.0",
  dhcpEnabled: true,
  dhcpStart: "192.168.1.100",
  dhcpEnd: "192.168.1.199",
  leaseSeconds: 86400,
};

describe("prefix length of a mask", () => {
  it.each([
    ["255.255.255.0", 24],
    ["255.255.254.0", 23],
    ["255.255.255.255", 32],
    ["0.0.0.0", 0],
    // Not contiguous: the bits are counted anyway.
    ["255.0.255.0", 16],
    // Only the low 8 bits of each number count.
    ["511.255.255.0", 24],
    ["255.255.255", null],
    ["255.255.255.0.0", null],
    ["255.255.x.0", null],
    ["", null],
  ])("%s gives %s", (mask, prefix) => {
    expect(prefixLength(mask)).toBe(prefix);
  });
});

describe("network and broadcast", () => {
  it("are the /24 forms of the gateway whatever the mask says", () => {
    // A /23 mask would make 192.168.0.0 the network; the screen shows the gateway's /24.
    expect(networkOf("192.168.1.1")).toBe("192.168.1.0");
    expect(broadcastOf("192.168.1.1")).toBe("192.168.1.255");
    expect(networkOf("10.0.5.254")).toBe("10.0.5.0");
  });
});

describe("pool figures", () => {
  const addresses = ["192.168.1.100", "192.168.1.150", "192.168.1.199", "192.168.1.200", "192.168.1.99", "192.168.1.7", ""];

  it.each([
    // start, end, size, in use, usage
    ["192.168.1.100", "192.168.1.199", 100, 3, 3],
    ["192.168.1.100", "192.168.1.100", 1, 1, 100],
    ["192.168.1.2", "192.168.1.4", 3, 0, 0],
    // Backwards: an empty pool, and nothing counted in it.
    ["192.168.1.100", "192.168.1.50", 0, 0, 0],
    // Not numbers.
    ["192.168.1.x", "192.168.1.50", 0, 0, 0],
    ["", "", 0, 0, 0],
  ])("%s – %s: size %i, %i in use, %i %%", (dhcpStart, dhcpEnd, size, inUse, usage) => {
    const figures = poolFigures({ dhcpStart, dhcpEnd }, addresses);
    expect(figures).toMatchObject({ size, inUse, usage });
  });

  it("rounds the usage and keeps the tails as written", () => {
    const figures = poolFigures({ dhcpStart: "192.168.1.10", dhcpEnd: "192.168.1.12" }, ["192.168.1.10"]);
    expect(figures).toEqual({ startTail: "10", endTail: "12", size: 3, inUse: 1, usage: 33 });
  });

  it("draws the bar inside its track", () => {
    expect([barWidth(-5), barWidth(42), barWidth(250)]).toEqual([0, 42, 100]);
  });
});

describe("lease text", () => {
  it.each([
    [86400, "1", "day_unit"],
    [172800, "2", "days_unit"],
    // 36 h is 1.5 days: at a day or more the days are rounded.
    [129600, "2", "days_unit"],
    [3600, "1", "hours_unit"],
    [5400, "2", "hours_unit"],
    [60, "0", "hours_unit"],
    [0, "—", null],
    [-10, "—", null],
  ])("%i s is %s %s", (seconds, amount, unitKey) => {
    const lease = leaseParts(seconds);
    expect([lease.amount, lease.unitKey]).toEqual([amount, unitKey]);
    expect(lease.seconds === "").toBe(unitKey === null);
  });

  it("groups the seconds in Western digits", () => {
    expect(leaseParts(604800).seconds).toMatch(/^604[^0-9]?800$/);
  });
});

describe("LAN dialog rules", () => {
  const draft = (changes: Partial<LanDraft>): LanDraft => ({ ...draftOf(CONFIG), ...changes });

  it("starts from the configuration, the lease in whole hours", () => {
    expect(draftOf({ ...CONFIG, leaseSeconds: 5400 })).toMatchObject({ leaseHours: "2", confirmation: "" });
    expect(lanDraftProblems(draftOf(CONFIG), CONFIG)).toEqual([]);
  });

  it.each([
    ["a pool change alone needs no word", { dhcpStart: "192.168.1.20", dhcpEnd: "192.168.1.60" }, []],
    ["168 hours", { leaseHours: "168" }, []],
    ["200 hours", { leaseHours: "200" }, ["leaseHours"]],
    ["0 hours", { leaseHours: "0" }, ["leaseHours"]],
    ["half hours", { leaseHours: "1.5" }, ["leaseHours"]],
    ["an empty lease", { leaseHours: "" }, ["leaseHours"]],
    ["a gateway with a letter", { gatewayIp: "192.168.1.a" }, ["gatewayIp", "confirmation"]],
    ["a three-part mask", { subnetMask: "255.255.255" }, ["subnetMask"]],
    ["an empty pool start", { dhcpStart: "" }, ["dhcpStart"]],
    ["a pool end with a port", { dhcpEnd: "192.168.1.9:80" }, ["dhcpEnd"]],
    ["a new gateway without the word", { gatewayIp: "192.168.5.1" }, ["confirmation"]],
    ["a new gateway with the word in lower case", { gatewayIp: "192.168.5.1", confirmation: "change" }, ["confirmation"]],
    ["a new gateway with the word", { gatewayIp: "192.168.5.1", confirmation: "CHANGE" }, []],
    // Spaces are trimmed when sent, but the text differs: the move is confirmed all the same.
    ["a gateway with a trailing space", { gatewayIp: "192.168.1.1 " }, ["confirmation"]],
    // Switched off, the pool is still checked, since it is still sent.
    ["DHCP off with a broken pool", { dhcpEnabled: false, dhcpEnd: "x" }, ["dhcpEnd"]],
  ])("%s", (_case, changes, problems) => {
    expect(lanDraftProblems(draft(changes), CONFIG)).toEqual(problems);
  });

  it("sends trimmed addresses and the lease in seconds, pool included while DHCP is off", () => {
    expect(
      configOf(draft({ gatewayIp: " 192.168.5.1 ", dhcpStart: "192.168.5.10 ", dhcpEnabled: false, leaseHours: "12", confirmation: "CHANGE" })),
    ).toEqual({
      gatewayIp: "192.168.5.1",
      subnetMask: "255.255.255.0",
      dhcpEnabled: false,
      dhcpStart: "192.168.5.10",
      dhcpEnd: "192.168.1.199",
      leaseSeconds: 43200,
    });
  });
});
