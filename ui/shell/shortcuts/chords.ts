// Keyboard chords: whether a key press is one, how one reads on screen, and taking one from a
// key press (the rebind dialog).

import type { ShortcutChord } from "../../platform/storage";

/** The parts of a key press that a chord looks at. */
export interface ChordKeyEvent {
  key: string;
  metaKey: boolean;
  ctrlKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
}

/** Apple systems name the platform Mac…, iPhone, iPad or iPod. */
export function isApplePlatform(platformName: string = typeof navigator === "undefined" ? "" : navigator.platform): boolean {
  return /Mac|iPhone|iPad|iPod/.test(platformName);
}

/** Command and Control count as the same modifier, so one binding works on every system. */
function commandOrControl(event: ChordKeyEvent): boolean {
  return event.metaKey || event.ctrlKey;
}

export function matches(chord: ShortcutChord, event: ChordKeyEvent): boolean {
  return (
    commandOrControl(event) === chord.meta &&
    event.shiftKey === chord.shift &&
    event.altKey === chord.alt &&
    event.key.toLowerCase() === chord.key
  );
}

const KEY_NAMES: Readonly<Record<string, string>> = {
  " ": "Space",
  arrowup: "↑",
  arrowdown: "↓",
  arrowleft: "←",
  arrowright: "→",
  escape: "Esc",
  enter: "↵ Enter",
  tab: "Tab",
  backspace: "⌫",
};

export function chordText(chord: ShortcutChord, apple: boolean = isApplePlatform()): string {
  const parts: string[] = [];
  if (chord.meta) parts.push(apple ? "⌘ Cmd" : "Ctrl");
  if (chord.alt) parts.push(apple ? "⌥ Opt" : "Alt");
  if (chord.shift) parts.push(apple ? "⇧ Shift" : "Shift");
  parts.push(KEY_NAMES[chord.key] ?? chord.key.toUpperCase());
  return parts.join("+");
}

/** The text of the numbered jump to section `digit` (Command or Control with the digit). */
export function jumpText(digit: number | string, apple: boolean = isApplePlatform()): string {
  return apple ? `⌘ Cmd+${digit}` : `Ctrl+${digit}`;
}

const LONE_MODIFIERS = new Set(["meta", "control", "shift", "alt", "os"]);

/** The chord a key press makes, or null while only a modifier is down. */
export function captureChord(event: ChordKeyEvent): ShortcutChord | null {
  const key = event.key.toLowerCase();
  if (LONE_MODIFIERS.has(key)) return null;
  return { key, meta: commandOrControl(event), shift: event.shiftKey, alt: event.altKey };
}
