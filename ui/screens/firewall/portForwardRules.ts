// The port-forward list rules (figures, chips, search, how ports read) and the rule dialog's
// checks. The dialog refuses what nobody means and a router would store mangled: ports outside
// 1–65535, an end below its start, anything but digits in a port, and a host that is not a
// device address inside the LAN.

import type { LanIpv4Config, PortForwardRule, PortProtocol } from "../../platform/router";

// Figures and list -------------------------------------------------------------------------------

export interface RuleFigures {
  total: number;
  active: number;
  disabled: number;
  /** "TCP · UDP", "TCP", "UDP" or "—". */
  protocols: string;
}

const coversTcp = (protocol: PortProtocol) => protocol === "tcp" || protocol === "both";
const coversUdp = (protocol: PortProtocol) => protocol === "udp" || protocol === "both";

export function ruleFigures(rules: readonly PortForwardRule[]): RuleFigures {
  const active = rules.filter((rule) => rule.enabled).length;
  const tcp = rules.some((rule) => coversTcp(rule.protocol));
  const udp = rules.some((rule) => coversUdp(rule.protocol));
  const protocols = tcp && udp ? "TCP · UDP" : tcp ? "TCP" : udp ? "UDP" : "—";
  return { total: rules.length, active, disabled: rules.length - active, protocols };
}

export const RULE_CHIPS = ["all", "tcp", "udp", "active"] as const;
export type RuleChip = (typeof RULE_CHIPS)[number];

export function chipKeepsRule(chip: RuleChip, rule: PortForwardRule): boolean {
  switch (chip) {
    case "all":
      return true;
    case "tcp":
      return coversTcp(rule.protocol);
    case "udp":
      return coversUdp(rule.protocol);
    case "active":
      return rule.enabled;
  }
}

/**
 * Name and host by their lower-cased text; ports by the external start and end and the internal
 * start only: a rule whose internal range merely ends on the number is not what the user looks for.
 */
export function searchKeepsRule(rule: PortForwardRule, search: string): boolean {
  const needle = search.trim().toLowerCase();
  if (needle === "") return true;
  if (rule.name.toLowerCase().includes(needle) || rule.internalHost.toLowerCase().includes(needle)) return true;
  return [rule.externalStart, rule.externalEnd, rule.internalStart].some((port) => String(port).includes(needle));
}

export function shownRules(rules: readonly PortForwardRule[], chip: RuleChip, search: string): PortForwardRule[] {
  return rules.filter((rule) => chipKeepsRule(chip, rule) && searchKeepsRule(rule, search));
}

/** One port, or "start – end". */
export function portText(start: number, end: number): string {
  return end === start ? String(start) : `${start} – ${end}`;
}

export const isPortRange = (rule: PortForwardRule) => rule.externalEnd !== rule.externalStart;

/** The protocol's badges, in the order they are drawn. */
export function protocolBadges(protocol: PortProtocol): Array<"TCP" | "UDP"> {
  return [...(coversTcp(protocol) ? (["TCP"] as const) : []), ...(coversUdp(protocol) ? (["UDP"] as const) : [])];
}

export function protocolAuditText(protocol: PortProtocol): string {
  return protocolBadges(protocol).join("+");
}

// Addresses --------------------------------------------------------------------------------------

const DOTTED_QUAD = /^(\d{1,3}\.){3}\d{1,3}$/;

/** Four groups of 1 to 3 digits separated by dots, on the trimmed text; the numbers are not checked. */
export function isDottedQuad(text: string): boolean {
  return DOTTED_QUAD.test(text.trim());
}

/** The address as a 32-bit number, or null when it is not four numbers of 0–255. */
export function addressValue(text: string): number | null {
  if (!isDottedQuad(text)) return null;
  const parts = text.trim().split(".").map(Number);
  if (parts.some((part) => part > 255)) return null;
  return parts.reduce((value, part) => value * 256 + part, 0);
}

/** A subnet mask's prefix length, or null when the text is not a contiguous mask. */
export function prefixLength(mask: string): number | null {
  const value = addressValue(mask);
  if (value === null) return null;
  const bits = value.toString(2).padStart(32, "0");
  if (!/^1*0*$/.test(bits)) return null;
  const firstZero = bits.indexOf("0");
  return firstZero === -1 ? 32 : firstZero;
}

/** The LAN as "192.168.1.0/24", for the message that says an address is outside it. */
export function lanText(lan: Pick<LanIpv4Config, "gatewayIp" | "subnetMask">): string | null {
  const gateway = addressValue(lan.gatewayIp);
  const prefix = prefixLength(lan.subnetMask);
  if (gateway === null || prefix === null) return null;
  const network = networkOf(gateway, prefix);
  const octets = [24, 16, 8, 0].map((shift) => Math.floor(network / 2 ** shift) % 256);
  return `${octets.join(".")}/${prefix}`;
}

function networkOf(address: number, prefix: number): number {
  const hostSize = 2 ** (32 - prefix);
  return address - (address % hostSize);
}

