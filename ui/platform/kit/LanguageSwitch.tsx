import { LANGUAGES, useLanguage, type Language } from "../i18n";
import "./LanguageSwitch.css";

/** Each language is named in itself, so a reader of either finds their own whatever is showing. */
const NAMES: Readonly<Record<Language, string>> = { en: "English", ar: "العربية" };

/**
 * The two languages as a pair of pressed/unpressed buttons. Choosing one stores it and redraws
 * every text at once; it sits wherever a user may be stuck in a language they cannot read (the
 * shell, the sign-in and the introduction).
 */
export function LanguageSwitch({ testId = "language-switch" }: { testId?: string }) {
  const { t, language, setLanguage } = useLanguage();
  return (
    <div className="kit-language-switch" role="group" aria-label={t("language_label")} data-testid={testId}>
      {LANGUAGES.map((code) => (
        <button
          key={code}
          type="button"
          className="kit-button kit-language-option"
          lang={code}
          aria-pressed={language === code}
          data-testid={`${testId}-${code}`}
          onClick={() => setLanguage(code)}
        >
          {NAMES[code]}
        </button>
      ))}
    </div>
  );
}
