// Guards the two dictionaries as areas are added: same keys, same placeholders, the Arabic
// conventions, and no `t("...")` call in the code for a key that exists in neither language.

import { readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";

import { areaTexts, dictionaries, duplicates } from "./areas";
import { assembleDictionaries } from "./dictionary";
import { placeholderNames } from "./interpolate";
import { SECTION_IDS } from "../storage/sections";

const UI_ROOT = join(__dirname, "..", "..");
const { en, ar } = dictionaries;

function placeholderSet(text: string): string {
  return [...new Set(placeholderNames(text))].sort().join(",");
}

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    if (entry.name === "node_modules" || entry.name === "dist" || entry.name.startsWith(".")) return [];
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

describe("the dictionaries", () => {
  it("are assembled from the area files", () => {
    expect(Object.keys(areaTexts).length).toBeGreaterThan(1);
    expect(Object.keys(areaTexts).some((path) => path.includes("node_modules"))).toBe(false);
    expect(en.app_title).toBe("Quorvel");
  });

  it("have no key defined by two areas", () => {
    expect(duplicates).toEqual([]);
  });

  it("hold the same keys in English and Arabic", () => {
    const enKeys = Object.keys(en);
    const arKeys = Object.keys(ar);
    expect({ missingInArabic: enKeys.filter((key) => !(key in ar)), missingInEnglish: arKeys.filter((key) => !(key in en)) }).toEqual(
      { missingInArabic: [], missingInEnglish: [] },
    );
  });

  it("use the same placeholder names in both languages", () => {
    const mismatched = Object.keys(en)
      .filter((key) => key in ar && placeholderSet(en[key] ?? "") !== placeholderSet(ar[key] ?? ""))
      .map((key) => `${key}: en {${placeholderSet(en[key] ?? "")}} ar {${placeholderSet(ar[key] ?? "")}}`);
    expect(mismatched).toEqual([]);
  });

  it("have well-formed keys and no empty texts", () => {
    const bad = [...Object.entries(en), ...Object.entries(ar)]
      .filter(([key, text]) => !/^[a-z][a-zA-Z0-9]*(_[a-zA-Z0-9]+)*$/.test(key) || text.trim() === "")
      .map(([key]) => key);
    expect(bad).toEqual([]);
  });

  it("write Arabic with Western digits and keep the fixed words", () => {
    const easternDigits = /[\u0660-\u0669\u06F0-\u06F9]/;
    expect(Object.keys(ar).filter((key) => easternDigits.test(ar[key] ?? ""))).toEqual([]);
    expect(ar.lan_change_token).toBe("CHANGE");
    expect(en.lan_change_token).toBe("CHANGE");
    expect(ar.app_title).toBe("Quorvel");
  });

  it("hold every member of the key families that code composes", () => {
    const composed = [
      ...SECTION_IDS.map((id) => `section_${id}`),
      ...["status", "wifi", "network", "firewall", "security", "system"].map((group) => `group_${group}`),
    ];
    expect(composed.filter((key) => !(key in en))).toEqual([]);
  });

  it("name every explainer after a section that has a name", () => {
    const orphans = Object.keys(en)
      .filter((key) => key.startsWith("explainer_"))
      .filter((key) => !(`section_${key.slice("explainer_".length)}` in en));
    expect(orphans).toEqual([]);
  });

  it("contain every key that code looks up with a literal t(\"...\")", () => {
    const call = /(?<![\w$])t\(\s*(["'])([^"'\\]+)\1/g;
    const unknown: string[] = [];
    let calls = 0;
    for (const file of sourceFiles(UI_ROOT)) {
      const source = readFileSync(file, "utf8");
      for (const match of source.matchAll(call)) {
        const key = match[2] ?? "";
        calls++;
        if (!(key in en) && !(key in ar)) unknown.push(`${relative(UI_ROOT, file)}: ${key}`);
      }
    }
    expect(calls).toBeGreaterThan(10);
    expect(unknown).toEqual([]);
  });
});

describe("assembling areas", () => {
  it("reports a key that two areas define", () => {
    const { duplicates: found, dictionaries: merged } = assembleDictionaries({
      "a.texts.ts": { en: { save: "Save" }, ar: { save: "حفظ" } },
      "b.texts.ts": { en: { save: "Store", other: "x" }, ar: { other: "س" } },
    });
    expect(found).toEqual([{ key: "save", areas: ["a.texts.ts", "b.texts.ts"] }]);
    expect(merged.en.other).toBe("x");
  });
});
