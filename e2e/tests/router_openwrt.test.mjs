// An OpenWrt router with LuCI's RPC module in a home network of its own (lib/netns.mjs): the
// first start finds it at 192.168.1.1 and recognises it from its page, the user signs in as root,
// the shell offers the router's sections and the devices screen lists its ARP table, in English
// and Arabic; a reboot through the console reaches the router, and LuCI's token, which travels
// in the query string, never shows in the console's log. The steps build on each other.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { artifactsDir } from "../lib/console.mjs";
import { netnsUnavailable } from "../lib/netns.mjs";
import {
  closeFamilyHome,
  consoleRouterSession,
  eventually,
  familyHome,
  firstStartPage,
  offeredSections,
  openSection,
  reopenInLanguage,
  signInThroughScreen,
} from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

describe("OpenWrt router journey", { skip: unavailable ?? false }, () => {
  let home;
  let router;
  let page;
  const shot = (name) => page.screenshot({ path: join(artifactsDir, `openwrt-${name}.png`) });
  const byId = (id) => page.getByTestId(id);

  before(async () => {
    // `quorvel-sim --family openwrt-luci` at 192.168.1.1:443 with its state endpoint.
    home = await familyHome({ family: "openwrt-luci" });
    router = home.router;
  });

  after(() => closeFamilyHome(home, page));

  test("the first start finds the router at 192.168.1.1 and recognises OpenWrt from its page", async () => {
    page = await firstStartPage(home, { model: /OpenWrt/ });
    await shot("01-sign-in-detected");
  });

  test("signs in as root; the shell offers the router's sections and the devices from its ARP table", async () => {
    await signInThroughScreen(page, home, router);
    const sections = await offeredSections(page);
    for (const id of ["overview", "devices", "system", "settings"]) assert.ok(sections.includes(id), `${id} in ${sections}`);
    for (const id of ["wifi", "dsl", "lan", "admin"]) assert.ok(!sections.includes(id), `${id} not in ${sections}`);
    await openSection(page, "devices");
    const content = byId("section-content");
    await eventually(() => content.innerText(), (text) => text.includes("192.168.1.20"), "the devices screen lists the ARP table");
    const text = await content.innerText();
    for (const ip of ["192.168.1.31", "192.168.1.42", "192.168.1.57"]) assert.ok(text.includes(ip), ip);
    await shot("02-devices-en");
    await openSection(page, "overview");
    await shot("03-overview-en");
  });

  test("the same screens in Arabic, right to left", async () => {
    page = await reopenInLanguage(page, home, "ar");
    await openSection(page, "devices");
    await eventually(() => byId("section-content").innerText(), (text) => text.includes("192.168.1.20"), "the Arabic devices screen");
    await shot("04-devices-ar");
    await openSection(page, "overview");
    await shot("05-overview-ar");
  });

  test("a reboot through the console reaches the router", async () => {
    const session = await consoleRouterSession(home, { adapterId: "openwrt-luci", ...router });
    await session.call("rebootRouter");
    await eventually(() => router.state(), (state) => state.reboots === 1, "the router counted the reboot");
    await session.close();
  });

  test("LuCI's tokens, sent in the query string, never reach the console's log", async () => {
    const tokens = new Set();
    for (const request of await router.requests()) {
      const token = new URL(request.target, "https://router").searchParams.get("auth");
      if (token) tokens.add(token);
    }
    assert.ok(tokens.size >= 2, `the console signed in twice at least: ${[...tokens].length}`);
    const log = home.console.logs();
    assert.ok(log.includes("openwrt: signed in"), "the console logged at trace level");
    for (const token of tokens) assert.ok(!log.includes(token), "a token is in the console's log");
    assert.ok(!log.includes(router.password), "the password is in the console's log");
  });
});
