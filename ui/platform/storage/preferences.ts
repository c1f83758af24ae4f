// Single-value preferences and remembered choices. Every read falls back to its default when the
// stored value is missing or not one the console knows.

import { storage } from "./backing";
import { readJson, readTextRecord, writeJson } from "./json";
import { StorageKey, deviceTypeKey, explainerDismissedKey } from "./keys";
import { isSectionId, type SectionId } from "./sections";

const FLAG_ON = "1";

function oneOf<T extends string>(value: string | null, allowed: readonly T[]): T | null {
  return value !== null && (allowed as readonly string[]).includes(value) ? (value as T) : null;
}

function nonEmpty(value: string | null): string | null {
  return value === null || value === "" ? null : value;
}

// Language ------------------------------------------------------------------------------------

export const LANGUAGES = ["en", "ar"] as const;
export type Language = (typeof LANGUAGES)[number];

/** The stored language, or null when none (or an unknown one such as `fr`) is stored. */
export function readStoredLanguage(): Language | null {
  return oneOf(storage.getItem(StorageKey.lang), LANGUAGES);
}

export function saveLanguage(code: Language): void {
  storage.setItem(StorageKey.lang, code);
}

// Theme ---------------------------------------------------------------------------------------

export const THEMES = ["system", "light", "dark"] as const;
export type Theme = (typeof THEMES)[number];

export function readTheme(): Theme {
  return oneOf(storage.getItem(StorageKey.theme), THEMES) ?? "system";
}

export function saveTheme(theme: Theme): void {
  storage.setItem(StorageKey.theme, theme);
}

// Flags ---------------------------------------------------------------------------------------

export function readAdvancedMode(): boolean {
  return storage.getItem(StorageKey.advancedMode) === FLAG_ON;
}

/** Off removes the key rather than storing a zero. */
export function saveAdvancedMode(on: boolean): void {
  if (on) storage.setItem(StorageKey.advancedMode, FLAG_ON);
  else storage.removeItem(StorageKey.advancedMode);
}

export function isExplainerDismissed(section: string): boolean {
  return storage.getItem(explainerDismissedKey(section)) === FLAG_ON;
}

export function dismissExplainer(section: string): void {
  storage.setItem(explainerDismissedKey(section), FLAG_ON);
}

export function readOnboarded(): boolean {
  return storage.getItem(StorageKey.onboarded) === FLAG_ON;
}

export function markOnboarded(): void {
  storage.setItem(StorageKey.onboarded, FLAG_ON);
}

// Internet provider ---------------------------------------------------------------------------

export const ISP_IDS = ["we", "orange", "vodafone", "etisalat", "other"] as const;
export type IspId = (typeof ISP_IDS)[number];

/** The chosen provider, or null when none (or an unknown id) is stored; screens show null as `other`. */
export function readIsp(): IspId | null {
  return oneOf(storage.getItem(StorageKey.isp), ISP_IDS);
}

export function saveIsp(id: IspId): void {
  storage.setItem(StorageKey.isp, id);
}

// Session memory ------------------------------------------------------------------------------

export function readLastHost(): string | null {
  return nonEmpty(storage.getItem(StorageKey.lastHost));
}

export function saveLastHost(host: string): void {
  storage.setItem(StorageKey.lastHost, host);
}

export function readLastUsername(): string | null {
  return nonEmpty(storage.getItem(StorageKey.lastUsername));
}

export function saveLastUsername(username: string): void {
  storage.setItem(StorageKey.lastUsername, username);
}

export function forgetLastUsername(): void {
  storage.removeItem(StorageKey.lastUsername);
}

/** The stored section when it is one of the console's sections, else null. */
export function readStoredSection(): SectionId | null {
  const value = storage.getItem(StorageKey.section);
  return isSectionId(value) ? value : null;
}

export function readSection(): SectionId {
  return readStoredSection() ?? "overview";
}

export function saveSection(section: SectionId): void {
  storage.setItem(StorageKey.section, section);
}

export function forgetSection(): void {
  storage.removeItem(StorageKey.section);
}

export function readSidebarCollapsed(): string[] {
  const value = readJson(StorageKey.sidebarCollapsed);
  return Array.isArray(value) ? value.filter((group): group is string => typeof group === "string") : [];
}

export function saveSidebarCollapsed(groups: readonly string[]): void {
  writeJson(StorageKey.sidebarCollapsed, groups);
}

export function readDeviceType(host: string): string | null {
  return nonEmpty(storage.getItem(deviceTypeKey(host)));
}

export function saveDeviceType(host: string, deviceType: string): void {
  storage.setItem(deviceTypeKey(host), deviceType);
}

// Adapter choice per router address ----------------------------------------------------------

export function readAdapterPicks(): Record<string, string> {
  return readTextRecord(StorageKey.adapterPick);
}

export function recallPick(host: string): string | null {
  return readAdapterPicks()[host] ?? null;
}

/** Remembers the model chosen for `host`; null forgets the address. */
export function rememberPick(host: string, adapterId: string | null): void {
  const picks = readAdapterPicks();
  if (adapterId === null) delete picks[host];
  else picks[host] = adapterId;
  writeJson(StorageKey.adapterPick, picks);
}

// Wi-Fi screen layout -------------------------------------------------------------------------

export const WIFI_VIEWS = ["grid", "table"] as const;
export type WifiView = (typeof WIFI_VIEWS)[number];

export function readWifiView(): WifiView {
  return oneOf(storage.getItem(StorageKey.wifiView), WIFI_VIEWS) ?? "grid";
}

export function saveWifiView(view: WifiView): void {
  storage.setItem(StorageKey.wifiView, view);
}
