import { useEffect, useRef } from "react";

import { modalDialogOpen } from "../platform/kit";
import { jumpDigit, matches } from "./shortcuts/chords";
import { useShortcutChords } from "./shortcuts/useShortcutChords";

export interface ShellKeyActions {
  togglePalette: () => void;
  toggleHelp: () => void;
  refreshAll: () => void;
  openSettings: () => void;
  /** Whether the palette, the help overlay or the drawer is open: only then is Escape the shell's. */
  overlayOpen: boolean;
  /** Escape: close whatever overlay is open. */
  closeOverlays: () => void;
  /** Command or Control with a digit: the section at that position of the full list. */
  jumpTo: (position: number) => void;
}

/** One handler on the window for the console's chords while the shell is shown. */
export function useShellKeyboard(actions: ShellKeyActions): void {
  const chords = useShortcutChords();
  const latest = useRef({ actions, chords });
  latest.current = { actions, chords };

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const { actions: act, chords: bound } = latest.current;
      // A screen's dialog is modal to the keyboard too: its own keys (Escape, Enter) are its.
      if (event.defaultPrevented || modalDialogOpen()) return;
      const handled = (run: () => void) => {
        event.preventDefault();
        run();
      };
      if (matches(bound.palette, event)) return handled(act.togglePalette);
      if (matches(bound.help, event)) return handled(act.toggleHelp);
      if (matches(bound.refresh, event)) return handled(act.refreshAll);
      if (matches(bound.settings, event)) return handled(act.openSettings);
      // With nothing open, Escape is left to whoever else listens (the web view, a field).
      if (event.key === "Escape") return act.overlayOpen ? handled(act.closeOverlays) : undefined;
      const digit = jumpDigit(event);
      if (digit !== null) return handled(() => act.jumpTo(digit));
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);
}
