// The dictionaries are assembled from area files: every `*.texts.ts` module under ui/ exports the
// texts of one area of the interface in both languages side by side, so a screen brings its own
// texts in its own folder and nobody edits one giant file.

import type { Language } from "./language";

export type Dictionary = Readonly<Record<string, string>>;

/** What an area file exports as `texts`: the same keys in English and in Arabic. */
export interface AreaTexts {
  readonly en: Dictionary;
  readonly ar: Dictionary;
}

export interface AssembledDictionaries {
  readonly dictionaries: Readonly<Record<Language, Dictionary>>;
  /** Keys that more than one area defines, with the areas; the dictionary test fails on any. */
  readonly duplicates: ReadonlyArray<{ key: string; areas: string[] }>;
}

export function assembleDictionaries(areas: Readonly<Record<string, AreaTexts>>): AssembledDictionaries {
  const en: Record<string, string> = {};
  const ar: Record<string, string> = {};
  const owner = new Map<string, string>();
  const duplicates: Array<{ key: string; areas: string[] }> = [];
  for (const area of Object.keys(areas).sort()) {
    const texts = areas[area];
    if (!texts) continue;
    for (const key of new Set([...Object.keys(texts.en), ...Object.keys(texts.ar)])) {
      const previous = owner.get(key);
      if (previous !== undefined) duplicates.push({ key, areas: [previous, area] });
      else owner.set(key, area);
    }
    Object.assign(en, texts.en);
    Object.assign(ar, texts.ar);
  }
  return { dictionaries: { en, ar }, duplicates };
}
