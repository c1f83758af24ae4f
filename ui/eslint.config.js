// Lint of the interface: the TypeScript rules, and the boundaries between its layers.
//
// The layers, and what each may import:
//   platform/  – bridge, storage, languages, kit, router proxy and the shared features: only platform
//   screens/X  – one section (or family of sections): platform, and its own folder; never another screen
//   shell/     – the signed-in frame: platform and the screens it draws
//   session/   – search and sign-in: platform only
//   App.tsx, main.tsx – the page itself, which wires the session flow to the shell
// Tests follow the same rules as the code they test.

import js from "@eslint/js";
import boundaries from "eslint-plugin-boundaries";
import tseslint from "typescript-eslint";

const TRANSLATION_WITH_VALUES = "CallExpression[callee.name='t'][arguments.length>1]";
const ISOLATION_SELECTORS = ["JSXElement", "JSXFragment"].flatMap((parent) =>
  ["", "ConditionalExpression > ", "LogicalExpression > "].map(
    (between) => `${parent} > JSXExpressionContainer > ${between}${TRANSLATION_WITH_VALUES}`,
  ),
);
const ISOLATION_MESSAGE = "Translated text with values is drawn through tIsolated, so each value keeps its direction";

export default tseslint.config(
  { ignores: ["dist/**", "node_modules/**"] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx}"],
    plugins: { boundaries },
    settings: {
      "import/resolver": { node: { extensions: [".ts", ".tsx", ".js"] } },
      "boundaries/include": ["platform/**", "screens/**", "shell/**", "session/**", "App.tsx", "main.tsx"],
      "boundaries/elements": [
        { type: "platform", pattern: "platform", mode: "folder" },
        { type: "screen", pattern: "screens/*", mode: "folder", capture: ["screen"] },
        { type: "shell", pattern: "shell", mode: "folder" },
        { type: "session", pattern: "session", mode: "folder" },
        { type: "app", pattern: ["App.tsx", "main.tsx"], mode: "file" },
      ],
    },
    rules: {
      "boundaries/element-types": [
        "error",
        {
          default: "disallow",
          message: "${file.type} must not import ${dependency.type} (see the layers in eslint.config.js)",
          rules: [
            { from: "platform", allow: ["platform"] },
            { from: "screen", allow: ["platform", ["screen", { screen: "${from.screen}" }]] },
            { from: "shell", allow: ["platform", "screen", "shell"] },
            { from: "session", allow: ["platform", "session"] },
            { from: "app", allow: ["platform", "session", "shell", "app"] },
          ],
        },
      ],
      // Every file belongs to a layer, so no import escapes the rule above.
      "boundaries/no-unknown-files": "error",
    },
  },
  {
    files: ["**/*.{ts,tsx}"],
    rules: {
      // TypeScript checks names itself (with Vitest's globals declared by tsconfig's "vitest/globals").
      "no-undef": "off",
      // A leading underscore marks a parameter a signature needs but the body does not, as tsc allows.
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_", varsIgnorePattern: "^_" }],
    },
  },
  {
    files: ["**/*.tsx"],
    rules: {
      // A value put into translated text that is drawn must keep its own direction: `t` answers a
      // plain string, in which "2.4 GHz" beside a count reads "GHz 2 2.4" in Arabic. Drawn texts
      // with values use `tIsolated`, which puts each value in a <bdi>.
      "no-restricted-syntax": ["error", ...ISOLATION_SELECTORS.map((selector) => ({ selector, message: ISOLATION_MESSAGE }))],
    },
  },
  {
    // Plain scripts the page loads as they are, in the web view.
    files: ["public/**/*.js"],
    languageOptions: { sourceType: "script", globals: { document: "readonly", window: "readonly", fetch: "readonly" } },
  },
);
