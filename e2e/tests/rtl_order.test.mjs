// Composite labels of the first screens in Arabic, checked where they are drawn: a label with a
// count, a band with its unit, a figure with "Mbps". Right-to-left layout puts the first piece of
// a label at the right; a value inside it ("2.4 GHz", "12.5 Mbps") must still read left to right
// as one unit and must not be torn apart by its neighbours. The check reads each glyph's position
// on the page, so it catches what a correct `dir` attribute still lets through.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { netnsUnavailable } from "../lib/netns.mjs";
import { ScreensHome, drawingFaults, drawnCharacters, openSection, signedInPage, waitOrExplain } from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

/** A label followed by its count: "2.4 GHz 3", "الكل 5". */
function labelAndCount(text) {
  const match = /^(.*?)\s*(\d+)\s*$/s.exec(text.trim());
  assert.ok(match, `no count at the end of "${text}"`);
  return [match[1], match[2]];
}

/** Pieces joined by the console's " · " separator. */
const separated = (text) => text.split("·").map((piece) => piece.trim()).filter((piece) => piece !== "");

/** The whole text as one piece (a figure with its unit, a band). */
const whole = (text) => [text.trim()];

/** Screen → [selector of the composite labels, how each one's text splits into pieces]. */
const LABELS = {
  overview: [
    ['[data-testid="overview-wifi-band"]', separated],
    ['[data-testid="overview-down"]', whole],
    ['[data-testid="overview-up"]', whole],
  ],
  devices: [['[data-testid^="devices-chip-"]', labelAndCount]],
  wifi: [
    ['[data-testid^="wifi-filter-"]', labelAndCount],
    [".wifi-tile-title", whole],
    [".wifi-band-label", whole],
  ],
};

const READY = {
  overview: "overview-wifi-band",
  devices: "devices-rows",
  wifi: "wifi-card-0",
};

describe("composite labels in Arabic", { skip: unavailable ?? false }, () => {
  /** @type {ScreensHome} */
  let home;
  let page;

  before(async () => {
    home = await ScreensHome.open();
    await home.startConsole({ language: "ar" });
    page = await signedInPage(home);
  });

  after(async () => {
    await page?.context().close();
    await home?.close();
  });

  for (const [screen, labels] of Object.entries(LABELS)) {
    test(`${screen}: every value reads as a unit, in the place the sentence gives it`, async () => {
      assert.equal(await page.evaluate(() => document.documentElement.dir), "rtl");
      await openSection(page, screen);
      await waitOrExplain(page, home, page.getByTestId(READY[screen]).first(), `${screen} did not read the router`);
      await page.locator('[data-testid="section-content"] [aria-busy="true"]').first().waitFor({ state: "detached" });

      const faults = [];
      let checked = 0;
      for (const [selector, split] of labels) {
        const found = page.locator(`[data-testid="section-content"] ${selector}`);
        const count = await found.count();
        assert.ok(count > 0, `${screen}: nothing matches ${selector}`);
        for (let index = 0; index < count; index += 1) {
          const label = found.nth(index);
          const text = await label.textContent();
          const parts = split(text);
          const problems = drawingFaults(await drawnCharacters(label), parts, "rtl");
          for (const problem of problems) faults.push(`${selector} "${text.trim()}": ${problem}`);
          checked += 1;
        }
      }
      assert.ok(checked > 0);
      assert.deepEqual(faults, [], `${screen}, ${checked} labels checked:\n${faults.join("\n")}`);
    });
  }
});
