// A ZTE F-series fibre gateway (an F670L on its loginData firmware) in a home network of its own
// (lib/netns.mjs): the first start finds it at 192.168.1.1 and recognises it from its page, the
// user signs in through the salted loginData sign-in, the shell offers the gateway's sections, in
// English and Arabic; a reboot through the console reaches the gateway with the session's token,
// and neither the password nor a token shows in the console's log. The steps build on each other.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { artifactsDir } from "../lib/console.mjs";
import { HomeNetwork, ROUTER_IP, netnsUnavailable, simulatorBinary } from "../lib/netns.mjs";
import { eventually, openSection, signedInPage, waitOrExplain, WIDE } from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

/** Starts `quorvel-sim --family zte-fxxx` at 192.168.1.1:443 with its state endpoint. */
async function startSimulator(home) {
  const child = home.spawn(simulatorBinary, [
    "--family", "zte-fxxx", "--bind", ROUTER_IP, "--port", "443", "--allow-non-loopback", "--control-port", "0",
  ]);
  let log = "";
  child.stderr.on("data", (chunk) => (log += chunk));
  child.stdout.on("data", (chunk) => (log += chunk));
  const [, url, user, password, control] = await eventually(
    () => /ZTE F-series: (\S+) user (\S+) password (\S+)\n[^]*state: (http:\/\/127\.0\.0\.1:\d+)\/state/.exec(log),
    (match) => match !== null,
    "the F-series simulator",
    20000,
  );
  const read = async (path) => JSON.parse((await home.exec("curl", ["-sf", "--noproxy", "*", `${control}${path}`])).stdout);
  return { url, user, password, logs: () => log, state: () => read("/state"), requests: () => read("/requests") };
}

describe("ZTE F-series gateway journey", { skip: unavailable ?? false }, () => {
  let home;
  let router;
  let page;
  const shot = (name) => page.screenshot({ path: join(artifactsDir, `zte-fxxx-${name}.png`) });
  const byId = (id) => page.getByTestId(id);
  const offeredSections = () =>
    page.$$eval('[data-testid="sidebar"] [data-testid^="nav-"]:not([data-testid^="nav-group-"])', (entries) =>
      entries.map((entry) => entry.getAttribute("data-testid").slice("nav-".length)),
    );

  before(async () => {
    home = await HomeNetwork.open();
    router = await startSimulator(home);
    // The console's start wants a router key file; the F-series needs none, so it names one that is not there.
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

  test("the first start finds the gateway at 192.168.1.1 and recognises the F-series from its page", async () => {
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
    assert.match(await byId("model-button").innerText(), /F670L/);
    await shot("01-sign-in-detected");
  });

  test("a wrong password is refused; the right one opens the shell with the gateway's sections", async () => {
    await byId("password").fill("not-the-password");
    await byId("sign-in-submit").click();
    await waitOrExplain(page, home, byId("sign-in-error"), "no sign-in error for a wrong password");
    assert.equal(await byId("sign-in-error-title").innerText(), "Wrong username or password");
    await eventually(() => router.state(), (state) => state.failedLogins === 1, "the gateway counted the wrong password");

    await byId("username").fill(router.user);
    await byId("password").fill(router.password);
    await byId("sign-in-submit").click();
    await waitOrExplain(page, home, byId("app-shell"), "the shell did not show");
    const sections = await offeredSections();
    for (const id of ["overview", "system", "settings"]) assert.ok(sections.includes(id), `${id} in ${sections}`);
    for (const id of ["devices", "wifi", "dsl", "admin"]) assert.ok(!sections.includes(id), `${id} not in ${sections}`);
    await shot("02-overview-en");
    await openSection(page, "system");
    await shot("03-system-en");
  });

  test("the same screens in Arabic, right to left", async () => {
    await page.context().close();
    const set = await home.console.invoke("store_set", { key: "brivane:lang", value: "ar" });
    assert.equal(set.ok, true, JSON.stringify(set.error));
    page = await signedInPage(home);
    assert.equal(await page.locator("html").getAttribute("dir"), "rtl");
    // The console reopens the section last shown (system); the overview is asked for.
    await openSection(page, "overview");
    await shot("04-overview-ar");
    await openSection(page, "system");
    await shot("05-system-ar");
  });

  test("a reboot through the console reaches the gateway with the session's token", async () => {
    const opened = await home.console.invoke("router_open", { adapterId: "zte-fxxx", gatewayIp: ROUTER_IP });
    assert.equal(opened.ok, true, JSON.stringify(opened.error));
    const session = opened.value;
    const signedIn = await home.console.invoke("router_call", {
      session, op: "authenticate", args: [router.user, router.password],
    });
    assert.equal(signedIn.ok, true, JSON.stringify(signedIn.error));
    const firmware = await home.console.invoke("router_call", { session, op: "getFirmwareInfo", args: [] });
    assert.equal(firmware.ok, true, JSON.stringify(firmware.error));
    assert.equal(firmware.value.deviceType, "ZXHN F670L");
    const rebooted = await home.console.invoke("router_call", { session, op: "rebootRouter", args: [] });
    assert.equal(rebooted.ok, true, JSON.stringify(rebooted.error));
    await eventually(() => router.state(), (state) => state.reboots === 1, "the gateway counted the reboot");
    const post = (await router.requests()).findLast((request) => request.path === "/reboot.gch");
    assert.match(post.body, /IF_ACTION=Apply&Btn_restart=Restart&_sessionTOKEN=\w+/);
    await home.console.invoke("router_close", { session });
  });

  test("neither the password nor a session token reaches the console's log", async () => {
    const tokens = new Set();
    for (const request of await router.requests()) {
      const token = new URLSearchParams(request.body ?? "").get("_sessionTOKEN");
      if (token) tokens.add(token);
    }
    assert.ok(tokens.size >= 1);
    const log = home.console.logs();
    assert.ok(log.includes("zte-fxxx: signed in"), "the console logged at trace level");
    for (const token of tokens) assert.ok(!log.includes(token), "a token is in the console's log");
    assert.ok(!log.includes(router.password), "the password is in the console's log");
  });
});
