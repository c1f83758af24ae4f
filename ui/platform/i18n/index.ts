export { t, tIsolated, currentLanguage, setLanguage, startLocalisation, hasText, subscribeLanguage } from "./translator";
export type { LanguagePreference } from "./translator";
export { useLanguage } from "./useLanguage";
export type { LanguageView } from "./useLanguage";
export { chooseLanguage, directionOf, isLanguage, LANGUAGES } from "./language";
export type { Language } from "./language";
export type { AreaTexts, Dictionary } from "./dictionary";
export type { TextValues } from "./interpolate";
export { Value, isolateValues } from "./isolate";
