// A saved password goes back only to the router it was typed for. The home router and, later, a
// stranger's box at the same address 192.168.1.1 each live in a network namespace of their own
// (lib/netns.mjs, routerApart), so the computer sees each with its own hardware address and
// certificate. The console signs in to the home router from the screen; a restart signs in again
// silently; then the home router is unplugged, the stranger plugged in with the same admin
// credentials, and a restart must keep the password back and say why on the sign-in screen.
//
// The steps build on each other and run in order.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { artifactsDir } from "../lib/console.mjs";
import { HomeNetwork, ROUTER_IP, netnsUnavailable } from "../lib/netns.mjs";

const HOME_MAC = "02:51:00:00:00:01";
const STRANGER_MAC = "02:51:00:00:00:66";
const PASSWORD = "home-router-pass";
const IDENTITY_KEY = `brivane:router-identity:${ROUTER_IP}`;
const KEYCHAIN_ITEM = { service: "router-creds", account: ROUTER_IP };
const VIEWPORT = { width: 1280, height: 860 };

const unavailable = netnsUnavailable();

describe("the saved password and the router's identity", { skip: unavailable ?? false }, () => {
  let home;
  let browser;
  let console_;
  let page;

  const byId = (id) => page.getByTestId(id);
  const sessionScreen = (name) => page.locator(`[data-testid="session-screen"][data-screen="${name}"]`);
  const shot = (name) => page.screenshot({ path: join(artifactsDir, `identity-${name}.png`) });
  const consoleLog = () => `\n--- console log (tail) ---\n${console_.logs().slice(-4000)}`;
  const invokeOk = async (command, args) => {
    const answer = await console_.invoke(command, args);
    assert.equal(answer.ok, true, `${command}: ${JSON.stringify(answer.error)}`);
    return answer.value;
  };

  /** Waits for `locator`; on failure says what the page reads and what the console logged. */
  async function waitOrExplain(locator, what, timeout = 20000) {
    try {
      await locator.waitFor({ timeout });
    } catch (error) {
      const text = await page.locator("body").innerText().catch(() => "?");
      throw new Error(`${what}: ${error.message}\npage text: ${text.slice(0, 1500)}${consoleLog()}`);
    }
  }

  /** A new console process on the same data folder and keyring, and a new page on it. */
  async function restartConsole() {
    await page?.context().close();
    await console_?.stop();
    console_ = await home.startConsole({ env: { QUORVEL_LOG: "trace" } });
    const context = await browser.newContext({ viewport: VIEWPORT, locale: "en-US" });
    page = await context.newPage();
  }

  async function plugRouter(mac, keyFile) {
    await home.plugRouter({ mac });
    return home.startRouter({ password: PASSWORD, keyFile, args: ["--control-port", "0"] });
  }

  /** Requests that could carry a password: anything with a body, any write, any password-ish field. */
  const passwordBearing = (requests) =>
    requests.filter(
      (r) => r.method !== "GET" || r.body !== "" || /pass/i.test(r.target) || r.body.includes(PASSWORD) || r.target.includes(PASSWORD),
    );

  before(async () => {
    home = await HomeNetwork.open({ routerApart: true });
    await plugRouter(HOME_MAC, "home.pem");
    await home.startKeyring();
    browser = await home.launchBrowser();
  });

  after(async () => {
    await page?.context().close();
    await browser?.close();
    await console_?.stop();
    await home?.close();
  });

  test("signing in to the home router records its hardware address and certificate", async () => {
    await restartConsole();
    // A console that already knows its router: no introduction, no search.
    await invokeOk("store_set", { key: "brivane:onboarded", value: "1" });
    await invokeOk("store_set", { key: "brivane:last-host", value: ROUTER_IP });
    await page.goto(console_.url);
    await waitOrExplain(sessionScreen("sign-in"), "no sign-in screen on a console without saved credentials");
    assert.equal(await byId("reconnect-identity-notice").count(), 0, "nothing was kept back: nothing was saved yet");

    await byId("password").fill(PASSWORD);
    await waitOrExplain(page.locator('[data-testid="sign-in-submit"]:not([disabled])'), "the sign-in button stayed disabled");
    await byId("sign-in-submit").click();
    await waitOrExplain(byId("app-shell"), "the shell did not show after the right password");
    assert.equal(await invokeOk("keychain_get", KEYCHAIN_ITEM), `admin\n${PASSWORD}`);

    let recorded = null;
    for (let i = 0; recorded === null && i < 50; i += 1) {
      recorded = await invokeOk("store_get", { key: IDENTITY_KEY });
      if (recorded === null) await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.notEqual(recorded, null, `the router's identity was never recorded${consoleLog()}`);
    const identity = JSON.parse(recorded);
    assert.equal(identity.mac, HOME_MAC);
    assert.match(identity.certificate, /^[0-9a-f]{64}$/);
    // The Host reads the same from the network now.
    assert.equal(await invokeOk("system_neighbour_mac", { address: ROUTER_IP }), HOME_MAC);
    assert.equal(await invokeOk("http_peer_certificate", { host: ROUTER_IP }), identity.certificate);
  });

  test("a restart signs in to the same router silently", async () => {
    const signInsBefore = (await home.router.requests()).length;
    await restartConsole();
    await page.goto(console_.url);
    await waitOrExplain(byId("app-shell"), "the silent reconnect did not reach the shell");
    assert.equal(await byId("shell-address").innerText(), ROUTER_IP);
    const requests = (await home.router.requests()).slice(signInsBefore);
    assert.ok(passwordBearing(requests).length > 0, "the silent sign-in sent the router nothing to sign in with");
  });

  test("at the same address a stranger's box gets no password, and the sign-in screen says why", async () => {
    await page.context().close();
    page = undefined;
    await console_.stop();
    console_ = undefined;
    await home.unplugRouter();
    const stranger = await plugRouter(STRANGER_MAC, "stranger.pem");
    assert.equal(stranger.password, PASSWORD, "the stranger would accept the saved password");

    await restartConsole();
    await page.goto(console_.url);
    await waitOrExplain(sessionScreen("sign-in"), "the console did not stop at the sign-in screen before the stranger");
    const notice = byId("reconnect-identity-notice");
    await waitOrExplain(notice, "the sign-in screen does not say why the password was kept back");
    assert.equal(await notice.getAttribute("data-reason"), "different");
    assert.match(
      await notice.innerText(),
      /This router isn't the one you signed in to before, so your saved password wasn't sent\. Sign in to continue\./,
    );
    await shot("01-stranger-kept-back");

    // Give a password that was on its way every chance to arrive before looking.
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const requests = await stranger.requests();
    console.log(`the stranger's request log: ${JSON.stringify(requests.map(({ method, target, body }) => ({ method, target, body })))}`);
    assert.deepEqual(passwordBearing(requests), [], "a request that could carry the password reached the stranger");
    // The password is kept, for the day the home router is back.
    assert.equal(await invokeOk("keychain_get", KEYCHAIN_ITEM), `admin\n${PASSWORD}`);
    assert.equal(await byId("app-shell").count(), 0);
  });
});
