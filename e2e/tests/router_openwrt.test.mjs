// An OpenWrt router with LuCI's RPC module in a home network of its own (lib/netns.mjs): the
// first start finds it at 192.168.1.1 and recognises it from its page, the user signs in as root,
// the shell offers the router's sections and the devices screen lists its ARP table, in English
// and Arabic; a reboot through the console reaches the router, and LuCI's token, which travels
// in the query string, never shows in the console's log. The steps build on each other.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { artifactsDir } from "../lib/console.mjs";
import { HomeNetwork, ROUTER_IP, netnsUnavailable, simulatorBinary } from "../lib/netns.mjs";
import { eventually, openSection, signedInPage, waitOrExplain, WIDE } from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

/** Starts `quorvel-sim --family openwrt-luci` at 192.168.1.1:443 with its state endpoint. */
async function startSimulator(home) {
  const child = home.spawn(simulatorBinary, [
    "--family", "openwrt-luci", "--bind", ROUTER_IP, "--port", "443", "--allow-non-loopback", "--control-port", "0",
  ]);
  let log = "";
  child.stderr.on("data", (chunk) => (log += chunk));
  child.stdout.on("data", (chunk) => (log += chunk));
  const [, url, user, password, control] = await eventually(
    () => /OpenWrt LuCI: (\S+) user (\S+) password (\S+)\n[^]*state: (http:\/\/127\.0\.0\.1:\d+)\/state/.exec(log),
    (match) => match !== null,
    "the OpenWrt simulator",
    20000,
  );
  const read = async (path) => JSON.parse((await home.exec("curl", ["-sf", "--noproxy", "*", `${control}${path}`])).stdout);
  return { url, user, password, logs: () => log, state: () => read("/state"), requests: () => read("/requests") };
}

describe("OpenWrt router journey", { skip: unavailable ?? false }, () => {
  let home;
  let router;
  let page;
  const shot = (name) => page.screenshot({ path: join(artifactsDir, `openwrt-${name}.png`) });
  const byId = (id) => page.getByTestId(id);
  const offeredSections = () =>
    page.$$eval('[data-testid="sidebar"] [data-testid^="nav-"]:not([data-testid^="nav-group-"])', (entries) =>
      entries.map((entry) => entry.getAttribute("data-testid").slice("nav-".length)),
    );

  before(async () => {
    home = await HomeNetwork.open();
    router = await startSimulator(home);
    // The console's start wants a router key file; OpenWrt needs none, so it names one that is not there.
    home.router = { ...router, publicKeyFile: join(home.scratch, "no-key.pem") };
    await home.startKeyring();
    home.browser = await home.launchBrowser();
    home.pageErrors = [];
    home.consoleLog = () => `\n--- console log (tail) ---\n${home.console?.logs().slice(-4000) ?? ""}`;
  });

  after(async () => {
    await page?.context().close();
    await home?.browser?.close();
    await home?.console?.stop();
    await home?.close();
  });

  test("the first start finds the router at 192.168.1.1 and recognises OpenWrt from its page", async () => {
    home.console = await home.startConsole({ env: { QUORVEL_LOG: "trace" } });
    const context = await home.browser.newContext({ viewport: WIDE, locale: "en-US" });
    page = await context.newPage();
    await page.goto(home.console.url);
    await byId("onboard-skip").click();
    const signIn = page.locator('[data-testid="session-screen"][data-screen="sign-in"]');
    await waitOrExplain(page, home, signIn, "the search did not end on the sign-in screen");
    assert.equal(await byId("router-ip").inputValue(), ROUTER_IP);
    await page.waitForFunction(
      () => document.querySelector('[data-testid="model-button"]')?.getAttribute("data-status") !== "detecting",
    );
    assert.equal(await byId("model-button").getAttribute("data-status"), "detected", home.consoleLog());
    assert.match(await byId("model-button").innerText(), /OpenWrt/);
    await shot("01-sign-in-detected");
  });

  test("signs in as root; the shell offers the router's sections and the devices from its ARP table", async () => {
    await byId("username").fill(router.user);
    await byId("password").fill(router.password);
    await byId("sign-in-submit").click();
    await waitOrExplain(page, home, byId("app-shell"), "the shell did not show");
    const sections = await offeredSections();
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
    await page.context().close();
    const set = await home.console.invoke("store_set", { key: "brivane:lang", value: "ar" });
    assert.equal(set.ok, true, JSON.stringify(set.error));
    page = await signedInPage(home);
    assert.equal(await page.locator("html").getAttribute("dir"), "rtl");
    await openSection(page, "devices");
    await eventually(() => byId("section-content").innerText(), (text) => text.includes("192.168.1.20"), "the Arabic devices screen");
    await shot("04-devices-ar");
    await openSection(page, "overview");
    await shot("05-overview-ar");
  });

  test("a reboot through the console reaches the router", async () => {
    const opened = await home.console.invoke("router_open", { adapterId: "openwrt-luci", gatewayIp: ROUTER_IP });
    assert.equal(opened.ok, true, JSON.stringify(opened.error));
    const session = opened.value;
    const signedIn = await home.console.invoke("router_call", {
      session, op: "authenticate", args: [router.user, router.password],
    });
    assert.equal(signedIn.ok, true, JSON.stringify(signedIn.error));
    const rebooted = await home.console.invoke("router_call", { session, op: "rebootRouter", args: [] });
    assert.equal(rebooted.ok, true, JSON.stringify(rebooted.error));
    await eventually(() => router.state(), (state) => state.reboots === 1, "the router counted the reboot");
    await home.console.invoke("router_close", { session });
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
