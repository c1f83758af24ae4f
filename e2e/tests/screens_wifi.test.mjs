// The Wi-Fi screen against the simulated ZTE H188A, signed in as a user would be: a new 2.4 GHz
// password with the rejoin step, a new name for the primary network, a radio turned off and on,
// and the join code read back by a real QR decoder (zbarimg). The router's state is checked from
// outside after each change. The steps share one signed-in console and run in order.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { promisify } from "node:util";

import { netnsUnavailable } from "../lib/netns.mjs";
import { ScreensHome, openSection, signedInPage, waitOrExplain } from "../lib/screens.mjs";

const run = promisify(execFile);
const unavailable = netnsUnavailable();

// Every character the join code must escape, in both the name and the password.
const NEW_SSID = "Cafe;Home:Net\\2";
const NEW_PASSWORD = 'pa:ss\\wo;rd,"9';

/** The join code written out by hand, escapes and all. */
const EXPECTED_PAYLOAD = 'WIFI:T:WPA;S:Cafe\\;Home\\:Net\\\\2;P:pa\\:ss\\\\wo\\;rd\\,\\"9;;';

describe("Wi-Fi screen", { skip: unavailable ?? false }, () => {
  /** @type {ScreensHome} */
  let home;
  let page;
  let scratch;

  const byId = (id) => page.getByTestId(id);
  /** The grid card of one access point (AP1 = the 2.4 GHz main network, AP5 = the 5 GHz one). */
  const card = (ap) => page.locator(`[data-testid^="wifi-card-"][data-ap="${ap}"]`);
  const accessPoint = (state, id) => state.access_points.find((ap) => ap.inst_id === `DEV.WIFI.${id}`);
  const radio = (state, id) => state.radios.find((r) => r.inst_id === `DEV.WIFI.${id}`);
  const switchOf = (locator) => locator.getByRole("switch");

  before(async () => {
    scratch = mkdtempSync(join(tmpdir(), "quorvel-screens-wifi-"));
    home = await ScreensHome.open();
    await home.startConsole();
    page = await signedInPage(home);
    await openSection(page, "wifi");
    await waitOrExplain(page, home, card(1), "the Wi-Fi screen did not show AP1");
  });

  after(async () => {
    await page?.context().close();
    await home?.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
  });

  test("shows the router's named networks, one card each, the 2.4 GHz main network marked primary", async () => {
    const router = await home.routerState();
    const cards = await page.locator('[data-testid^="wifi-card-"]').evaluateAll((all) =>
      all.map((c) => ({ ap: c.getAttribute("data-ap"), band: c.getAttribute("data-band"), enabled: c.getAttribute("data-enabled") })),
    );
    assert.deepEqual(
      cards,
      // An access point without a name is no network to show.
      router.access_points.filter((ap) => ap.essid !== "").map((ap) => ({
        ap: /AP(\d+)$/.exec(ap.inst_id)[1],
        band: radio(router, ap.radio_id.slice("DEV.WIFI.".length)).band === "5GHz" ? "ghz5" : "ghz24",
        enabled: String(ap.enabled),
      })),
    );
    assert.equal(await card(1).getByTestId("wifi-primary-mark").count(), 1);
    assert.equal((await card(1).getByTestId("wifi-ssid").innerText()).trim(), accessPoint(router, "AP1").essid);
    // The password is masked until revealed.
    const password = accessPoint(router, "AP1").passphrase;
    assert.equal(await card(1).getByTestId("wifi-password").innerText(), "•".repeat(Math.max(password.length, 8)));
    await card(1).getByTestId("wifi-reveal").click();
    assert.equal(await card(1).getByTestId("wifi-password").innerText(), password);
    await card(1).getByTestId("wifi-reveal").click();
  });

  test("a new 2.4 GHz password reaches the router and the rejoin dialog offers it, masked at first", async () => {
    const before = await home.routerState();
    await card(1).getByTestId("wifi-pwd-button").click();
    await byId("wifi-password-dialog").waitFor();
    const submit = byId("wifi-password-dialog-submit");

    // Seven characters are too few; a confirmation that differs says so.
    await byId("wifi-pwd-new").fill("1234567");
    await byId("wifi-pwd-confirm").fill("1234567");
    assert.equal(await submit.isDisabled(), true);
    await byId("wifi-pwd-new").fill(NEW_PASSWORD);
    await byId("wifi-pwd-confirm").fill(`${NEW_PASSWORD}x`);
    await byId("wifi-pwd-mismatch").waitFor();
    assert.equal(await submit.isDisabled(), true);
    await byId("wifi-pwd-confirm").fill(NEW_PASSWORD);
    await byId("wifi-pwd-mismatch").waitFor({ state: "detached" });
    await submit.click();

    await waitOrExplain(page, home, byId("wifi-rejoin-dialog"), "no rejoin dialog after the password change");
    const shown = byId("wifi-rejoin-password");
    assert.equal(await shown.innerText(), "•".repeat(NEW_PASSWORD.length));
    await byId("wifi-rejoin-reveal").click();
    assert.equal(await shown.innerText(), NEW_PASSWORD);
    // This computer has no Wi-Fi inside the test's network: there is nothing to rejoin automatically.
    await byId("wifi-rejoin-no-ssid").waitFor();

    const router = await home.routerState();
    assert.equal(accessPoint(router, "AP1").passphrase, NEW_PASSWORD);
    // Only the 2.4 GHz main network changed.
    assert.equal(accessPoint(router, "AP5").passphrase, accessPoint(before, "AP5").passphrase);
    assert.equal(accessPoint(router, "AP1").essid, accessPoint(before, "AP1").essid);

    await byId("wifi-rejoin-dialog-submit").click();
    await byId("wifi-rejoin-dialog").waitFor({ state: "detached" });
    // The card reads the router again and holds the new password.
    await card(1).getByTestId("wifi-reveal").click();
    await page.waitForFunction(
      (expected) =>
        document.querySelector('[data-testid^="wifi-card-"][data-ap="1"] [data-testid="wifi-password"]')?.textContent === expected,
      NEW_PASSWORD,
    );
    await card(1).getByTestId("wifi-reveal").click();
  });

  test("renaming the primary network writes the new name, escapes and all, to the router", async () => {
    const before = await home.routerState();
    const current = accessPoint(before, "AP1").essid;
    await card(1).getByTestId("wifi-rename-button").click();
    await byId("wifi-rename-dialog").waitFor();
    const input = byId("wifi-ssid-input");
    const submit = byId("wifi-rename-dialog-submit");
    assert.equal(await input.inputValue(), current);
    // The same name, or blanks only, cannot be saved.
    assert.equal(await submit.isDisabled(), true);
    await input.fill("   ");
    assert.equal(await submit.isDisabled(), true);
    await input.fill(NEW_SSID);
    await submit.click();
    await byId("wifi-rename-dialog").waitFor({ state: "detached" });

    const router = await home.routerStateWhen((s) => accessPoint(s, "AP1").essid === NEW_SSID, "the router's AP1 was not renamed");
    // The rename kept the password and left the other networks alone.
    assert.equal(accessPoint(router, "AP1").passphrase, NEW_PASSWORD);
    for (const id of ["AP2", "AP5", "AP6"]) assert.equal(accessPoint(router, id).essid, accessPoint(before, id).essid, id);
    await page.waitForFunction(
      (expected) => document.querySelector('[data-testid^="wifi-card-"][data-ap="1"] [data-testid="wifi-ssid"]')?.textContent === expected,
      NEW_SSID,
    );
  });

  test("the join code decodes, with a real QR decoder, to the network's exact WIFI: payload", async () => {
    await card(1).getByTestId("wifi-qr-button").click();
    await byId("wifi-qr-dialog").waitFor();
    const image = byId("wifi-qr-image");
    await waitOrExplain(page, home, image, "the QR dialog drew no image");
    assert.equal(await image.getAttribute("alt"), `QR for ${NEW_SSID}`);
    const { src, width, height } = await image.evaluate((img) => ({ src: img.src, width: img.naturalWidth, height: img.naturalHeight }));
    assert.deepEqual([width, height], [360, 360]);
    const [, base64] = /^data:image\/png;base64,(.+)$/.exec(src) ?? [];
    assert.ok(base64, `not a PNG data URL: ${src.slice(0, 40)}`);
    const file = join(scratch, "join-code.png");
    writeFileSync(file, Buffer.from(base64, "base64"));

    const { stdout } = await run("zbarimg", ["--quiet", "--raw", "-Sbinary", file]);
    assert.equal(stdout.replace(/\n$/, ""), EXPECTED_PAYLOAD);

    await page.keyboard.press("Escape");
    await byId("wifi-qr-dialog").waitFor({ state: "detached" });
  });

  test("a band's radio turns off and on again, on the router too", async () => {
    const tile = byId("wifi-band-tile-ghz5");
    const bandSwitch = switchOf(byId("wifi-band-switch-ghz5"));
    assert.equal(await tile.getAttribute("data-state"), "on");
    assert.equal(await bandSwitch.getAttribute("aria-checked"), "true");

    await bandSwitch.click();
    await page.locator('[data-testid="wifi-band-tile-ghz5"][data-state="off"]').waitFor();
    let router = await home.routerStateWhen((s) => radio(s, "RD2").radio_on === false, "the 5 GHz radio stayed on");
    assert.equal(radio(router, "RD1").radio_on, true, "the 2.4 GHz radio went off with it");
    assert.equal(await card(5).getAttribute("data-enabled"), "false");
    await card(5).getByTestId("wifi-disabled-banner").waitFor();
    assert.equal(await byId("wifi-band-tile-ghz24").getAttribute("data-state"), "on");

    await bandSwitch.click();
    await page.locator('[data-testid="wifi-band-tile-ghz5"][data-state="on"]').waitFor();
    router = await home.routerStateWhen((s) => radio(s, "RD2").radio_on === true, "the 5 GHz radio stayed off");
    // Its main network broadcasts again, as before.
    assert.equal(accessPoint(router, "AP5").enabled, true);
    await page.locator('[data-testid^="wifi-card-"][data-ap="5"][data-enabled="true"]').waitFor();
    assert.deepEqual(home.pageErrors, []);
  });
});
