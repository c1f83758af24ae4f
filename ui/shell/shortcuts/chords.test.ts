import { DEFAULT_SHORTCUTS, type ShortcutChord } from "../../platform/storage";
import { captureChord, chordText, isApplePlatform, jumpText, matches, type ChordKeyEvent } from "./chords";

function press(key: string, mods: Partial<Omit<ChordKeyEvent, "key">> = {}): ChordKeyEvent {
  return { key, metaKey: false, ctrlKey: false, shiftKey: false, altKey: false, ...mods };
}

const chord = (key: string, mods: Partial<Omit<ShortcutChord, "key">> = {}): ShortcutChord => ({
  key,
  meta: false,
  shift: false,
  alt: false,
  ...mods,
});

describe("matching a key press", () => {
  it.each([
    ["Control+K", press("k", { ctrlKey: true }), true],
    ["Command+K", press("k", { metaKey: true }), true],
    ["Control+Shift+K (K with capitals)", press("K", { ctrlKey: true, shiftKey: true }), false],
    ["Control+Alt+K", press("k", { ctrlKey: true, altKey: true }), false],
    ["K alone", press("k"), false],
    ["Control+J", press("j", { ctrlKey: true }), false],
  ])("%s against the default palette chord: %s", (_name, event, expected) => {
    expect(matches(DEFAULT_SHORTCUTS.palette, event)).toBe(expected);
  });

  it("a palette rebound to Shift+Meta+P requires the Shift", () => {
    const rebound = chord("p", { meta: true, shift: true });
    expect(matches(rebound, press("P", { metaKey: true, shiftKey: true }))).toBe(true);
    expect(matches(rebound, press("p", { metaKey: true }))).toBe(false);
  });
});

describe("chord text", () => {
  it("orders the parts meta, alt, shift, key on both kinds of system", () => {
    const all = chord("p", { meta: true, shift: true, alt: true });
    expect(chordText(all, true)).toBe("⌘ Cmd+⌥ Opt+⇧ Shift+P");
    expect(chordText(all, false)).toBe("Ctrl+Alt+Shift+P");
    expect(chordText(chord("p", { meta: true, shift: true }), false)).toBe("Ctrl+Shift+P");
  });

  it.each([
    [" ", "Space"],
    ["arrowup", "↑"],
    ["arrowdown", "↓"],
    ["arrowleft", "←"],
    ["arrowright", "→"],
    ["escape", "Esc"],
    ["enter", "↵ Enter"],
    ["tab", "Tab"],
    ["backspace", "⌫"],
    [",", ","],
    ["k", "K"],
    ["f5", "F5"],
  ])("key %j reads %s", (key, text) => {
    expect(chordText(chord(key), false)).toBe(text);
  });

  it("writes the numbered jump per system", () => {
    expect(jumpText(1, true)).toBe("⌘ Cmd+1");
    expect(jumpText(9, false)).toBe("Ctrl+9");
  });

  it.each([
    ["MacIntel", true],
    ["iPhone", true],
    ["iPad", true],
    ["iPod touch", true],
    ["Linux x86_64", false],
    ["Win32", false],
  ])("platform %s is Apple: %s", (name, apple) => {
    expect(isApplePlatform(name)).toBe(apple);
  });
});

describe("capturing a chord", () => {
  it.each(["Meta", "Control", "Shift", "Alt", "OS"])("a lone %s captures nothing", (key) => {
    expect(captureChord(press(key, { shiftKey: key === "Shift", ctrlKey: key === "Control" }))).toBeNull();
  });

  it("takes the modifiers held and the lower-cased key", () => {
    expect(captureChord(press("P", { ctrlKey: true, shiftKey: true }))).toEqual(chord("p", { meta: true, shift: true }));
    expect(captureChord(press("F2", { altKey: true }))).toEqual(chord("f2", { alt: true }));
  });
});
