// Two pages open on one console (two browser tabs of `--serve`), each with its own copy of the
// stored state: what one page stores must reach the other, and neither may erase the other's
// entries by writing back a copy that lacks them. Against the simulated ZTE H188A, signed in on
// both pages.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { netnsUnavailable } from "../lib/netns.mjs";
import { ScreensHome, eventually, openSection, signedInPage, waitOrExplain } from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

// Devices of the simulator's demo state.
const IPHONE = { mac: "3c:22:fb:8a:41:0d" };
const APPLE_TV = { mac: "a4:83:e7:19:b2:6c" };
const NAMELESS = { mac: "9c:5a:8a:03:6e:11" };

describe("two pages on one console", { skip: unavailable ?? false }, () => {
  /** @type {ScreensHome} */
  let home;
  let first;
  let second;

  const row = (page, mac) => page.getByTestId(`device-row-${mac}`);
  const aliasShown = async (page, mac) => {
    const alias = row(page, mac).getByTestId("device-alias");
    return (await alias.count()) === 0 ? null : (await alias.innerText()).trim();
  };
  const openAction = async (page, mac, action) => {
    await row(page, mac).getByTestId("device-actions").click();
    await page.getByTestId("device-actions-menu").waitFor();
    await page.getByTestId(`device-actions-menu-${action}`).click();
  };
  const rename = async (page, mac, name) => {
    await openAction(page, mac, "rename");
    await page.getByTestId("rename-dialog").waitFor();
    await page.getByTestId("rename-name").fill(name);
    await page.getByTestId("rename-dialog-submit").click();
    await page.getByTestId("rename-dialog").waitFor({ state: "detached" });
  };
  const block = async (page, mac) => {
    await openAction(page, mac, "block");
    await page.getByTestId("block-dialog").waitFor();
    await page.getByTestId("block-dialog-submit").click();
    await page.getByTestId("block-dialog").waitFor({ state: "detached" });
  };
  const activity = async (page) => {
    const list = page.getByTestId("overview-activity-list");
    return (await list.count()) === 0 ? [] : list.locator("li").allInnerTexts();
  };

  before(async () => {
    home = await ScreensHome.open();
    await home.startConsole();
    first = await signedInPage(home);
    second = await signedInPage(home);
    for (const page of [first, second]) {
      await openSection(page, "devices");
      await waitOrExplain(page, home, row(page, IPHONE.mac), "the devices list did not show the demo devices");
    }
  });

  after(async () => {
    await first?.context().close();
    await second?.context().close();
    await home?.close();
  });

  test("an alias given on each page shows on both, and both are stored", async () => {
    await rename(first, IPHONE.mac, "Mariam's phone");
    await rename(second, APPLE_TV.mac, "Living room TV");

    // Neither page reloads: the other page's alias arrives by itself.
    for (const page of [first, second]) {
      await eventually(
        async () => [await aliasShown(page, IPHONE.mac), await aliasShown(page, APPLE_TV.mac)],
        (shown) => shown[0] === "Mariam's phone" && shown[1] === "Living room TV",
        `${page === first ? "the first" : "the second"} page does not show both aliases`,
      );
    }
    assert.deepEqual(JSON.parse(await home.storeGet("brivane:device-aliases")), {
      [IPHONE.mac]: "Mariam's phone",
      [APPLE_TV.mac]: "Living room TV",
    });

    // A later change on the first page keeps the second page's alias.
    await rename(first, IPHONE.mac, "Mariam");
    await eventually(() => aliasShown(second, IPHONE.mac), (shown) => shown === "Mariam", "the rename did not reach the second page");
    assert.deepEqual(JSON.parse(await home.storeGet("brivane:device-aliases")), {
      [IPHONE.mac]: "Mariam",
      [APPLE_TV.mac]: "Living room TV",
    });
  });

  test("an audit entry written on each page is in the log and on both overviews, none erased", async () => {
    // The second page watches its overview while the first page writes.
    await openSection(second, "overview");
    await block(first, NAMELESS.mac);
    await eventually(() => activity(second), (shown) => shown.length === 1, "the first page's entry did not reach the second page's overview");

    await openSection(second, "devices");
    await waitOrExplain(second, home, row(second, APPLE_TV.mac), "the second page lost its devices list");
    await block(second, APPLE_TV.mac);

    // The page writes its copy through in the background: wait for the Host to hold both entries.
    const log = await eventually(
      async () => JSON.parse((await home.storeGet("brivane:audit-log")) ?? "[]"),
      (entries) => entries.length >= 2,
      "the Host's audit log does not hold both entries",
    );
    assert.deepEqual(
      log.map((entry) => [entry.action, entry.target?.toLowerCase()]),
      [
        ["mac.add", NAMELESS.mac],
        ["mac.add", APPLE_TV.mac],
      ],
    );
    for (const page of [first, second]) {
      await openSection(page, "overview");
      const shown = await eventually(() => activity(page), (texts) => texts.length === 2, "an overview does not show both entries");
      assert.match(shown[0], new RegExp(APPLE_TV.mac, "i"), `newest first: ${shown}`);
      assert.match(shown[1], new RegExp(NAMELESS.mac, "i"), `newest first: ${shown}`);
    }
    assert.deepEqual(home.pageErrors, []);
  });
});
