// The devices screen against the simulated ZTE H188A, signed in as a user would be: a local name
// that outlives the console, an address reservation and a block that land in the router's state,
// and a reservation the router refuses. The steps share one signed-in console and run in order.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { netnsUnavailable } from "../lib/netns.mjs";
import { ScreensHome, openSection, signedInPage, waitOrExplain } from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

// Devices of the simulator's demo state.
const IPHONE = { mac: "3c:22:fb:8a:41:0d", ip: "192.168.1.5" };
const APPLE_TV = { mac: "a4:83:e7:19:b2:6c", ip: "192.168.1.7", hostname: "Living-Room-AppleTV" };
const NAMELESS = { mac: "9c:5a:8a:03:6e:11" };
const STALE_LEASE_MAC = "b8:27:eb:d4:10:3a"; // leased at 0.0.0.0: never listed

describe("devices screen", { skip: unavailable ?? false }, () => {
  /** @type {ScreensHome} */
  let home;
  let page;

  const byId = (id) => page.getByTestId(id);
  const row = (mac) => byId(`device-row-${mac}`);
  const openActions = async (mac) => {
    await row(mac).getByTestId("device-actions").click();
    await byId("device-actions-menu").waitFor();
  };

  before(async () => {
    home = await ScreensHome.open();
    await home.startConsole();
    page = await signedInPage(home);
    await openSection(page, "devices");
    await waitOrExplain(page, home, row(IPHONE.mac), "the devices list did not show the demo devices");
  });

  after(async () => {
    await page?.context().close();
    await home?.close();
  });

  test("lists the router's devices, leaving out a lease at 0.0.0.0", async () => {
    const listed = await byId("devices-rows").locator('[data-testid^="device-row-"]').evaluateAll((rows) =>
      rows.map((r) => r.getAttribute("data-mac")),
    );
    const router = await home.routerState();
    const expected = router.devices.map((d) => d.mac);
    assert.deepEqual(listed, expected);
    assert.ok(!listed.includes(STALE_LEASE_MAC));
    assert.equal(await byId("devices-chip-all").getAttribute("data-count"), String(expected.length));
  });

  test("a local name given to a device survives a restart of the console and never reaches the router", async () => {
    const before = await home.routerState();
    await row(IPHONE.mac).getByTestId("device-add-alias").click();
    const dialog = byId("rename-dialog");
    await dialog.waitFor();
    assert.equal(await byId("rename-mac").inputValue(), IPHONE.mac);
    await byId("rename-name").fill("  Mariam's phone  ");
    await byId("rename-dialog-submit").click();
    await dialog.waitFor({ state: "detached" });
    assert.equal((await row(IPHONE.mac).getByTestId("device-alias").innerText()).trim(), "Mariam's phone");

    // Nothing went to the router: its devices, leases and bindings are as they were.
    const afterRename = await home.routerState();
    for (const part of ["devices", "leases", "bindings"]) assert.deepEqual(afterRename[part], before[part], part);

    // A new console process on the same data, a new page: a silent sign-in back onto this screen.
    await page.context().close();
    await home.startConsole();
    page = await signedInPage(home);
    await waitOrExplain(page, home, page.locator('[data-testid="section-content"][data-section="devices"]'), "the console did not reopen the devices screen");
    await waitOrExplain(page, home, row(IPHONE.mac), "no devices after the restart");
    assert.equal((await row(IPHONE.mac).getByTestId("device-alias").innerText()).trim(), "Mariam's phone");
    assert.deepEqual(JSON.parse(await home.storeGet("brivane:device-aliases")), { [IPHONE.mac]: "Mariam's phone" });

    // The search finds the device by its local name.
    await byId("devices-search").fill("MARIAM'S");
    const found = await byId("devices-rows").locator('[data-testid^="device-row-"]').evaluateAll((rows) =>
      rows.map((r) => r.getAttribute("data-mac")),
    );
    assert.deepEqual(found, [IPHONE.mac]);
    await byId("devices-search").fill("");
  });

  test("reserving an address adds the binding to the router", async () => {
    await openActions(APPLE_TV.mac);
    await byId("device-actions-menu-reserve").click();
    await byId("reserve-dialog").waitFor();
    assert.equal(await byId("reserve-mac").inputValue(), APPLE_TV.mac);
    assert.equal(await byId("reserve-ip").inputValue(), APPLE_TV.ip);
    // Without an alias the name offered is the router's host name.
    assert.equal(await byId("reserve-name").inputValue(), APPLE_TV.hostname);

    // Letters typed into the address are dropped as typed; four groups are needed to save.
    await byId("reserve-ip").fill("");
    await byId("reserve-ip").pressSequentially("192.168.1.x77");
    assert.equal(await byId("reserve-ip").inputValue(), "192.168.1.77");
    await byId("reserve-ip").fill("192.168.1");
    assert.equal(await byId("reserve-dialog-submit").isDisabled(), true);
    await byId("reserve-ip").fill("192.168.1.77");
    await byId("reserve-name").fill("Living room TV");
    await byId("reserve-dialog-submit").click();
    await byId("reserve-dialog").waitFor({ state: "detached" });

    const router = await home.routerStateWhen(
      (s) => s.bindings.some((b) => b.mac === APPLE_TV.mac),
      "the router has no binding for the Apple TV",
    );
    const binding = router.bindings.find((b) => b.mac === APPLE_TV.mac);
    assert.equal(binding.ip, "192.168.1.77");
    assert.equal(binding.name, "Living room TV");
  });

  test("an address the router refuses keeps the dialog open with the router's error, and changes nothing", async () => {
    const before = await home.routerState();
    await openActions(IPHONE.mac);
    await byId("device-actions-menu-reserve").click();
    await byId("reserve-dialog").waitFor();
    // The alias is offered as the name.
    assert.equal(await byId("reserve-name").inputValue(), "Mariam's phone");
    // Four groups of digits pass the dialog; the router judges the range.
    await byId("reserve-ip").fill("192.168.1.300");
    await byId("reserve-dialog-submit").click();
    const error = byId("reserve-dialog").getByRole("alert");
    await waitOrExplain(page, home, error, "the refused reservation showed no error");
    assert.match(await error.innerText(), /\S/);
    assert.equal(await byId("reserve-dialog").isVisible(), true);
    assert.deepEqual((await home.routerState()).bindings, before.bindings);
    await byId("reserve-dialog-cancel").click();
    await byId("reserve-dialog").waitFor({ state: "detached" });
  });

  test("blocking a device puts its address on the router's MAC filter of both bands", async () => {
    await openActions(NAMELESS.mac);
    await byId("device-actions-menu-block").click();
    await byId("block-dialog").waitFor();
    const named = await byId("block-device").innerText();
    assert.match(named, /\(unnamed device\)/);
    assert.match(named, new RegExp(NAMELESS.mac, "i"));
    await byId("block-dialog-submit").click();
    await byId("block-dialog").waitFor({ state: "detached" });

    const router = await home.routerStateWhen(
      (s) => s.mac_rules.filter((r) => r.mac.toLowerCase() === NAMELESS.mac).length === 2,
      "the router's MAC filter does not list the device on both bands",
    );
    const interfaces = router.mac_rules
      .filter((r) => r.mac.toLowerCase() === NAMELESS.mac)
      .map((r) => r.interface_id)
      .sort();
    assert.deepEqual(interfaces, ["DEV.WIFI.AP1", "DEV.WIFI.AP5"]);
    // The rule that was there stays.
    assert.ok(router.mac_rules.some((r) => r.mac === "00:1a:2b:3c:4d:5e"));
  });

  test("the router changes are in the local audit log, and on the overview newest first", async () => {
    const log = JSON.parse(await home.storeGet("brivane:audit-log"));
    const actions = log.map((entry) => [entry.action, entry.target?.toLowerCase(), entry.detail]);
    assert.deepEqual(actions, [
      ["binding.add", APPLE_TV.mac, "192.168.1.77"],
      ["mac.add", NAMELESS.mac, undefined],
    ]);
    await openSection(page, "overview");
    await waitOrExplain(page, home, byId("overview-activity-list"), "the overview shows no recent activity");
    const shown = await byId("overview-activity-list").locator("li").allInnerTexts();
    assert.equal(shown.length, 2);
    assert.match(shown[0], new RegExp(NAMELESS.mac, "i"), `newest first: ${shown}`);
    assert.match(shown[1], /192\.168\.1\.77/, `newest first: ${shown}`);
    assert.deepEqual(home.pageErrors, []);
  });
});
