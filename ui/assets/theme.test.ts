// The theme's colour roles, read from the stylesheet itself: every colour text is written in
// reads at 4.5:1 on every surface text stands on, in the light and the dark theme, and the dark
// theme chosen in settings is the same as the one the system's dark preference brings.
// The browser audit sees only what the built screens draw; this covers every pairing at once.

import { readFileSync } from "node:fs";
import { join } from "node:path";

const css = readFileSync(join(__dirname, "theme.css"), "utf8");

/** The custom properties declared in the first rule whose selector starts as given. */
function rolesOf(selectorStart: string): Map<string, string> {
  const start = css.indexOf(selectorStart);
  if (start < 0) throw new Error(`no rule ${selectorStart} in theme.css`);
  const open = css.indexOf("{", start);
  const body = css.slice(open + 1, css.indexOf("}", open));
  const roles = new Map<string, string>();
  for (const [, name, value] of body.matchAll(/--([\w-]+):\s*([^;]+);/g)) roles.set(name!, value!.trim());
  return roles;
}

const light = rolesOf(":root {");
const darkBySetting = new Map([...light, ...rolesOf(':root[data-theme="dark"]')]);
const darkBySystem = new Map([...light, ...rolesOf(':root:not([data-theme="light"])')]);

function luminance(hex: string): number {
  const match = /^#([0-9a-f]{6})$/i.exec(hex);
  if (!match) throw new Error(`not a #rrggbb colour: ${hex}`);
  const value = parseInt(match[1]!, 16);
  const [r, g, b] = [value >> 16, (value >> 8) & 0xff, value & 0xff].map((channel) => {
    const c = channel / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r! + 0.7152 * g! + 0.0722 * b!;
}

function contrast(a: string, b: string): number {
  const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (high! + 0.05) / (low! + 0.05);
}

const TEXT_ROLES = ["text-1", "text-2", "text-3", "primary", "info", "violet", "success", "warning", "danger"];
const SURFACES = ["surface-0", "surface-1", "surface-2", "info-surface", "warning-surface", "danger-surface"];
/** Filled controls: the text role on the background role. */
const FILLED: [string, string][] = [
  ["primary-text", "primary"],
  ["danger-text", "danger"],
];

describe.each([
  ["light", light],
  ["dark", darkBySetting],
])("the %s theme", (_name, roles) => {
  const colour = (role: string): string => {
    const value = roles.get(role);
    if (value === undefined) throw new Error(`the theme has no --${role}`);
    return value;
  };

  it("writes every text colour at 4.5:1 or more on every surface", () => {
    const weak = TEXT_ROLES.flatMap((text) =>
      SURFACES.map((surface) => ({ pair: `${text} on ${surface}`, ratio: contrast(colour(text), colour(surface)) })),
    ).filter(({ ratio }) => ratio < 4.5);
    expect(weak).toEqual([]);
  });

  it.each(FILLED)("writes %s on %s at 4.5:1 or more", (text, background) => {
    expect(contrast(colour(text), colour(background))).toBeGreaterThanOrEqual(4.5);
  });
});

it("the dark theme is the same whether chosen in settings or brought by the system", () => {
  expect(Object.fromEntries(darkBySystem)).toEqual(Object.fromEntries(darkBySetting));
});

it("the contrast measure matches known ratios", () => {
  expect(contrast("#000000", "#ffffff")).toBeCloseTo(21, 5);
  expect(contrast("#767676", "#ffffff")).toBeCloseTo(4.54, 2);
  expect(contrast("#ffffff", "#ffffff")).toBe(1);
});
