import { act, render, screen } from "@testing-library/react";

import { chooseLanguage } from "./language";
import { currentLanguage, setLanguage, startLocalisation, t, type LanguagePreference } from "./translator";
import { useLanguage } from "./useLanguage";

const dictionaries = {
  en: {
    greeting: "Hello {{name}}",
    only_english: "Only in English",
    two: "{{a}} and {{b}}",
    tunnel: "Tried https://{{host}}/",
  },
  ar: {
    greeting: "مرحبًا {{name}}",
    two: "{{a}} و {{b}}",
    tunnel: "تمت محاولة https://{{host}}/",
  },
};

function memoryPreference(initial: string | null): LanguagePreference & { stored: string | null } {
  return {
    stored: initial,
    read() {
      return this.stored;
    },
    write(language) {
      this.stored = language;
    },
  };
}

describe("choice of the start-up language", () => {
  it.each([
    { stored: null, system: "ar-EG", expected: "ar" },
    { stored: null, system: "AR", expected: "ar" },
    { stored: "en", system: "ar-EG", expected: "en" },
    { stored: "ar", system: "en-US", expected: "ar" },
    { stored: "fr", system: "ar-SA", expected: "ar" },
    { stored: "fr", system: "en-GB", expected: "en" },
    { stored: "", system: "de-DE", expected: "en" },
    { stored: null, system: "", expected: "en" },
    { stored: null, system: "fr-arab", expected: "en" },
  ])("stored $stored on a $system system starts in $expected", ({ stored, system, expected }) => {
    expect(chooseLanguage(stored, system)).toBe(expected);
  });

  it("sets lang and dir on the document before anything is drawn", () => {
    startLocalisation({ dictionaries, preference: memoryPreference(null), systemLanguage: "ar-EG" });
    expect(document.documentElement.getAttribute("lang")).toBe("ar");
    expect(document.documentElement.getAttribute("dir")).toBe("rtl");

    startLocalisation({ dictionaries, preference: memoryPreference("fr"), systemLanguage: "en-US" });
    expect(document.documentElement.getAttribute("lang")).toBe("en");
    expect(document.documentElement.getAttribute("dir")).toBe("ltr");
  });

  it("starts from the system language when the stored preference cannot be read", () => {
    const broken: LanguagePreference = {
      read: () => {
        throw new Error("store not loaded");
      },
      write: () => undefined,
    };
    expect(startLocalisation({ dictionaries, preference: broken, systemLanguage: "ar" })).toBe("ar");
  });
});

describe("lookup", () => {
  beforeEach(() => {
    startLocalisation({ dictionaries, systemLanguage: "ar-EG" });
  });

  it("answers the active language's text", () => {
    expect(t("greeting", { name: "Salma" })).toBe("مرحبًا Salma");
  });

  it("falls back to English for a key the Arabic dictionary lacks", () => {
    expect(t("only_english")).toBe("Only in English");
  });

  it("shows a key missing in both languages as the key itself", () => {
    expect(t("no_such_key")).toBe("no_such_key");
  });

  it("leaves a placeholder without a value as it is, braces included", () => {
    expect(t("tunnel")).toBe("تمت محاولة https://{{host}}/");
    expect(t("two", { a: "x" })).toBe("x و {{b}}");
    expect(t("two", { a: "x", b: undefined })).toBe("x و {{b}}");
  });

  it("converts values that are not strings and inserts them unescaped", () => {
    expect(t("two", { a: 3, b: false })).toBe("3 و false");
    expect(t("greeting", { name: "<b>&" })).toBe("مرحبًا <b>&");
  });

  it("does not read placeholder names from the prototype of the values", () => {
    expect(t("greeting", {})).toBe("مرحبًا {{name}}");
    expect(t("two", { a: "toString", b: "constructor" })).toBe("toString و constructor");
  });
});

function Greeting() {
  const { t: translate, dir } = useLanguage();
  return (
    <p data-testid="greeting" data-dir={dir}>
      {translate("greeting", { name: "Omar" })}
    </p>
  );
}

describe("setLanguage", () => {
  it("stores the choice, sets the document attributes and redraws mounted texts at once", () => {
    const preference = memoryPreference(null);
    startLocalisation({ dictionaries, preference, systemLanguage: "en-US" });
    render(
      <>
        <Greeting />
        <Greeting />
      </>,
    );
    expect(screen.getAllByTestId("greeting").map((p) => p.textContent)).toEqual(["Hello Omar", "Hello Omar"]);

    act(() => setLanguage("ar"));

    expect(currentLanguage()).toBe("ar");
    expect(preference.stored).toBe("ar");
    expect(document.documentElement.dir).toBe("rtl");
    expect(document.documentElement.lang).toBe("ar");
    for (const p of screen.getAllByTestId("greeting")) {
      expect(p.textContent).toBe("مرحبًا Omar");
      expect(p.dataset.dir).toBe("rtl");
    }
  });

  it("still switches when the preference cannot be written", () => {
    startLocalisation({
      dictionaries,
      preference: {
        read: () => null,
        write: () => {
          throw new Error("disk full");
        },
      },
      systemLanguage: "en",
    });
    setLanguage("ar");
    expect(currentLanguage()).toBe("ar");
    expect(document.documentElement.dir).toBe("rtl");
  });
});
