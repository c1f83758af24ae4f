// @vitest-environment node
// The lint rule that keeps values in drawn translated text isolated: raw `t` with values as a
// child of an element is refused; attributes (plain strings) and tIsolated pass.
import { ESLint } from "eslint";
import { fileURLToPath } from "node:url";

const root = fileURLToPath(new URL("../../", import.meta.url));
const eslint = new ESLint({ cwd: root });

async function isolationErrors(body: string): Promise<number> {
  const source = `declare const t: (key: string, values?: object) => string;
declare const tIsolated: (key: string, values?: object) => unknown;
declare const n: number;
declare const on: boolean;
export const Example = () => ${body};
`;
  const [result] = await eslint.lintText(source, { filePath: `${root}screens/wifi/Example.tsx` });
  return (result?.messages ?? []).filter((message) => message.ruleId === "no-restricted-syntax").length;
}

describe("lint rule: values in drawn translated text", () => {
  it.each([
    ["a child of an element", '<p>{t("currently_active", { n })}</p>', 1],
    ["a child of a fragment", '<>{t("currently_active", { n })}</>', 1],
    ["either side of a condition", '<p>{on ? t("a", { n }) : t("b", { n })}</p>', 2],
    ["after a condition", '<p>{on && t("a", { n })}</p>', 1],
    ["through tIsolated", '<p>{tIsolated("currently_active", { n })}</p>', 0],
    ["without values", '<p>{t("refresh")}</p>', 0],
    ["in an attribute, which is a plain string", '<img alt={t("qr_image_alt", { n })} />', 0],
  ])("%s", async (_case, body, errors) => {
    expect(await isolationErrors(body)).toBe(errors);
  }, 30_000);
});
