// Pictures of the first screens (overview, devices, Wi-Fi) against the simulated ZTE H188A, in
// English and Arabic, on a wide (1280 × 800) and a narrow (700 × 900) window. They are written to
// e2e/artifacts/screens-<screen>-<language>-<width>.png for review.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { artifactsDir } from "../lib/console.mjs";
import { netnsUnavailable } from "../lib/netns.mjs";
import { NARROW, ScreensHome, WIDE, openSection, signedInPage, waitOrExplain } from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

/** What shows once each screen has read the router. */
const READY = {
  overview: ["overview-wifi-ssid", "overview-device-0", "overview-internet-status"],
  devices: ["devices-rows"],
  wifi: ["wifi-card-0", "wifi-band-tile-ghz24"],
};

describe("screens in pictures", { skip: unavailable ?? false }, () => {
  /** @type {ScreensHome} */
  let home;
  let page;

  before(async () => {
    home = await ScreensHome.open();
    await home.startConsole();
    // A returning user's own local data: two device names and two recent changes.
    const minutesAgo = (n) => Date.now() - n * 60_000;
    const local = {
      "brivane:device-aliases": { "3c:22:fb:8a:41:0d": "Mariam's phone", "f0:2f:74:5e:c1:90": "Study desktop" },
      "brivane:audit-log": [
        { ts: minutesAgo(42), action: "binding.add", target: "f0:2f:74:5e:c1:90", detail: "192.168.1.10" },
        { ts: minutesAgo(7), action: "wifi.password.change", target: "ghz24" },
      ],
    };
    for (const [key, value] of Object.entries(local)) {
      const answer = await home.console.invoke("store_set", { key, value: JSON.stringify(value) });
      assert.equal(answer.ok, true, JSON.stringify(answer.error));
    }
    page = await signedInPage(home);
  });

  after(async () => {
    await page?.context().close();
    await home?.close();
  });

  async function shootAll(language) {
    for (const [viewport, width] of [
      [WIDE, "wide"],
      [NARROW, "narrow"],
    ]) {
      await page.setViewportSize(viewport);
      await page.locator(`[data-testid="app-shell"][data-width="${width}"]`).waitFor();
      for (const [screen, ready] of Object.entries(READY)) {
        await openSection(page, screen);
        for (const id of ready) await waitOrExplain(page, home, page.getByTestId(id).first(), `${screen} (${language}, ${width})`);
        // Every read has answered: no skeleton is left.
        await page.locator('[data-testid="section-content"] [aria-busy="true"]').first().waitFor({ state: "detached" });
        await page.screenshot({
          path: join(artifactsDir, `screens-${screen}-${language}-${viewport.width}.png`),
          animations: "disabled",
        });
      }
    }
  }

  test("English, wide and narrow", async () => {
    assert.equal(await page.evaluate(() => document.documentElement.dir), "ltr");
    await shootAll("en");
  });

  test("Arabic, wide and narrow, laid out right to left", async () => {
    const answer = await home.console.invoke("store_set", { key: "brivane:lang", value: "ar" });
    assert.equal(answer.ok, true, JSON.stringify(answer.error));
    await page.setViewportSize(WIDE);
    await page.reload();
    await waitOrExplain(page, home, page.getByTestId("app-shell"), "no shell after switching to Arabic");
    assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir]), ["ar", "rtl"]);
    // The sidebar moved to the right edge.
    const sidebar = await page.getByTestId("sidebar").boundingBox();
    assert.ok(Math.abs(sidebar.x + sidebar.width - WIDE.width) < 2, `sidebar at x=${sidebar.x}, width ${sidebar.width}`);
    await shootAll("ar");
    assert.deepEqual(home.pageErrors, []);
  });
});
