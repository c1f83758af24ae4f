// The Huawei HG6xx family in a home network of its own (lib/netns.mjs): an HG633 at 192.168.1.1
// and an OptiXstar V166a-20 at 192.168.100.1, each serving http on 80 and https on 443 as the
// real ones do. The first-start search finds the router, the sign-in screen recognises its model
// from its page, the console signs in on the member's own login and shows its sections, and the
// simulator's request log and state show what reached the router. Screenshots in both languages
// go to e2e/artifacts/.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { artifactsDir } from "../lib/console.mjs";
import { netnsUnavailable } from "../lib/netns.mjs";
import {
  closeFamilyHome,
  eventually,
  familyHome,
  offeredSections,
  recognisedOnSignIn,
  signInThroughScreen,
  storeSet,
  waitOrExplain,
  WIDE,
} from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

/** One member's journey: search, recognition, sign-in, the shell in both languages, sign-out. */
function memberJourney({ name, family, address, modelText, routerName, prepare }) {
  describe(`${name} journey`, { skip: unavailable ?? false }, () => {
    let home;
    let router;
    let page;
    const byId = (id) => page.getByTestId(id);
    const shot = (label) => page.screenshot({ path: join(artifactsDir, `hg6xx-${family.replace("huawei-", "")}-${label}.png`) });
    const setStored = (key, value) => storeSet(home.console, key, value);

    before(async () => {
      // The family's simulator at `address`, http on 80 and https on 443 as the real ones serve.
      home = await familyHome({ family, address, port: 80, http: true, prepare });
      router = home.router;
      home.console = await home.startConsole({ env: { QUORVEL_LOG: "trace" } });
      // The introduction was seen; no router address is known, so the console searches.
      await setStored("brivane:onboarded", "1");
      await setStored("brivane:lang", "en");
      page = await (await home.browser.newContext({ viewport: WIDE, locale: "en-US" })).newPage();
    });

    after(() => closeFamilyHome(home, page));

    test("the search finds the router and its page names the model", async () => {
      await page.goto(home.console.url);
      await recognisedOnSignIn(page, home, { address, model: modelText });
      await shot("en-sign-in");
    });

    test("signs in on the member's login and shows its sections", async () => {
      await signInThroughScreen(page, home, { password: router.password });
      await page.waitForFunction(
        (expected) => (document.querySelector('[data-testid="router-name"]')?.textContent ?? "").trim() === expected,
        routerName,
        { timeout: 20000 },
      );
      assert.deepEqual(await offeredSections(page), ["overview", "dataUsage", "system", "settings"]);
      assert.equal(await byId("section-content").getAttribute("data-section"), "overview");
      await shot("en-overview");

      const state = await router.state();
      assert.equal(state.logins, 1);
      assert.equal(state.sessions, 1);
      assert.equal(state.lastLoginScheme, "http");
    });

    test("the shell reads in Arabic from right to left after a reload", async () => {
      await setStored("brivane:lang", "ar");
      await page.reload();
      await waitOrExplain(page, home, byId("app-shell"), "the shell did not show again");
      await page.locator("html[dir='rtl']").waitFor();
      await page.waitForFunction(
        (expected) => (document.querySelector('[data-testid="router-name"]')?.textContent ?? "").trim() === expected,
        routerName,
        { timeout: 20000 },
      );
      await shot("ar-overview");
      // The reloaded page signed in again by itself, with the password kept in the keychain.
      assert.equal((await router.state()).logins, 2);
      await setStored("brivane:lang", "en");
    });

    test("sign-out ends the router's session; no secret reached the console's log", async () => {
      // The reload signed in afresh from the keychain; the page it replaced left its session open.
      const before = (await router.state()).sessions;
      await byId("signout").click();
      await waitOrExplain(page, home, page.locator('[data-testid="session-screen"][data-screen="sign-in"]'), "sign-out did not return to the sign-in");
      await eventually(() => router.state(), (state) => state.sessions === before - 1, "the router's session to end");
      const requests = await router.requests();
      const logins = requests.filter((entry) => entry.method === "POST" && /login\.cgi$/.test(entry.path));
      assert.ok(logins.length >= 1, JSON.stringify(requests.map((entry) => `${entry.method} ${entry.path}`)));
      // The password travels only in the router's own encoding, never in clear.
      for (const login of logins) assert.ok(!login.body.includes(router.password), login.body);
      assert.ok(requests.some((entry) => entry.method === "GET" && entry.path === "/api/system/logout"));
      assert.ok(!home.console.logs().includes(router.password), "the console logged the password");
    });
  });
}

memberJourney({
  name: "HG633",
  family: "huawei-hg6xx",
  address: "192.168.1.1",
  modelText: /HG6xx/,
  routerName: "Huawei HG633",
});

memberJourney({
  name: "OptiXstar",
  family: "huawei-optixstar",
  address: "192.168.100.1",
  modelText: /OptiXstar/,
  routerName: "Huawei OptiXstar V166a-20",
  // The OptiXstar is the ONT of its own 192.168.100.0/24 network and the computer's gateway there.
  prepare: async (home) => {
    await home.exec("ip", ["addr", "del", "192.168.1.1/24", "dev", "qv-lan"]);
    await home.exec("ip", ["addr", "add", "192.168.100.1/24", "dev", "qv-lan"]);
    await home.exec("ip", ["addr", "add", "192.168.100.50/24", "dev", "qv-lan"]);
    await home.exec("ip", ["route", "replace", "default", "via", "192.168.100.1", "dev", "qv-lan"]);
  },
});
