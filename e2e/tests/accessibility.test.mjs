// Every screen the console has, audited by axe-core against WCAG 2.0 and 2.1 levels A and AA, in
// English (left to right) and Arabic (right to left), each in the light and the dark colour
// scheme: the introduction, the router search, the sign-in screen and its refusal of a wrong
// password, the shell with the overview, devices and Wi-Fi sections, the Wi-Fi dialogs, the
// advanced radio settings and WPS screens, the narrow window with its drawer, the reconnecting
// screen of a restart, and the screen kit page. A failure lists each rule broken, where, and why.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { after, before, describe, test } from "node:test";

import { ROUTER_IP, netnsUnavailable } from "../lib/netns.mjs";
import { NARROW, ScreensHome, WIDE, openSection, waitOrExplain } from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const WCAG_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"];
const SCHEMES = ["light", "dark"];
const KEYCHAIN_ITEM = { service: "router-creds", account: ROUTER_IP };

/**
 * Runs axe over the page as it is now and resolves with the violations found, each tagged with the
 * screen and colour scheme: every WCAG rule in the light scheme, and again the contrast rule, the
 * one rule a scheme can change, in the dark one. axe goes in through the debugging protocol rather
 * than a script tag, so the console's content security policy stays as it ships.
 */
async function audit(page, screen) {
  const found = [];
  for (const scheme of SCHEMES) {
    await page.emulateMedia({ colorScheme: scheme });
    // Colours that ease between schemes are read once they have settled.
    await page.evaluate(() =>
      Promise.all(
        document
          .getAnimations()
          .filter((animation) => animation instanceof CSSTransition)
          .map((transition) => transition.finished.catch(() => {})),
      ),
    );
    if (!(await page.evaluate(() => typeof window.axe === "object"))) await page.evaluate(axeSource);
    const runOnly = scheme === "light" ? { type: "tag", values: WCAG_TAGS } : { type: "rule", values: ["color-contrast"] };
    const violations = await page.evaluate(
      (only) =>
        window.axe
          .run(document, { runOnly: only, resultTypes: ["violations"] })
          .then((results) =>
            results.violations.map((v) => ({
              rule: v.id,
              impact: v.impact,
              help: v.help,
              nodes: v.nodes.map((n) => ({ target: n.target.join(" "), html: n.html.slice(0, 160), why: n.failureSummary })),
            })),
          ),
      runOnly,
    );
    for (const violation of violations) found.push({ screen, scheme, ...violation });
  }
  await page.emulateMedia({ colorScheme: "light" });
  return found;
}

/** One line per broken rule and screen, then its elements, for a failure message. */
function describeViolations(violations) {
  return violations
    .map((v) =>
      [`${v.screen} (${v.scheme}): ${v.rule} [${v.impact}] ${v.help}, ${v.nodes.length} element(s)`]
        .concat(v.nodes.slice(0, 6).map((n) => `    ${n.target}  ${n.html}\n      ${n.why?.replaceAll("\n", "\n      ")}`))
        .join("\n"),
    )
    .join("\n");
}

function assertClean(violations) {
  assert.equal(violations.length, 0, `axe found:\n${describeViolations(violations)}`);
}

/** Waits until no read of the section is pending, so the audit sees the screen's content. */
async function settled(page) {
  await page.locator('[data-testid="section-content"] [aria-busy="true"]').first().waitFor({ state: "detached" });
}

