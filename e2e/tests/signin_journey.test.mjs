// The sign-in journey of a new user, in a home network of its own (lib/netns.mjs): the first start
// searches the network and finds the simulated ZTE H188A at 192.168.1.1, recognises its model,
// refuses a wrong password, opens the console; a restart signs in silently from the keychain;
// sign-out forgets the user. Each main step leaves a screenshot in e2e/artifacts/.
//
// The steps build on each other and run in order.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { artifactsDir } from "../lib/console.mjs";
import { HomeNetwork, ROUTER_IP, netnsUnavailable } from "../lib/netns.mjs";

const VIEWPORT = { width: 1280, height: 860 };

// The section ids in list order, and those of the simple mode (settings and data usage are always offered).
const ALL_SECTIONS = [
  "overview", "devices", "dsl", "speedtest", "dataUsage", "wifi", "wlanAdvanced", "wps", "lan", "dns", "upnp", "ipv6",
  "idleTimeout", "bindings", "portforward", "dmz", "mac", "parental", "admin", "firmware", "sntp", "diag", "system", "settings",
];
const SIMPLE_SECTIONS = ["overview", "devices", "dsl", "speedtest", "dataUsage", "wifi", "parental", "admin", "system", "settings"];

const KEYCHAIN_ITEM = { service: "router-creds", account: ROUTER_IP };
const WRONG_PASSWORD = "not-the-router-password";

/**
 * Records in the page, on the page's clock: every session screen and the shell as they are drawn,
 * however briefly, and the moment each answer of a router probe reached the page.
 */
function traceScreens() {
  window.__screens = [];
  window.__probes = [];
  const note = () => {
    const shell = document.querySelector('[data-testid="app-shell"]');
    const screen = document.querySelector('[data-testid="session-screen"]')?.getAttribute("data-screen");
    const now = shell ? "shell" : screen;
    if (now && window.__screens.at(-1)?.screen !== now) window.__screens.push({ screen: now, at: performance.now() });
  };
  new MutationObserver(note).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ["data-screen"] });
  const pageFetch = window.fetch.bind(window);
  window.fetch = async (input, init) => {
    const response = await pageFetch(input, init);
    if (String(input).endsWith("/invoke/host_probe")) {
      // Taken before the page itself sees the answer.
      const probe = { ...JSON.parse(init.body), at: performance.now() };
      window.__probes.push(probe);
      response
        .clone()
        .json()
        .then((envelope) => (probe.reachable = envelope?.value?.reachable === true));
    }
    return response;
  };
}

const unavailable = netnsUnavailable();

