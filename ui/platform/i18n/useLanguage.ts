import { useCallback, useSyncExternalStore, type ReactNode } from "react";

import { currentLanguage, setLanguage, subscribeLanguage, t, tIsolated } from "./translator";
import { directionOf, type Language } from "./language";
import type { TextValues } from "./interpolate";

export interface LanguageView {
  language: Language;
  dir: "ltr" | "rtl";
  /** Bound to the language of this render, so a component using it redraws on every switch. */
  t: (key: string, values?: TextValues) => string;
  /** The same text for drawing: each value isolated in a <bdi> (see isolate.tsx). */
  tIsolated: (key: string, values?: TextValues) => ReactNode;
  setLanguage: (language: Language) => void;
}

/**
 * Subscribes the component to language switches. Every component that shows text uses it (or sits
 * under one that does), so one setLanguage redraws all texts at once.
 */
export function useLanguage(): LanguageView {
  const language = useSyncExternalStore(subscribeLanguage, currentLanguage, currentLanguage);
  // A new function per language makes memoised children that receive `t` redraw as well.
  const translate = useCallback((key: string, values?: TextValues) => t(key, values), [language]);
  const translateIsolated = useCallback((key: string, values?: TextValues) => tIsolated(key, values), [language]);
  return { language, dir: directionOf(language), t: translate, tIsolated: translateIsolated, setLanguage };
}
