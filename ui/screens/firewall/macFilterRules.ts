// The MAC filter's rules: what each band enforces, which entries a chip and a search keep, what
// an entry's verdict is, and what the add dialog accepts.

import type { Band, FilterBand, MacFilterEntry, MacFilterPolicy, MacFilterState } from "../../platform/router";

export const BANDS: readonly Band[] = ["ghz24", "ghz5"];

export const bandCovers = (entry: Pick<MacFilterEntry, "band">, band: Band) => entry.band === band || entry.band === "both";

export const policyOf = (state: Pick<MacFilterState, "policy24" | "policy5">, band: Band) =>
  band === "ghz24" ? state.policy24 : state.policy5;

export interface MacFigures {
  total: number;
  count24: number;
  count5: number;
  /** Entries on bands whose policy is on: a rule on an Off band is saved but enforces nothing. */
  active: number;
}

export function macFigures(state: MacFilterState): MacFigures {
  const count24 = state.devices.filter((entry) => bandCovers(entry, "ghz24")).length;
  const count5 = state.devices.filter((entry) => bandCovers(entry, "ghz5")).length;
  const active = (state.policy24 !== "off" ? count24 : 0) + (state.policy5 !== "off" ? count5 : 0);
  return { total: state.devices.length, count24, count5, active };
}

/**
 * What the router does with the entry's device: its band's policy, and for an entry on both bands
 * the stricter of the two (a block on either band keeps the device off that band, so it reads as
 * blocked).
 */
export function effectivePolicy(entry: Pick<MacFilterEntry, "band">, state: Pick<MacFilterState, "policy24" | "policy5">): MacFilterPolicy {
  if (entry.band !== "both") return policyOf(state, entry.band);
  const policies = [state.policy24, state.policy5];
  if (policies.includes("deny")) return "deny";
  if (policies.includes("allow")) return "allow";
  return "off";
}

export type Verdict = "allowed" | "blocked" | "idle";

export function verdictOf(policy: MacFilterPolicy): Verdict {
  return policy === "allow" ? "allowed" : policy === "deny" ? "blocked" : "idle";
}

export const MAC_CHIPS = ["all", "ghz24", "ghz5"] as const;
export type MacChip = (typeof MAC_CHIPS)[number];

export function chipKeepsEntry(chip: MacChip, entry: MacFilterEntry): boolean {
  return chip === "all" || bandCovers(entry, chip);
}

/** Alias, MAC and the maker's name, case-insensitively. */
export function searchKeepsEntry(entry: MacFilterEntry, vendor: string | null, search: string): boolean {
  const needle = search.trim().toLowerCase();
  if (needle === "") return true;
  return [entry.alias, entry.mac, vendor].some((field) => field !== undefined && field !== null && field.toLowerCase().includes(needle));
}

const MAC_FORM = /^([0-9a-fA-F]{2}[:-]){5}[0-9a-fA-F]{2}$/;

export function isMacAddress(text: string): boolean {
  return MAC_FORM.test(text.trim());
}

/** The bands an entry on that band would be saved on but not enforced on, 2.4 GHz first. */
export function dormantBands(band: FilterBand, state: Pick<MacFilterState, "policy24" | "policy5">): Band[] {
  return BANDS.filter((each) => (band === "both" || band === each) && policyOf(state, each) === "off");
}

/** A band on an allow list with entries: every device not listed is turned away. */
export function allowListWarning(state: MacFilterState, figures: MacFigures): boolean {
  return (state.policy24 === "allow" && figures.count24 > 0) || (state.policy5 === "allow" && figures.count5 > 0);
}

export const ALIAS_MAX_LENGTH = 32;

/** What the add dialog sends: the MAC trimmed and lower-cased, the alias only when there is one. */
export function newEntry(mac: string, band: FilterBand, alias: string): MacFilterEntry {
  const trimmedAlias = alias.trim();
  return { mac: mac.trim().toLowerCase(), band, ...(trimmedAlias !== "" ? { alias: trimmedAlias } : {}) };
}
