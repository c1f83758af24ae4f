// Keyboard chords: whether a key press is one, how one reads on screen, and taking one from a
// key press (the rebind dialog).

import type { ShortcutChord } from "../../platform/storage";

/** The parts of a key press that a chord looks at. */
export interface ChordKeyEvent {
  key: string;
  /** The physical key ("KeyK", "Digit3"), the same whatever keyboard layout is active. */
  code?: string;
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

/** Physical keys of the punctuation that chords use, by the character they give on a US layout. */
const PUNCTUATION_CODES: Readonly<Record<string, string>> = {
  "/": "Slash",
  ",": "Comma",
  ".": "Period",
  ";": "Semicolon",
  "'": "Quote",
  "[": "BracketLeft",
  "]": "BracketRight",
  "-": "Minus",
  "=": "Equal",
  "`": "Backquote",
  "\\": "Backslash",
};

/** The physical key that gives `key` on a US layout, when there is one ("k" → "KeyK"). */
export function codeOfKey(key: string): string | undefined {
  if (/^[a-z]$/.test(key)) return `Key${key.toUpperCase()}`;
  if (/^[0-9]$/.test(key)) return `Digit${key}`;
  return PUNCTUATION_CODES[key];
}

/**
 * The chord's key matches by the character typed or by the physical key, so Ctrl+K still opens
 * the palette while an Arabic layout is active (where that key types "ن").
 */
export function matches(chord: ShortcutChord, event: ChordKeyEvent): boolean {
  if (commandOrControl(event) !== chord.meta || event.shiftKey !== chord.shift || event.altKey !== chord.alt) return false;
  if (event.key.toLowerCase() === chord.key) return true;
  const code = codeOfKey(chord.key);
  return code !== undefined && event.code === code;
}

/** The digit 1–9 of a Command-or-Control press, by character or physical key; null otherwise. */
export function jumpDigit(event: ChordKeyEvent): number | null {
  if (!commandOrControl(event) || event.altKey) return null;
  const fromCode = /^(?:Digit|Numpad)([1-9])$/.exec(event.code ?? "");
  if (fromCode) return Number(fromCode[1]);
  return /^[1-9]$/.test(event.key) ? Number(event.key) : null;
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
