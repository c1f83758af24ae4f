// The console's section identifiers in navigation order; a stored section must be one of them.

export const SECTION_IDS = [
  "overview",
  "devices",
  "dsl",
  "speedtest",
  "dataUsage",
  "wifi",
  "wlanAdvanced",
  "wps",
  "lan",
  "dns",
  "upnp",
  "ipv6",
  "idleTimeout",
  "bindings",
  "portforward",
  "dmz",
  "mac",
  "parental",
  "admin",
  "firmware",
  "sntp",
  "diag",
  "system",
  "settings",
] as const;

export type SectionId = (typeof SECTION_IDS)[number];

export function isSectionId(value: unknown): value is SectionId {
  return typeof value === "string" && (SECTION_IDS as readonly string[]).includes(value);
}
