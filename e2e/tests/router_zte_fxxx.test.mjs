// A ZTE F-series fibre gateway (an F670L on its loginData firmware) in a home network of its own
// (lib/netns.mjs): the first start finds it at 192.168.1.1 and recognises it from its page, the
// user signs in through the salted loginData sign-in, the shell offers the gateway's sections, in
// English and Arabic; a reboot through the console reaches the gateway with the session's token,
// and neither the password nor a token shows in the console's log. The steps build on each other.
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
  waitOrExplain,
} from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

describe("ZTE F-series gateway journey", { skip: unavailable ?? false }, () => {
  let home;
  let router;
  let page;
  const shot = (name) => page.screenshot({ path: join(artifactsDir, `zte-fxxx-${name}.png`) });
  const byId = (id) => page.getByTestId(id);

  before(async () => {
    // `quorvel-sim --family zte-fxxx` at 192.168.1.1:443 with its state endpoint.
    home = await familyHome({ family: "zte-fxxx" });
    router = home.router;
  });

  after(() => closeFamilyHome(home, page));

  test("the first start finds the gateway at 192.168.1.1 and recognises the F-series from its page", async () => {
    page = await firstStartPage(home, { model: /F670L/ });
    await shot("01-sign-in-detected");
  });

  test("a wrong password is refused; the right one opens the shell with the gateway's sections", async () => {
    await byId("password").fill("not-the-password");
    await byId("sign-in-submit").click();
    await waitOrExplain(page, home, byId("sign-in-error"), "no sign-in error for a wrong password");
    assert.equal(await byId("sign-in-error-title").innerText(), "Wrong username or password");
    await eventually(() => router.state(), (state) => state.failedLogins === 1, "the gateway counted the wrong password");

    await signInThroughScreen(page, home, router);
    const sections = await offeredSections(page);
    for (const id of ["overview", "system", "settings"]) assert.ok(sections.includes(id), `${id} in ${sections}`);
    for (const id of ["devices", "wifi", "dsl", "admin"]) assert.ok(!sections.includes(id), `${id} not in ${sections}`);
    await shot("02-overview-en");
    await openSection(page, "system");
    await shot("03-system-en");
  });

  test("the same screens in Arabic, right to left", async () => {
    page = await reopenInLanguage(page, home, "ar");
    // The console reopens the section last shown (system); the overview is asked for.
    await openSection(page, "overview");
    await shot("04-overview-ar");
    await openSection(page, "system");
    await shot("05-system-ar");
  });

  test("a reboot through the console reaches the gateway with the session's token", async () => {
    const session = await consoleRouterSession(home, { adapterId: "zte-fxxx", ...router });
    const firmware = await session.call("getFirmwareInfo");
    assert.equal(firmware.deviceType, "ZXHN F670L");
    await session.call("rebootRouter");
    await eventually(() => router.state(), (state) => state.reboots === 1, "the gateway counted the reboot");
    const post = (await router.requests()).findLast((request) => request.path === "/reboot.gch");
    assert.match(post.body, /IF_ACTION=Apply&Btn_restart=Restart&_sessionTOKEN=\w+/);
    await session.close();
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
