// The active language and the lookup of texts. Plain module state, so code outside React (time
// formats, the audit renderer, notices) translates with the same `t` as the components.

import type { ReactNode } from "react";

import { interpolate, type TextValues } from "./interpolate";
import { isolateValues } from "./isolate";
import { applyDocumentAttributes, chooseLanguage, systemLanguage, type Language } from "./language";
import type { Dictionary } from "./dictionary";
import { dictionaries as assembled } from "./areas";

/** Where the language choice is kept between launches. */
export interface LanguagePreference {
  read(): string | null | undefined;
  write(language: Language): void;
}

type Listener = () => void;

// English with every area's texts until start-up says otherwise, so tests that draw a screen
// without starting the interface still see real texts.
let dictionaries: Readonly<Record<Language, Dictionary>> = assembled;
let active: Language = "en";
let preference: LanguagePreference | undefined;
const listeners = new Set<Listener>();

export function currentLanguage(): Language {
  return active;
}

export function hasText(key: string): boolean {
  return key in dictionaries[active] || key in dictionaries.en;
}

/** The text of a key in the active language, else in English, else the key itself. */
export function t(key: string, values?: TextValues): string {
  const text = dictionaries[active][key] ?? dictionaries.en[key] ?? key;
  return interpolate(text, values);
}

/**
 * The text of a key for drawing, each value in its own <bdi> so it keeps its direction inside the
 * sentence. Plain strings (titles, notices, alt texts) use `t`.
 */
export function tIsolated(key: string, values?: TextValues): ReactNode {
  return isolateValues(dictionaries[active][key] ?? dictionaries.en[key] ?? key, values);
}

/**
 * Chooses the start-up language (stored choice, else the system language) before the first screen
 * is drawn, and sets the document's `lang` and `dir`.
 */
export function startLocalisation(options: {
  dictionaries?: Readonly<Record<Language, Dictionary>>;
  preference?: LanguagePreference;
  systemLanguage?: string;
}): Language {
  dictionaries = options.dictionaries ?? assembled;
  preference = options.preference;
  let stored: string | null | undefined;
  try {
    stored = preference?.read();
  } catch {
    stored = undefined;
  }
  select(chooseLanguage(stored, options.systemLanguage ?? systemLanguage()));
  return active;
}

/** Stores the choice, switches the dictionary, sets the document attributes and redraws every text. */
export function setLanguage(language: Language): void {
  try {
    preference?.write(language);
  } catch {
    // A failed write only costs the choice at the next launch.
  }
  select(language);
}

export function subscribeLanguage(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function select(language: Language): void {
  active = language;
  if (typeof document !== "undefined") applyDocumentAttributes(language);
  for (const listener of [...listeners]) listener();
}
