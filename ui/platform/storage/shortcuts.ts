// Rebindable keyboard chords of four console actions, merged over their defaults.

import { storage } from "./backing";
import { raiseStoreEvent, StoreEvents } from "./events";
import { isPlainObject, readJson, writeJson } from "./json";
import { StorageKey } from "./keys";

export const SHORTCUT_IDS = ["palette", "help", "refresh", "settings"] as const;
export type ShortcutId = (typeof SHORTCUT_IDS)[number];

export interface ShortcutChord {
  /** Lower-case key name. */
  key: string;
  /** Command on Apple platforms, Control elsewhere. */
  meta: boolean;
  shift: boolean;
  alt: boolean;
}

export type Shortcuts = Record<ShortcutId, ShortcutChord>;

const metaChord = (key: string): ShortcutChord => ({ key, meta: true, shift: false, alt: false });

export const DEFAULT_SHORTCUTS: Readonly<Shortcuts> = Object.freeze({
  palette: metaChord("k"),
  help: metaChord("/"),
  refresh: metaChord("r"),
  settings: metaChord(","),
});

function readChord(value: unknown): ShortcutChord | null {
  if (!isPlainObject(value) || typeof value.key !== "string" || value.key === "") return null;
  return { key: value.key, meta: value.meta === true, shift: value.shift === true, alt: value.alt === true };
}

/** The bindings: each stored chord that reads as one, else that action's default. */
export function readShortcuts(): Shortcuts {
  const stored = readJson(StorageKey.shortcuts);
  const merged: Shortcuts = { ...DEFAULT_SHORTCUTS };
  if (isPlainObject(stored)) {
    for (const id of SHORTCUT_IDS) merged[id] = readChord(stored[id]) ?? DEFAULT_SHORTCUTS[id];
  }
  return merged;
}

export function setShortcut(id: ShortcutId, chord: ShortcutChord): void {
  writeJson(StorageKey.shortcuts, { ...readShortcuts(), [id]: chord });
  raiseStoreEvent(StoreEvents.shortcutsChanged);
}

export function resetShortcuts(): void {
  storage.removeItem(StorageKey.shortcuts);
  raiseStoreEvent(StoreEvents.shortcutsChanged);
}