describe("accessibility of every screen", { skip: unavailable ?? false }, () => {
  /** @type {ScreensHome} */
  let home;
  let page;

  before(async () => {
    home = await ScreensHome.open();
  });

  after(async () => {
    await page?.context().close();
    await home?.close();
  });

  const byId = (id) => page.getByTestId(id);
  const sessionScreen = (name) => page.locator(`[data-testid="session-screen"][data-screen="${name}"]`);

  /**
   * A console on the network's data folder as a first start sees it: no introduction seen, no
   * router address used, no saved password; only the language chosen.
   */
  async function firstStart(language) {
    await home.console?.stop();
    home.console = await home.home.startConsole();
    for (const key of ["brivane:onboarded", "brivane:last-host", "brivane:advanced-mode", "brivane:section"]) {
      const answer = await home.console.invoke("store_remove", { key });
      assert.equal(answer.ok, true, `store_remove ${key}: ${JSON.stringify(answer.error)}`);
    }
    assert.equal((await home.console.invoke("store_set", { key: "brivane:lang", value: language })).ok, true);
    assert.equal((await home.console.invoke("keychain_delete", KEYCHAIN_ITEM)).ok, true);
  }

  async function newPage() {
    await page?.context().close();
    const context = await home.browser.newContext({ viewport: WIDE, locale: "en-US" });
    page = await context.newPage();
    page.on("pageerror", (error) => home.pageErrors.push(String(error)));
  }

  for (const [language, dir] of [
    ["en", "ltr"],
    ["ar", "rtl"],
  ]) {
    describe(`${language === "en" ? "English" : "Arabic"} (${dir})`, () => {
      test("introduction and router search", async () => {
        await firstStart(language);
        await newPage();
        // The search starts its time limit once its code has loaded: holding the code back keeps the
        // search screen up while it is audited.
        const held = [];
        let holding = true;
        await page.route("**/assets/gatewayScan-*.js", (route) => (holding ? held.push(route) : route.continue()));
        await page.goto(home.console.url, { waitUntil: "commit" });
        await waitOrExplain(page, home, sessionScreen("introduction"), "no introduction on a first start");
        assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir]), [language, dir]);
        const violations = await audit(page, "introduction");

        await byId("onboard-skip").click();
        await sessionScreen("search").waitFor();
        violations.push(...(await audit(page, "search")));
        assert.ok(await sessionScreen("search").isVisible(), "the search screen went before its audit ended");
        holding = false;
        for (const route of held.splice(0)) await route.continue();
        await page.unroute("**/assets/gatewayScan-*.js");
        assertClean(violations);
      });

      test("sign-in, and its refusal of a wrong password", async () => {
        await waitOrExplain(page, home, sessionScreen("sign-in"), "the search did not end on the sign-in screen");
        await page.waitForFunction(
          () => document.querySelector('[data-testid="model-button"]')?.getAttribute("data-status") !== "detecting",
          null,
          { timeout: 20000 },
        );
        const violations = await audit(page, "sign-in");

        await byId("password").fill("not-the-router-password");
        await byId("sign-in-submit").click();
        await waitOrExplain(page, home, byId("sign-in-error"), "no error for a wrong password");
        violations.push(...(await audit(page, "sign-in, wrong password")));

        await byId("password").fill(home.router.password);
        await byId("sign-in-submit").click();
        await waitOrExplain(page, home, byId("app-shell"), "the shell did not show after the right password");
        assertClean(violations);
      });

      test("the shell's overview, devices and Wi-Fi sections", async () => {
        const ready = {
          overview: ["overview-wifi-ssid", "overview-device-0", "overview-internet-status"],
          devices: ["devices-rows"],
          wifi: ["wifi-card-0", "wifi-band-tile-ghz24"],
        };
        const violations = [];
        for (const [section, ids] of Object.entries(ready)) {
          await openSection(page, section);
          for (const id of ids) await waitOrExplain(page, home, byId(id).first(), `${section} did not read the router`);
          await settled(page);
          violations.push(...(await audit(page, section)));
        }
        assertClean(violations);
      });

      test("the Wi-Fi password and join-code dialogs", async () => {
        const card = page.locator('[data-testid^="wifi-card-"][data-ap="1"]');
        const violations = [];
        for (const [button, dialog, name] of [
          ["wifi-pwd-button", '[role="dialog"]', "Wi-Fi password dialog"],
          ["wifi-qr-button", '[data-testid="wifi-qr-dialog"]', "Wi-Fi join-code dialog"],
        ]) {
          await card.getByTestId(button).click();
          await waitOrExplain(page, home, page.locator(dialog), `no ${name}`);
          if (button === "wifi-qr-button") await waitOrExplain(page, home, byId("wifi-qr-image"), "the join code was not drawn");
          violations.push(...(await audit(page, name)));
          await page.keyboard.press("Escape");
          await page.locator(dialog).waitFor({ state: "detached" });
        }
        assertClean(violations);
      });

      test("advanced mode's radio settings and WPS screens", async () => {
        await byId("mode-switch").getByRole("switch").click();
        await page.locator('[data-testid="app-shell"][data-advanced="true"]').waitFor();
        const violations = [];
        for (const [section, ready] of [
          ["wlanAdvanced", "radio-panel-ghz24"],
          ["wps", "wps-status-tile"],
        ]) {
          await openSection(page, section);
          await waitOrExplain(page, home, byId(ready), `${section} did not read the router`);
          await settled(page);
          violations.push(...(await audit(page, section)));
        }
        assertClean(violations);
      });

      test("a narrow window: the top and bottom bars, and the open drawer", async () => {
        await page.setViewportSize(NARROW);
        await page.locator('[data-testid="app-shell"][data-width="narrow"]').waitFor();
        await openSection(page, "overview");
        await waitOrExplain(page, home, byId("overview-wifi-ssid"), "the narrow overview did not read the router");
        await settled(page);
        const violations = await audit(page, "overview, narrow");
        await byId("bottom-more").click();
        await page.locator('[data-testid="drawer"][data-open="true"]').waitFor();
        violations.push(...(await audit(page, "drawer, narrow")));
        await page.keyboard.press("Escape");
        await page.setViewportSize(WIDE);
        assertClean(violations);
      });

      test("the reconnecting screen of a restart", async () => {
        await home.console.stop();
        home.console = await home.home.startConsole();
        await newPage();
        // The silent sign-in waits until the reconnecting screen has been audited. Its commands
        // are held as HTTP requests, so the page keeps to the channel's HTTP transport: without
        // the socket it falls back to it.
        const held = [];
        let holding = true;
        await page.route("**/socket", (route) => route.fulfill({ status: 404, body: "" }));
        await page.route("**/invoke/router_call", (route) => (holding ? held.push(route) : route.continue()));
        await page.goto(home.console.url, { waitUntil: "commit" });
        await waitOrExplain(page, home, sessionScreen("reconnecting"), "no reconnecting screen after the restart");
        const violations = await audit(page, "reconnecting");
        assert.ok(await sessionScreen("reconnecting").isVisible(), "the reconnecting screen went before its audit ended");
        holding = false;
        for (const route of held.splice(0)) await route.continue();
        await waitOrExplain(page, home, byId("app-shell"), "no silent sign-in after the restart");
        assertClean(violations);
      });
    });
  }

  test("the screen kit page, in English and in Arabic", async () => {
    await newPage();
    await page.setViewportSize({ width: 1280, height: 900 });
    await page.goto(`${home.console.origin}/kit.html#token=${home.console.token}`, { waitUntil: "commit" });
    await byId("kit-lang-switch").waitFor();
    // The page opens in the language the console last used.
    const violations = await audit(page, `kit page (${await page.evaluate(() => document.documentElement.lang)})`);
    const other = (await page.evaluate(() => document.documentElement.lang)) === "ar" ? "English" : "العربية";
    await page.getByRole("button", { name: other }).click();
    await page.waitForFunction((dir) => document.documentElement.dir === dir, other === "English" ? "ltr" : "rtl");
    violations.push(...(await audit(page, `kit page (${await page.evaluate(() => document.documentElement.lang)})`)));
    assertClean(violations);
  });

  test("no page error on the way", () => {
    assert.deepEqual(home.pageErrors, []);
  });
});
