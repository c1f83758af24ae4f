import type { PortForwardRule } from "../../platform/router";
import {
  EMPTY_DRAFT,
  draftComplete,
  draftOf,
  draftProblems,
  hostProblem,
  lanText,
  portText,
  ruleFigures,
  ruleFromDraft,
  shownRules,
  type RuleDraft,
} from "./portForwardRules";
import { rule } from "./testing";

const LAN = { gatewayIp: "192.168.1.1", subnetMask: "255.255.255.0" };

describe("port-forward figures", () => {
  it.each([
    { protocols: [], text: "—" },
    { protocols: ["tcp", "tcp"], text: "TCP" },
    { protocols: ["udp"], text: "UDP" },
    { protocols: ["tcp", "udp"], text: "TCP · UDP" },
    { protocols: ["both"], text: "TCP · UDP" },
    { protocols: ["udp", "both"], text: "TCP · UDP" },
  ] as const)("protocols $protocols read $text", ({ protocols, text }) => {
    expect(ruleFigures(protocols.map((protocol) => rule({ protocol }))).protocols).toBe(text);
  });

  it("counts the active and the paused rules", () => {
    const figures = ruleFigures([rule({ enabled: true }), rule({ enabled: false }), rule({ enabled: false })]);
    expect(figures).toMatchObject({ total: 3, active: 1, disabled: 2 });
  });
});

describe("the rule list's chips and search", () => {
  const tcp = rule({ id: "1", name: "Web", protocol: "tcp" });
  const udp = rule({ id: "2", name: "Voice", protocol: "udp", enabled: false });
  const both = rule({ id: "3", name: "Game", protocol: "both" });
  const ids = (rules: PortForwardRule[]) => rules.map((each) => each.id);

  it.each([
    { chip: "all", shown: ["1", "2", "3"] },
    { chip: "tcp", shown: ["1", "3"] },
    { chip: "udp", shown: ["2", "3"] },
    { chip: "active", shown: ["1", "3"] },
  ] as const)("the $chip chip keeps $shown", ({ chip, shown }) => {
    expect(ids(shownRules([tcp, udp, both], chip, ""))).toEqual(shown);
  });

  it("finds a port in the external start, the external end or the internal start, not in the internal end", () => {
    const rules = [
      rule({ id: "ext-start", externalStart: 8080, externalEnd: 8080, internalStart: 1, internalEnd: 1 }),
      rule({ id: "ext-end", externalStart: 70, externalEnd: 180, internalStart: 1, internalEnd: 1 }),
      rule({ id: "int-start", externalStart: 1, externalEnd: 1, internalStart: 80, internalEnd: 80 }),
      rule({ id: "int-end-only", externalStart: 1, externalEnd: 1, internalStart: 1, internalEnd: 800 }),
    ];
    expect(ids(shownRules(rules, "all", " 80 "))).toEqual(["ext-start", "ext-end", "int-start"]);
  });

  it("finds names and hosts whatever their case, and combines with the chip", () => {
    const rules = [rule({ id: "a", name: "NAS Share", internalHost: "192.168.1.30" }), rule({ id: "b", name: "Camera", internalHost: "192.168.1.31", enabled: false })];
    expect(ids(shownRules(rules, "all", "nas"))).toEqual(["a"]);
    expect(ids(shownRules(rules, "all", "1.31"))).toEqual(["b"]);
    expect(ids(shownRules(rules, "active", "1.31"))).toEqual([]);
  });

  it("writes a single port once and a range with its end", () => {
    expect(portText(8080, 8080)).toBe("8080");
    expect(portText(6000, 6010)).toBe("6000 – 6010");
  });
});

