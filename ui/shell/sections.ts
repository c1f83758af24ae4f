// The console's sections as the navigation shows them: their group, icon and mode, and which of
// them a router and the simple/advanced mode offer.

import { SECTION_IDS, isSectionId, type SectionId } from "../platform/storage";

export { SECTION_IDS, isSectionId, type SectionId };

export const GROUP_IDS = ["status", "wifi", "network", "firewall", "security", "system"] as const;
export type GroupId = (typeof GROUP_IDS)[number];

export type SectionMode = "simple" | "advanced";

export type IconRole =
  | "grid"
  | "devices"
  | "activity"
  | "lightning"
  | "wifi"
  | "radio"
  | "wps"
  | "router"
  | "globe"
  | "forward"
  | "clock"
  | "lock"
  | "target"
  | "ban"
  | "key"
  | "info"
  | "power"
  | "cog";

export interface SectionEntry {
  id: SectionId;
  group: GroupId;
  icon: IconRole;
  mode: SectionMode;
}

/** In navigation order: the numbered shortcuts count through this list. */
export const SECTIONS: readonly SectionEntry[] = [
  { id: "overview", group: "status", icon: "grid", mode: "simple" },
  { id: "devices", group: "status", icon: "devices", mode: "simple" },
  { id: "dsl", group: "status", icon: "activity", mode: "simple" },
  { id: "speedtest", group: "status", icon: "lightning", mode: "simple" },
  { id: "dataUsage", group: "status", icon: "activity", mode: "simple" },
  { id: "wifi", group: "wifi", icon: "wifi", mode: "simple" },
  { id: "wlanAdvanced", group: "wifi", icon: "radio", mode: "advanced" },
  { id: "wps", group: "wifi", icon: "wps", mode: "advanced" },
  { id: "lan", group: "network", icon: "router", mode: "advanced" },
  { id: "dns", group: "network", icon: "globe", mode: "advanced" },
  { id: "upnp", group: "network", icon: "forward", mode: "advanced" },
  { id: "ipv6", group: "network", icon: "globe", mode: "advanced" },
  { id: "idleTimeout", group: "system", icon: "clock", mode: "advanced" },
  { id: "bindings", group: "network", icon: "lock", mode: "advanced" },
  { id: "portforward", group: "firewall", icon: "forward", mode: "advanced" },
  { id: "dmz", group: "firewall", icon: "target", mode: "advanced" },
  { id: "mac", group: "security", icon: "ban", mode: "advanced" },
  { id: "parental", group: "security", icon: "clock", mode: "simple" },
  { id: "admin", group: "security", icon: "key", mode: "simple" },
  { id: "firmware", group: "system", icon: "info", mode: "advanced" },
  { id: "sntp", group: "system", icon: "clock", mode: "advanced" },
  { id: "diag", group: "system", icon: "activity", mode: "advanced" },
  { id: "system", group: "system", icon: "power", mode: "simple" },
  { id: "settings", group: "system", icon: "cog", mode: "simple" },
];

const BY_ID = new Map<SectionId, SectionEntry>(SECTIONS.map((entry) => [entry.id, entry]));

export function sectionEntry(id: SectionId): SectionEntry {
  const entry = BY_ID.get(id);
  if (!entry) throw new Error(`unknown section "${id}"`);
  return entry;
}

export function isAdvancedSection(id: SectionId): boolean {
  return sectionEntry(id).mode === "advanced";
}

/** Offered whatever the router declares: the computer's own data usage, and the console's settings. */
const ALWAYS_OFFERED: readonly SectionId[] = ["settings", "dataUsage"];

/**
 * The sections to offer: in advanced mode every supported one, in simple mode the supported ones of
 * the simple set; data usage and settings in both. Answered in navigation order.
 */
export function visibleSections(supported: Iterable<SectionId>, advancedMode: boolean): SectionId[] {
  const offered = new Set<SectionId>(ALWAYS_OFFERED);
  for (const id of supported) {
    if (isSectionId(id) && (advancedMode || sectionEntry(id).mode === "simple")) offered.add(id);
  }
  return SECTION_IDS.filter((id) => offered.has(id));
}

/**
 * The sections a router declares. While its information is unknown (still loading, or the read
 * failed) every section counts as supported; identifiers this console does not know are dropped.
 */
export function supportedSections(declared: unknown): SectionId[] {
  if (!Array.isArray(declared)) return [...SECTION_IDS];
  return declared.filter(isSectionId);
}

/** The section that the numbered shortcut `position` (1 = overview … 9 = lan) opens. */
export function sectionAtPosition(position: number): SectionId | undefined {
  return Number.isInteger(position) && position >= 1 ? SECTIONS[position - 1]?.id : undefined;
}

/** Whether `id` may be the open section: settings always, anything else when offered. */
export function isOpenable(id: SectionId, visible: readonly SectionId[]): boolean {
  return id === "settings" || visible.includes(id);
}

/** Colour role of each group's dot, in the theme's names. */
export const GROUP_COLOUR: Readonly<Record<GroupId, string>> = {
  status: "var(--primary)",
  wifi: "var(--info)",
  network: "var(--violet)",
  firewall: "var(--danger)",
  security: "var(--warning)",
  system: "var(--text-3)",
};

/** The groups to draw, in order, each with its offered sections in list order; empty groups left out. */
export function groupedSections(visible: readonly SectionId[]): { group: GroupId; sections: SectionId[] }[] {
  return GROUP_IDS.map((group) => ({
    group,
    sections: SECTIONS.filter((entry) => entry.group === group && isOpenable(entry.id, visible)).map((entry) => entry.id),
  })).filter((row) => row.sections.length > 0);
}

/** The main sections of the narrow window's bottom bar (a fifth button opens the drawer). */
export const BOTTOM_BAR_SECTIONS: readonly SectionId[] = ["overview", "devices", "wifi", "speedtest"];
