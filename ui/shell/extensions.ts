// Pieces of the frame that other parts of the console provide: the command palette, the shortcut
// help overlay and the sidebar footer's controls (update button, theme switch). Each plugs in with
// one line; until then the frame simply has no such piece.

import type { ComponentType } from "react";

import type { SectionId } from "./sections";
import type { ShellAdapter } from "../platform/sections";

export interface PaletteProps {
  adapter: ShellAdapter;
  host: string;
  /** The router's declared sections, not narrowed by the mode (every section while unknown). */
  supportedSections: readonly SectionId[];
  advancedMode: boolean;
  enableAdvancedMode: () => void;
  /** Opens the section and closes the palette. */
  selectSection: (id: SectionId) => void;
  onLogout: () => void;
  onClose: () => void;
}

export interface HelpOverlayProps {
  onClose: () => void;
}

export interface ShellExtensions {
  palette?: ComponentType<PaletteProps>;
  helpOverlay?: ComponentType<HelpOverlayProps>;
  /** Drawn top to bottom above "Sign out". */
  sidebarFooter: ComponentType[];
}

export const SHELL_EXTENSIONS: ShellExtensions = {
  sidebarFooter: [],
};
