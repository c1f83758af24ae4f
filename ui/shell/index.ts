// The console's frame once signed in: navigation, header, heartbeat, session countdown, chords.

export { AppShell, OPEN_HELP_EVENT } from "./AppShell";
export { SectionPlaceholder } from "./SectionPlaceholder";
export { SECTION_SCREENS } from "./screens";
export { SHELL_EXTENSIONS, type HelpOverlayProps, type PaletteProps, type ShellExtensions } from "./extensions";
export {
  BOTTOM_BAR_SECTIONS,
  GROUP_IDS,
  SECTIONS,
  isAdvancedSection,
  sectionAtPosition,
  sectionEntry,
  supportedSections,
  visibleSections,
  type GroupId,
  type IconRole,
  type SectionEntry,
  type SectionId,
} from "./sections";
export { ShellIcon } from "./icons";
export { captureChord, chordText, isApplePlatform, jumpText, matches, useShortcutChords, type ChordKeyEvent } from "./shortcuts";
export type { RouterOperations, SectionScreenProps, ShellAdapter, ShellSession } from "../platform/sections";
