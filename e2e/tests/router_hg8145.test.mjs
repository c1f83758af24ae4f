// The console against the simulated Huawei EchoLife HG8145V5 at 192.168.100.1, its usual address,
// inside the test's own network: the landing page is recognised as the HG8145, the sign-in goes
// through, the overview, devices and Wi-Fi screens show the router's data, and a new 2.4 GHz
// password set in the Wi-Fi screen is read back from the router's state. Screenshots in English
// and Arabic go to e2e/artifacts/. The line status probes a closed port on the namespace's
// loopback, never the public trace service.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { artifactsDir } from "../lib/console.mjs";
import { netnsUnavailable } from "../lib/netns.mjs";
import {
  closeFamilyHome,
  eventually,
  familyHome,
  openSection,
  recognisedOnSignIn,
  signInThroughScreen,
  storeSet,
  waitOrExplain,
  WIDE,
} from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

const HG8145_IP = "192.168.100.1";
const NEW_PASSWORD = "Nile-Delta-2025";
const NO_TRACE_SERVICE = "http://127.0.0.1:9/cdn-cgi/trace";

describe("Huawei HG8145", { skip: unavailable ?? false }, () => {
  let home;
  let context;
  let page;
  const errors = [];

  const byId = (id) => page.getByTestId(id);
  const shot = (name) => page.screenshot({ path: join(artifactsDir, `hg8145-${name}.png`) });
  const routerState = () => home.router.state();
  const slot = (state, instance) => state.wifi.find((s) => s.instance === instance);

  const startConsole = async (language) => {
    await home.console?.stop();
    home.console = await home.startConsole({ env: { QUORVEL_HG8145_TRACE_URL: NO_TRACE_SERVICE } });
    for (const [key, value] of [
      ["brivane:onboarded", "1"],
      ["brivane:last-host", HG8145_IP],
      ["brivane:lang", language],
    ]) {
      await storeSet(home.console, key, value);
    }
  };
  const openPage = async () => {
    await context?.close();
    context = await home.browser.newContext({ viewport: WIDE, locale: "en-US" });
    page = await context.newPage();
    page.on("pageerror", (error) => errors.push(String(error)));
    await page.goto(home.console.url);
  };

  before(async () => {
    home = await familyHome({
      family: "huawei-hg8145",
      address: HG8145_IP,
      // The HG8145's address lives beside the network's own, on the same wire, and is the gateway.
      prepare: async (network) => {
        await network.exec("ip", ["addr", "add", `${HG8145_IP}/24`, "dev", "qv-lan"]);
        await network.exec("ip", ["route", "replace", "default", "via", HG8145_IP, "dev", "qv-lan"]);
      },
    });
    await startConsole("en");
  });

  after(() => closeFamilyHome(home, page));

  test("the landing page at 192.168.100.1 is recognised as the HG8145", async () => {
    const answer = await home.console.invoke("router_probe_page", { host: HG8145_IP });
    assert.equal(answer.ok, true, JSON.stringify(answer.error));
    assert.equal(answer.value.result, "matched");
    assert.equal(answer.value.id, "huawei-hg8145");
  });

  test("signing in opens the console on the overview, with the router's line and firmware", async () => {
    await openPage();
    await recognisedOnSignIn(page, home, { model: /HG8145/, what: "no sign-in screen" });
    await signInThroughScreen(page, home, home.router);
    await openSection(page, "overview");
    await waitOrExplain(page, home, byId("overview-screen"), "no overview");
    // No internet inside the test's network: the line is down, and says so.
    await page.locator('[data-testid="overview-internet-status"][data-up="false"]').waitFor({ timeout: 20000 });
    await shot("overview-en");
    const state = await routerState();
    assert.equal(state.logins, 1);
  });

  test("the devices screen lists the router's devices that have an address, online or not", async () => {
    await openSection(page, "devices");
    const row = (mac) => page.locator(`[data-testid^="device-row-"][data-mac="${mac}"]`).first();
    await waitOrExplain(page, home, row("A4:5E:60:11:22:33"), "the phone is not listed");
    for (const mac of ["3C:22:FB:44:55:66", "00:1A:2B:3C:4D:5E", "70:85:C2:77:88:99"]) {
      assert.equal(await row(mac).count(), 1, mac);
    }
    assert.equal(await row("70:85:C2:77:88:99").getAttribute("data-online"), "false");
    // The screen lists devices by address; the tablet only the radio reports has none.
    assert.equal(await page.locator('[data-testid^="device-row-"][data-mac="DE:AD:BE:EF:00:07"]').count(), 0);
    await shot("devices-en");
  });

  test("a new 2.4 GHz password set in the Wi-Fi screen reaches the router; the 5 GHz one stays", async () => {
    await openSection(page, "wifi");
    const card24 = page.locator('[data-testid^="wifi-card-"][data-band="ghz24"][data-enabled="true"]').first();
    await waitOrExplain(page, home, card24, "no 2.4 GHz card");
    const before = await routerState();
    await shot("wifi-en");
    await card24.getByTestId("wifi-pwd-button").click();
    await byId("wifi-password-dialog").waitFor();
    await byId("wifi-pwd-new").fill(NEW_PASSWORD);
    await byId("wifi-pwd-confirm").fill(NEW_PASSWORD);
    await byId("wifi-password-dialog-submit").click();
    await waitOrExplain(page, home, byId("wifi-rejoin-dialog"), "no rejoin dialog after the password change");
    const after = await eventually(routerState, (s) => slot(s, 1).password === NEW_PASSWORD, "the router's 2.4 GHz key");
    assert.equal(slot(after, 5).password, slot(before, 5).password);
    assert.equal(slot(after, 1).ssid, slot(before, 1).ssid);
    await byId("wifi-rejoin-dialog-submit").click();
    await byId("wifi-rejoin-dialog").waitFor({ state: "detached" });
    assert.deepEqual(errors, []);
  });

  test("in Arabic, the console signs in again silently and shows the same screens", async () => {
    await startConsole("ar");
    await openPage();
    await waitOrExplain(page, home, byId("app-shell"), "the shell did not show after the restart");
    assert.equal(await page.locator("html").getAttribute("dir"), "rtl");
    await openSection(page, "overview");
    await waitOrExplain(page, home, byId("overview-screen"), "no overview");
    await shot("overview-ar");
    await openSection(page, "wifi");
    await waitOrExplain(page, home, page.locator('[data-testid^="wifi-card-"]').first(), "no Wi-Fi cards");
    await shot("wifi-ar");
    assert.deepEqual(errors, []);
  });
});
