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
import { HomeNetwork, netnsUnavailable, simulatorBinary } from "../lib/netns.mjs";
import { eventually, waitOrExplain, WIDE } from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

/**
 * Starts the family simulator at `address` (http on 80, https on 443) with its state window, and
 * registers it as the home network's router. The firmware key file the console is told of stays
 * absent: only the ZTE H188A reads one.
 */
async function startHuaweiRouter(home, family, address) {
  const child = home.spawn(simulatorBinary, [
    "--family", family, "--bind", address, "--port", "80", "--http", "--allow-non-loopback", "--control-port", "0",
  ]);
  let log = "";
  child.stdout.on("data", (chunk) => (log += chunk));
  child.stderr.on("data", (chunk) => (log += chunk));
  const [, password, control] = await eventually(
    () => /: http:\/\/\S+ user \S+ password (\S+)\n[^]*state: (http:\/\/127\.0\.0\.1:\d+)\/state/.exec(log),
    (match) => match !== null,
    `the ${family} simulator`,
  );
  const fetchControl = async (path) => {
    const { stdout } = await home.exec("curl", ["-sf", "--noproxy", "*", `${control}${path}`]);
    return JSON.parse(stdout);
  };
  home.router = {
    password,
    publicKeyFile: join(home.scratch, "no-firmware-key.pem"),
    logs: () => log,
    stop: async () => child.kill("SIGTERM"),
    state: () => fetchControl("/state"),
    requests: () => fetchControl("/requests"),
  };
  return home.router;
}

/** One member's journey: search, recognition, sign-in, the shell in both languages, sign-out. */
function memberJourney({ name, family, address, modelText, routerName, prepare }) {
  describe(`${name} journey`, { skip: unavailable ?? false }, () => {
    let home;
    let router;
    let browser;
    let console_;
    let page;
    const byId = (id) => page.getByTestId(id);
    const shot = (label) => page.screenshot({ path: join(artifactsDir, `hg6xx-${family.replace("huawei-", "")}-${label}.png`) });
    const explained = { consoleLog: () => `\n--- console log (tail) ---\n${console_?.logs().slice(-4000) ?? ""}` };
    const setStored = async (key, value) => {
      const answer = await console_.invoke("store_set", { key, value });
      assert.equal(answer.ok, true, `store_set ${key}: ${JSON.stringify(answer.error)}`);
    };

    before(async () => {
      home = await HomeNetwork.open();
      await prepare?.(home);
      router = await startHuaweiRouter(home, family, address);
      await home.startKeyring();
      browser = await home.launchBrowser();
      console_ = await home.startConsole({ env: { QUORVEL_LOG: "trace" } });
      // The introduction was seen; no router address is known, so the console searches.
      await setStored("brivane:onboarded", "1");
      await setStored("brivane:lang", "en");
      page = await (await browser.newContext({ viewport: WIDE, locale: "en-US" })).newPage();
    });

    after(async () => {
      await page?.context().close();
      await browser?.close();
      await console_?.stop();
      await home?.close();
    });

    test("the search finds the router and its page names the model", async () => {
      await page.goto(console_.url);
      const signIn = page.locator('[data-testid="session-screen"][data-screen="sign-in"]');
      await waitOrExplain(page, explained, signIn, "the sign-in screen did not show");
      assert.equal(await byId("router-ip").inputValue(), address);
      await page.waitForFunction(
        () => document.querySelector('[data-testid="model-button"]')?.getAttribute("data-status") !== "detecting",
        null,
        { timeout: 20000 },
      );
      assert.equal(await byId("model-button").getAttribute("data-status"), "detected", explained.consoleLog());
      assert.match(await byId("model-button").innerText(), modelText);
      await shot("en-sign-in");
    });

    test("signs in on the member's login and shows its sections", async () => {
      await byId("password").fill(router.password);
      await byId("sign-in-submit").click();
      await waitOrExplain(page, explained, byId("app-shell"), "the shell did not show");
      await page.waitForFunction(
        (expected) => (document.querySelector('[data-testid="router-name"]')?.textContent ?? "").trim() === expected,
        routerName,
        { timeout: 20000 },
      );
      const offered = await page.$$eval('[data-testid="sidebar"] [data-testid^="nav-"]:not([data-testid^="nav-group-"])', (entries) =>
        entries.map((entry) => entry.getAttribute("data-testid").slice("nav-".length)),
      );
      assert.deepEqual(offered, ["overview", "dataUsage", "system", "settings"]);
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
      await waitOrExplain(page, explained, byId("app-shell"), "the shell did not show again");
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
      await waitOrExplain(page, explained, page.locator('[data-testid="session-screen"][data-screen="sign-in"]'), "sign-out did not return to the sign-in");
      await eventually(() => router.state(), (state) => state.sessions === before - 1, "the router's session to end");
      const requests = await router.requests();
      const logins = requests.filter((entry) => entry.method === "POST" && /login\.cgi$/.test(entry.path));
      assert.ok(logins.length >= 1, JSON.stringify(requests.map((entry) => `${entry.method} ${entry.path}`)));
      // The password travels only in the router's own encoding, never in clear.
      for (const login of logins) assert.ok(!login.body.includes(router.password), login.body);
      assert.ok(requests.some((entry) => entry.method === "GET" && entry.path === "/api/system/logout"));
      assert.ok(!console_.logs().includes(router.password), "the console logged the password");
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