describe("sign-in journey", { skip: unavailable ?? false }, () => {
  let home;
  let router;
  let browser;
  let console_;
  let page;
  /** The router's name as the shell showed it once signed in. */
  let routerName;

  const shot = (name) => page.screenshot({ path: join(artifactsDir, `signin-${name}.png`) });
  const screens = () => page.evaluate(() => window.__screens.map((entry) => entry.screen));
  const byId = (id) => page.getByTestId(id);
  const sessionScreen = (name) => page.locator(`[data-testid="session-screen"][data-screen="${name}"]`);
  const storeGet = async (key) => {
    const answer = await console_.invoke("store_get", { key });
    assert.equal(answer.ok, true, JSON.stringify(answer.error));
    return answer.value;
  };
  /** The page writes its store through to the Host in the background: give a write a moment to land. */
  const storedEventually = async (key, expected) => {
    let value = await storeGet(key);
    for (let i = 0; value !== expected && i < 30; i += 1) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      value = await storeGet(key);
    }
    assert.equal(value, expected, `the Host's store holds ${key} = ${JSON.stringify(value)}`);
  };
  const savedCredentials = async () => {
    const answer = await console_.invoke("keychain_get", KEYCHAIN_ITEM);
    assert.equal(answer.ok, true, JSON.stringify(answer.error));
    return answer.value;
  };
  /** The section entries the sidebar offers, in the order it shows them. */
  const offeredSections = () =>
    page.$$eval('[data-testid="sidebar"] [data-testid^="nav-"]:not([data-testid^="nav-group-"])', (entries) =>
      entries.map((entry) => entry.getAttribute("data-testid").slice("nav-".length)),
    );
  const openSection = () => byId("section-content").getAttribute("data-section");

  /** The log and channel token of every console started so far. */
  const consoleRuns = [];

  /** A new console process on the same data folder and keyring, and a new page on it. */
  async function restartConsole() {
    await page?.context().close();
    await console_?.stop();
    // The most detailed log level, so that the last step can check that no secret is ever logged.
    console_ = await home.startConsole({ env: { QUORVEL_LOG: "trace" } });
    consoleRuns.push(console_);
    const context = await browser.newContext({ viewport: VIEWPORT, locale: "en-US" });
    page = await context.newPage();
    await page.addInitScript(traceScreens);
    // This journey holds and times the page's commands as HTTP requests, so its pages keep to the
    // channel's HTTP transport: without the socket's port the page falls back to it. The socket
    // itself is exercised by the console socket tests.
    await page.route("**/socket", (route) => route.fulfill({ status: 404, body: "" }));
  }

  /** What the console said, for failure messages. */
  const consoleLog = () => `\n--- console log (tail) ---\n${console_.logs().slice(-4000)}`;

  /** Waits for `locator`; on failure says which screens showed, what the page reads and what the console logged. */
  async function waitOrExplain(locator, what, timeout = 20000) {
    try {
      await locator.waitFor({ timeout });
    } catch (error) {
      const seen = await screens().catch(() => "?");
      const text = await page.locator("body").innerText().catch(() => "?");
      throw new Error(`${what}: ${error.message}\nscreens: ${seen}\npage text: ${text.slice(0, 1500)}${consoleLog()}`);
    }
  }

  before(async () => {
    home = await HomeNetwork.open();
    router = await home.startRouter();
    await home.startKeyring();
    browser = await home.launchBrowser();
  });

  after(async () => {
    await page?.context().close();
    await browser?.close();
    await console_?.stop();
    await home?.close();
  });

  test("first start: the introduction, then the search finds the router at 192.168.1.1 and its model", async () => {
    await restartConsole();
    // The search asks the Host to probe the common addresses. Its requests are held until the
    // search screen has been seen and photographed; the Host then probes the namespace for real.
    const held = [];
    let holding = true;
    await page.route("**/invoke/host_probe", (route) => (holding ? held.push(route) : route.continue()));

    await page.goto(console_.url);
    await sessionScreen("introduction").waitFor();
    await shot("01-introduction");
    await byId("onboard-skip").click();

    await sessionScreen("search").waitFor();
    await page.getByText("Looking for your router…").waitFor();
    await shot("02-search");
    holding = false;
    for (const route of held.splice(0)) await route.continue();

    await sessionScreen("sign-in").waitFor();
    assert.equal(await byId("router-ip").inputValue(), ROUTER_IP);
    const modelButton = byId("model-button");
    await page.waitForFunction(
      () => document.querySelector('[data-testid="model-button"]')?.getAttribute("data-status") !== "detecting",
    );
    assert.equal(await modelButton.getAttribute("data-status"), "detected", `model detection did not match the H188A${consoleLog()}`);
    assert.match(await modelButton.innerText(), /ZTE H188A/);
    await shot("03-sign-in-detected");

    assert.deepEqual(await screens(), ["introduction", "search", "sign-in"]);
    // The search ended because 192.168.1.1 answered, not because its time ran out: the router's
    // answer came first and no other candidate had answered yet (they only time out).
    const { searchEnd, probes } = await page.evaluate(() => ({
      searchEnd: window.__screens.find((entry) => entry.screen === "sign-in").at,
      probes: window.__probes,
    }));
    const routerProbe = probes.find((p) => p.host === ROUTER_IP && p.port === 443);
    assert.ok(routerProbe, `the search never probed ${ROUTER_IP}:443; probes: ${JSON.stringify(probes)}`);
    assert.equal(routerProbe.reachable, true, JSON.stringify(routerProbe));
    assert.ok(routerProbe.at <= searchEnd, "the search ended before the router answered");
    const answeredBefore = probes.filter((p) => p.host !== ROUTER_IP && p.at <= searchEnd);
    assert.deepEqual(answeredBefore, [], "other candidates had answered before the search ended");
  });

  test("a wrong password is refused with its message, the right one opens the console in simple mode", async () => {
    assert.equal(await byId("username").inputValue(), "admin");
    await byId("password").fill(WRONG_PASSWORD);
    await byId("sign-in-submit").click();
    await byId("sign-in-error").waitFor();
    assert.equal(await byId("sign-in-error-title").innerText(), "Wrong username or password");
    assert.equal(await byId("sign-in-error-detail").innerText(), "Router rejected those credentials.");
    await shot("04-wrong-password");

    await byId("password").fill(router.password);
    await byId("sign-in-submit").click();
    await waitOrExplain(byId("app-shell"), "the shell did not show after the right password");
    assert.equal(await byId("app-shell").getAttribute("data-advanced"), "false");
    assert.deepEqual(await offeredSections(), SIMPLE_SECTIONS);
    assert.equal(await openSection(), "overview");
    assert.equal(await byId("shell-address").innerText(), ROUTER_IP);
    // The shell reads the router's identity over the signed-in session.
    await page.waitForFunction(
      () => (document.querySelector('[data-testid="router-name"]')?.textContent ?? "").trim() !== "Quorvel",
      null,
      { timeout: 20000 },
    );
    routerName = (await byId("router-name").innerText()).trim();
    await shot("05-shell-simple");

    assert.equal(await storeGet("brivane:last-host"), ROUTER_IP);
    await storedEventually("brivane:last-username", "admin");
    assert.equal(await savedCredentials(), `admin\n${router.password}`);
  });

  test("advanced mode offers every section; Ctrl+7 in simple mode falls back to the overview", async () => {
    await byId("mode-switch").getByRole("switch").click();
    await page.locator('[data-testid="app-shell"][data-advanced="true"]').waitFor();
    assert.deepEqual([...(await offeredSections())].sort(), [...ALL_SECTIONS].sort());
    await page.keyboard.press("Control+7");
    await page.locator('[data-testid="section-content"][data-section="wlanAdvanced"]').waitFor();
    await shot("06-shell-advanced");

    // Back to simple mode while an advanced section is open: the overview.
    await byId("mode-switch").getByRole("switch").click();
    await page.locator('[data-testid="app-shell"][data-advanced="false"]').waitFor();
    await waitOrExplain(
      page.locator('[data-testid="section-content"][data-section="overview"]'),
      "simple mode kept an advanced section open",
      5000,
    );
    assert.deepEqual(await offeredSections(), SIMPLE_SECTIONS);

    await byId("nav-wifi").click();
    await page.locator('[data-testid="section-content"][data-section="wifi"]').waitFor();
    await page.keyboard.press("Control+7");
    await page.locator('[data-testid="section-content"][data-section="overview"]').waitFor();
    assert.equal(await byId("nav-overview").getAttribute("aria-current"), "page");
    await storedEventually("brivane:section", "overview");
    await shot("07-ctrl7-falls-back");

    // The section left open is the one the next start shows.
    await byId("nav-devices").click();
    await page.locator('[data-testid="section-content"][data-section="devices"]').waitFor();
    await storedEventually("brivane:section", "devices");
  });

  test("a restart of the console signs in silently with the saved credentials", async () => {
    await restartConsole();
    // The router's answers to the silent sign-in wait until the reconnecting screen is photographed.
    const held = [];
    let holding = true;
    await page.route("**/invoke/router_call", (route) => (holding ? held.push(route) : route.continue()));
    await page.goto(console_.url);
    await waitOrExplain(sessionScreen("reconnecting"), "no reconnecting screen after the restart");
    assert.equal(await byId("reconnecting-caption").innerText(), routerName);
    assert.match(await byId("reconnecting-host").innerText(), new RegExp(ROUTER_IP.replaceAll(".", "\\.")));
    await shot("08-reconnecting");
    holding = false;
    for (const route of held.splice(0)) await route.continue();

    await waitOrExplain(byId("app-shell"), "no silent sign-in after the restart");
    const seen = await screens();
    // Straight from the reconnecting screen to the console: the sign-in screen never showed.
    assert.deepEqual(seen, ["reconnecting", "shell"]);
    assert.equal(await openSection(), "devices");
    await shot("09-restart-signed-in");
  });

  test("sign-out returns to the sign-in screen and forgets the user name, the section and the password", async () => {
    await byId("signout").click();
    await sessionScreen("sign-in").waitFor();
    assert.equal(await byId("router-ip").inputValue(), ROUTER_IP);
    await shot("10-signed-out");

    await storedEventually("brivane:last-username", null);
    await storedEventually("brivane:section", null);
    assert.equal(await storeGet("brivane:last-host"), ROUTER_IP);
    // The keychain removal runs in the background of the sign-out.
    let saved = await savedCredentials();
    for (let i = 0; saved !== null && i < 50; i += 1) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      saved = await savedCredentials();
    }
    assert.equal(saved, null);

    // The next start has nothing to sign in with and stops at the sign-in screen.
    await restartConsole();
    await page.goto(console_.url);
    await sessionScreen("sign-in").waitFor({ timeout: 20000 });
    const seen = await screens();
    assert.ok(!seen.includes("shell"), `the console signed in without credentials: ${seen}`);
    assert.equal(await byId("router-ip").inputValue(), ROUTER_IP);
  });

  test("no console's log holds a password or its channel token, at the most detailed log level", () => {
    // The first start, the restart that signed in silently and the one after sign-out.
    assert.equal(consoleRuns.length, 3);
    for (const run of consoleRuns) {
      const log = run.logs();
      assert.match(log, /invoke keychain_get/, "the log level was not detailed enough to mean anything");
      for (const secret of [router.password, WRONG_PASSWORD, run.token]) {
        assert.ok(!log.includes(secret), `a console's log holds a secret (${secret.slice(0, 3)}…)`);
      }
    }
  });
});
