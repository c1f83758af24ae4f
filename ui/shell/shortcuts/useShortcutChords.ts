import { useEffect, useState } from "react";

import { StoreEvents, readShortcuts, type Shortcuts } from "../../platform/storage";

/**
 * The current bindings, read again whenever they change here (`shortcuts:changed`) or in another
 * window of the same origin (the storage event).
 */
export function useShortcutChords(): Shortcuts {
  const [chords, setChords] = useState<Shortcuts>(readShortcuts);
  useEffect(() => {
    const reread = () => setChords(readShortcuts());
    window.addEventListener(StoreEvents.shortcutsChanged, reread);
    window.addEventListener("storage", reread);
    return () => {
      window.removeEventListener(StoreEvents.shortcutsChanged, reread);
      window.removeEventListener("storage", reread);
    };
  }, []);
  return chords;
}