describe("the rule dialog's checks", () => {
  const draft = (overrides: Partial<RuleDraft>): RuleDraft => ({
    ...EMPTY_DRAFT,
    name: "Web",
    wanStart: "8080",
    host: "192.168.1.20",
    lanStart: "80",
    ...overrides,
  });

  it.each([
    { field: "wanStart", value: "0", problem: "range" },
    { field: "wanStart", value: "65536", problem: "range" },
    { field: "wanStart", value: "99999999", problem: "range" },
    { field: "wanStart", value: "80a", problem: "digits" },
    { field: "wanStart", value: "-80", problem: "digits" },
    { field: "wanStart", value: "8.5", problem: "digits" },
    { field: "wanStart", value: "1e3", problem: "digits" },
    { field: "wanEnd", value: "8079", problem: "below_start" },
    { field: "wanEnd", value: "65536", problem: "range" },
    { field: "wanEnd", value: "x", problem: "digits" },
    { field: "lanStart", value: "0x50", problem: "digits" },
    { field: "lanStart", value: "70000", problem: "range" },
    { field: "lanEnd", value: "79", problem: "below_start" },
    { field: "lanEnd", value: "８０", problem: "digits" },
  ] as const)("$field = $value is refused ($problem) and blocks submit", ({ field, value, problem }) => {
    const bad = draft({ [field]: value });
    const problems = draftProblems(bad, LAN);
    expect(problems[field]).toBe(problem);
    expect(draftComplete(bad, problems)).toBe(false);
  });

  it.each([
    { overrides: {} },
    { overrides: { wanStart: "1", lanStart: "65535" } },
    { overrides: { wanEnd: "8080" } },
    { overrides: { wanEnd: "8090", lanEnd: "90" } },
    { overrides: { wanStart: " 8080 ", host: " 192.168.1.20 " } },
  ])("accepts $overrides", ({ overrides }) => {
    const good = draft(overrides);
    expect(draftComplete(good, draftProblems(good, LAN))).toBe(true);
  });

  it("waits for a name, both start ports and the host without calling them wrong", () => {
    for (const field of ["name", "wanStart", "lanStart", "host"] as const) {
      const missing = draft({ [field]: "  " });
      const problems = draftProblems(missing, LAN);
      expect(Object.values(problems).every((problem) => problem === null)).toBe(true);
      expect(draftComplete(missing, problems)).toBe(false);
    }
  });

  it("does not call an end below a start that is itself wrong", () => {
    expect(draftProblems(draft({ wanStart: "abc", wanEnd: "10" }), LAN)).toMatchObject({ wanStart: "digits", wanEnd: null });
  });
});

describe("the LAN host check", () => {
  it.each([
    { host: "192.168.1.20", lan: LAN, problem: null },
    { host: "192.168.1.254", lan: LAN, problem: null },
    { host: "192.168.1", lan: LAN, problem: "form" },
    { host: "192.168.1.300", lan: LAN, problem: "form" },
    { host: "host.lan", lan: LAN, problem: "form" },
    { host: "0.0.0.0", lan: LAN, problem: "form" },
    { host: "192.168.2.20", lan: LAN, problem: "outside" },
    { host: "8.8.8.8", lan: LAN, problem: "outside" },
    { host: "192.168.1.0", lan: LAN, problem: "reserved" },
    { host: "192.168.1.255", lan: LAN, problem: "reserved" },
    { host: "192.168.1.1", lan: LAN, problem: "router" },
    { host: "10.0.3.200", lan: { gatewayIp: "10.0.0.1", subnetMask: "255.255.252.0" }, problem: null },
    { host: "10.0.4.1", lan: { gatewayIp: "10.0.0.1", subnetMask: "255.255.252.0" }, problem: "outside" },
    // Without the LAN's addressing only the address itself is checked.
    { host: "172.16.5.5", lan: null, problem: null },
    { host: "172.16.5.256", lan: null, problem: "form" },
    // A mask the router garbles leaves the subnet to the router.
    { host: "172.16.5.5", lan: { gatewayIp: "192.168.1.1", subnetMask: "255.0.255.0" }, problem: null },
  ])("$host in $lan: $problem", ({ host, lan, problem }) => {
    expect(hostProblem(host, lan)).toBe(problem);
  });

  it("names the LAN by its network and prefix", () => {
    expect(lanText(LAN)).toBe("192.168.1.0/24");
    expect(lanText({ gatewayIp: "10.0.2.1", subnetMask: "255.255.252.0" })).toBe("10.0.0.0/22");
    expect(lanText({ gatewayIp: "10.0.2.1", subnetMask: "garbage" })).toBeNull();
  });
});

describe("the rule the dialog sends", () => {
  it("a new rule is enabled, has the id -1, trims its texts and takes the start for an empty end", () => {
    const sent = ruleFromDraft({ ...EMPTY_DRAFT, name: " Web ", protocol: "tcp", wanStart: "8080", host: " 192.168.1.20 ", lanStart: "80" }, null);
    expect(sent).toEqual({
      id: "-1",
      name: "Web",
      enabled: true,
      protocol: "tcp",
      externalStart: 8080,
      externalEnd: 8080,
      internalHost: "192.168.1.20",
      internalStart: 80,
      internalEnd: 80,
    });
  });

  it.each([true, false])("an edited rule keeps its id and its enabled state (%s)", (enabled) => {
    const existing = rule({ id: "7", enabled, externalStart: 6000, externalEnd: 6010, internalStart: 6000, internalEnd: 6010 });
    const sent = ruleFromDraft({ ...draftOf(existing), name: "Renamed" }, existing);
    expect(sent).toEqual({ ...existing, name: "Renamed" });
  });

  it("an edited single port starts with empty end fields", () => {
    const existing = rule({ externalStart: 8080, externalEnd: 8080, internalStart: 80, internalEnd: 80 });
    expect(draftOf(existing)).toMatchObject({ wanStart: "8080", wanEnd: "", lanStart: "80", lanEnd: "" });
  });
});
