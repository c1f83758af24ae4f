import { useEffect, useRef } from "react";

import { matches } from "./shortcuts/chords";
import { useShortcutChords } from "./shortcuts/useShortcutChords";

export interface ShellKeyActions {
  togglePalette: () => void;
  toggleHelp: () => void;
  refreshAll: () => void;
  openSettings: () => void;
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
      const handled = (run: () => void) => {
        event.preventDefault();
        run();
      };
      if (matches(bound.palette, event)) return handled(act.togglePalette);
      if (matches(bound.help, event)) return handled(act.toggleHelp);
      if (matches(bound.refresh, event)) return handled(act.refreshAll);
      if (matches(bound.settings, event)) return handled(act.openSettings);
      if (event.key === "Escape") return handled(act.closeOverlays);
      if ((event.metaKey || event.ctrlKey) && /^[1-9]$/.test(event.key)) {
        return handled(() => act.jumpTo(Number(event.key)));
      }
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);
}
