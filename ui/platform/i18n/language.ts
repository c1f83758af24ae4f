// Which language the interface starts in, and the document attributes that follow from it.

export type Language = "en" | "ar";

export const LANGUAGES: readonly Language[] = ["en", "ar"];

export function isLanguage(value: unknown): value is Language {
  return value === "en" || value === "ar";
}

/**
 * The stored choice wins when it names a language we have; anything else stored (say "fr") counts
 * as no choice, and the system's preferred language decides: Arabic for any "ar" tag, else English.
 */
export function chooseLanguage(stored: string | null | undefined, systemLanguage: string | null | undefined): Language {
  if (isLanguage(stored)) return stored;
  return (systemLanguage ?? "").toLowerCase().startsWith("ar") ? "ar" : "en";
}

export function directionOf(language: Language): "rtl" | "ltr" {
  return language === "ar" ? "rtl" : "ltr";
}

export function applyDocumentAttributes(language: Language, root: HTMLElement = document.documentElement): void {
  root.lang = language;
  root.dir = directionOf(language);
}

export function systemLanguage(): string {
  return typeof navigator === "undefined" ? "" : (navigator.languages?.[0] ?? navigator.language ?? "");
}