export type HostProblem = "form" | "outside" | "reserved" | "router";

/**
 * What is wrong with a LAN host, or null. Without the LAN's addressing (not read yet, or the
 * router does not say) only the form and the 0–255 numbers are checked. With it, the host must sit
 * in the gateway's subnet and be neither the subnet's own address, its broadcast address nor the
 * router itself (whose own ports a forward to itself would only shadow).
 */
export function hostProblem(host: string, lan: Pick<LanIpv4Config, "gatewayIp" | "subnetMask"> | null): HostProblem | null {
  const address = addressValue(host);
  if (address === null) return "form";
  if (address === 0) return "form";
  if (lan === null) return null;
  const gateway = addressValue(lan.gatewayIp);
  const prefix = prefixLength(lan.subnetMask);
  // A router that reports nothing usable for its LAN leaves the check to the router.
  if (gateway === null || prefix === null || prefix === 0) return null;
  const network = networkOf(gateway, prefix);
  if (networkOf(address, prefix) !== network) return "outside";
  if (address === gateway) return "router";
  if (prefix <= 30 && (address === network || address === network + 2 ** (32 - prefix) - 1)) return "reserved";
  return null;
}

// The rule dialog --------------------------------------------------------------------------------

export interface RuleDraft {
  name: string;
  protocol: PortProtocol;
  wanStart: string;
  wanEnd: string;
  host: string;
  lanStart: string;
  lanEnd: string;
}

export const EMPTY_DRAFT: RuleDraft = { name: "", protocol: "tcp", wanStart: "", wanEnd: "", host: "", lanStart: "", lanEnd: "" };

/** The draft of an existing rule: an end equal to its start starts empty. */
export function draftOf(rule: PortForwardRule): RuleDraft {
  const end = (start: number, value: number) => (value === start ? "" : String(value));
  return {
    name: rule.name,
    protocol: rule.protocol,
    wanStart: String(rule.externalStart),
    wanEnd: end(rule.externalStart, rule.externalEnd),
    host: rule.internalHost,
    lanStart: String(rule.internalStart),
    lanEnd: end(rule.internalStart, rule.internalEnd),
  };
}

export const MIN_PORT = 1;
export const MAX_PORT = 65535;

export type PortProblem = "digits" | "range" | "below_start";

/** A start port's problem, or null; an empty start is not a problem here (submit just waits for it). */
function startProblem(text: string): PortProblem | null {
  const trimmed = text.trim();
  if (trimmed === "") return null;
  if (!/^\d+$/.test(trimmed)) return "digits";
  const port = Number(trimmed);
  return port < MIN_PORT || port > MAX_PORT ? "range" : null;
}

/** An optional end port's problem, or null; an empty end means a single port. */
function endProblem(text: string, start: string): PortProblem | null {
  const own = startProblem(text);
  if (own !== null || text.trim() === "") return own;
  const startTrimmed = start.trim();
  if (startProblem(startTrimmed) !== null || startTrimmed === "") return null;
  return Number(text.trim()) < Number(startTrimmed) ? "below_start" : null;
}

export interface DraftProblems {
  wanStart: PortProblem | null;
  wanEnd: PortProblem | null;
  lanStart: PortProblem | null;
  lanEnd: PortProblem | null;
  /** Null while the host is still empty. */
  host: HostProblem | null;
}

export function draftProblems(draft: RuleDraft, lan: Pick<LanIpv4Config, "gatewayIp" | "subnetMask"> | null): DraftProblems {
  return {
    wanStart: startProblem(draft.wanStart),
    wanEnd: endProblem(draft.wanEnd, draft.wanStart),
    lanStart: startProblem(draft.lanStart),
    lanEnd: endProblem(draft.lanEnd, draft.lanStart),
    host: draft.host.trim() === "" ? null : hostProblem(draft.host, lan),
  };
}

/** Submit waits for a name, both start ports and the host, and for every field to be sound. */
export function draftComplete(draft: RuleDraft, problems: DraftProblems): boolean {
  const filled = [draft.name, draft.wanStart, draft.lanStart, draft.host].every((field) => field.trim() !== "");
  return filled && Object.values(problems).every((problem) => problem === null);
}

/** The rule the dialog sends: an existing rule keeps its id and enabled state; a new one is on. */
export function ruleFromDraft(draft: RuleDraft, editing: PortForwardRule | null): PortForwardRule {
  const externalStart = Number(draft.wanStart.trim());
  const internalStart = Number(draft.lanStart.trim());
  return {
    id: editing?.id ?? "-1",
    name: draft.name.trim(),
    enabled: editing?.enabled ?? true,
    protocol: draft.protocol,
    externalStart,
    externalEnd: draft.wanEnd.trim() === "" ? externalStart : Number(draft.wanEnd.trim()),
    internalHost: draft.host.trim(),
    internalStart,
    internalEnd: draft.lanEnd.trim() === "" ? internalStart : Number(draft.lanEnd.trim()),
  };
}
