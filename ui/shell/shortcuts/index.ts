export { captureChord, chordText, isApplePlatform, jumpText, matches, type ChordKeyEvent } from "./chords";
export { useShortcutChords } from "./useShortcutChords";
