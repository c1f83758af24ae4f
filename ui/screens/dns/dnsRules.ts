// The public resolvers the DNS screen offers in one press, and which row the router's current
// configuration is.

import { isDottedQuad } from "../../platform/router";
import type { DnsConfig } from "../../platform/router";

export type PresetId = "cf" | "google" | "quad9" | "cleanbrowse" | "isp";
export type DnsChoice = PresetId | "custom";
export type TagTone = "success" | "neutral" | "danger" | "family" | "info";

export interface DnsPreset {
  id: PresetId;
  /** Brand names, shown as written in every language. */
  name: string;
  /** Both empty for the provider's own servers. */
  primary: string;
  secondary: string;
  badge: string;
  /** The badge's brand colour (a CSS colour). */
  colour: string;
  tagKey: string;
  tagTone: TagTone;
  blurbKey: string;
}

export const DNS_PRESETS: readonly DnsPreset[] = [
  {
    id: "cf",
    name: "Cloudflare",
    primary: "1.1.1.1",
    secondary: "1.0.0.1",
    badge: "CF",
    colour: "#f48120",
    tagKey: "dns_tag_fastest",
    tagTone: "success",
    blurbKey: "dns_blurb_cf",
  },
  {
    id: "google",
    name: "Google",
    primary: "8.8.8.8",
    secondary: "8.8.4.4",
    badge: "G",
    colour: "#4285f4",
    tagKey: "dns_tag_public",
    tagTone: "neutral",
    blurbKey: "dns_blurb_google",
  },
  {
    id: "quad9",
    name: "Quad9",
    primary: "9.9.9.9",
    secondary: "149.112.112.112",
    badge: "Q9",
    colour: "#9c27b0",
    tagKey: "dns_tag_malware",
    tagTone: "danger",
    blurbKey: "dns_blurb_quad9",
  },
  {
    id: "cleanbrowse",
    name: "CleanBrowsing Family",
    primary: "185.228.168.168",
    secondary: "185.228.169.168",
    badge: "CB",
    colour: "#7c3aed",
    tagKey: "dns_tag_family",
    tagTone: "family",
    blurbKey: "dns_blurb_cleanbrowse",
  },
  {
    id: "isp",
    name: "ISP automatic",
    primary: "",
    secondary: "",
    badge: "ISP",
    colour: "var(--text-3)",
    tagKey: "dns_tag_auto",
    tagTone: "info",
    blurbKey: "dns_blurb_isp",
  },
];

export const CUSTOM_BADGE = "CU";

/**
 * Which row the configuration is. A preset needs both addresses to match: a primary alone (or a
 * preset's primary with another secondary) is the user's own choice, shown as Custom.
 */
export function activeDnsChoice(config: DnsConfig): DnsChoice {
  if (config.useIsp) return "isp";
  const primary = (config.primary ?? "").trim();
  const secondary = (config.secondary ?? "").trim();
  const preset = DNS_PRESETS.find((p) => p.id !== "isp" && p.primary === primary && p.secondary === secondary);
  return preset?.id ?? "custom";
}

export function presetOf(id: PresetId): DnsPreset {
  const preset = DNS_PRESETS.find((p) => p.id === id);
  if (!preset) throw new Error(`unknown DNS preset ${id}`);
  return preset;
}

/** What applying a row sends: the provider's servers alone, or both addresses. */
export function configForPreset(preset: DnsPreset): DnsConfig {
  if (preset.id === "isp") return { useIsp: true };
  return { useIsp: false, primary: preset.primary, secondary: preset.secondary };
}

/** The Custom row's addresses: the configured ones, but only while they are the active choice. */
export function customValues(config: DnsConfig): { primary: string; secondary: string } {
  if (activeDnsChoice(config) !== "custom") return { primary: "", secondary: "" };
  return { primary: (config.primary ?? "").trim(), secondary: (config.secondary ?? "").trim() };
}

export interface DnsDraft {
  useIsp: boolean;
  primary: string;
  secondary: string;
}

export function dnsDraftOf(config: DnsConfig): DnsDraft {
  return { useIsp: config.useIsp, primary: config.primary ?? "", secondary: config.secondary ?? "" };
}

/** The primary must look like an address unless the provider's servers are used; the secondary is the router's to judge. */
export function dnsDraftProblem(draft: DnsDraft): "primary" | null {
  return !draft.useIsp && !isDottedQuad(draft.primary.trim()) ? "primary" : null;
}

export function configOfDraft(draft: DnsDraft): DnsConfig {
  if (draft.useIsp) return { useIsp: true };
  const secondary = draft.secondary.trim();
  return { useIsp: false, primary: draft.primary.trim(), ...(secondary !== "" ? { secondary } : {}) };
}
