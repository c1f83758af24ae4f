// Start-up wiring: the assembled dictionaries and the stored language preference. Runs after the
// local store has been loaded and before the first screen is drawn.

import { readStoredLanguage, saveLanguage } from "../storage/preferences";
import { startLocalisation } from "./translator";
import type { Language } from "./language";

export function startInterfaceLanguage(): Language {
  return startLocalisation({ preference: { read: readStoredLanguage, write: saveLanguage } });
}
