// The router-management screens against the simulated ZTE H188A, signed in as a user would be:
// the admin password changed (the router ends the session; the console signs in again with the
// new password, and so does the next start, from the keychain), the time zone and two NTP
// servers set, the idle timeout set, and two reboots: one the screen follows until the router is
// back, one where the router stays away past the wait's limit. Each write is checked in the
// router's state from outside. Pictures of every section in English and Arabic, wide and narrow,
// go to e2e/artifacts/. The steps share one console and run in order.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { ROUTER_IP, netnsUnavailable } from "../lib/netns.mjs";
import {
  ScreensHome,
  WIDE,
  auditEndsWith as auditLogEndsWith,
  eventually,
  openSection,
  reloadInLanguage,
  shootViewsInBothLanguages,
  waitOrExplain,
} from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

const NEW_PASSWORD = "e2e-Next-admin-42";
const KEYCHAIN_ITEM = { service: "router-creds", account: ROUTER_IP };

/** Whether a logged request is a sign-in post (the password check). */
const isSignIn = (request) => request.method === "POST" && request.target.includes("_type=loginData") && request.target.includes("_tag=login_entry");

describe("router-management screens", { skip: unavailable ?? false }, () => {
  /** @type {ScreensHome} */
  let home;
  let page;

  const byId = (id) => page.getByTestId(id);

  /** Waits until the audit log's newest entry is `wanted`, with the fields given. */
  const auditEndsWith = (wanted) => auditLogEndsWith(home, [wanted]);

  /** The sign-in posts the router has received so far. */
  async function signIns() {
    return (await home.router.requests()).filter(isSignIn).length;
  }

  /** Re-reads every cached query, as the header's Refresh does. */
  async function refreshAll() {
    await byId("shell-header").getByRole("button", { name: "Refresh" }).click();
  }

  before(async () => {
    home = await ScreensHome.open();
    // The clock, the software and the idle timeout are advanced sections.
    page = await home.advancedPage();
  });

  after(async () => {
    await page?.context().close();
    await home?.close();
  });

  test("the admin password changes on the router; the console and the next start sign in with the new one", async () => {
    await openSection(page, "admin");
    const before = await signIns();
    await byId("admin-current").fill(home.router.password);
    await byId("admin-next").fill(NEW_PASSWORD);
    await byId("admin-confirm").fill(`${NEW_PASSWORD}x`);
    assert.equal(await byId("admin-mismatch").innerText(), "Passwords don't match.");
    assert.equal(await byId("admin-submit").isDisabled(), true);
    await byId("admin-confirm").fill(NEW_PASSWORD);
    await byId("admin-submit").click();

    await home.routerStateWhen((s) => s.admin_password === NEW_PASSWORD, "the router kept its old password");
    await page.getByText("Admin password changed. Sign in with the new one.").waitFor();
    assert.equal(await byId("admin-current").inputValue(), "");
    await auditEndsWith({ action: "admin.password.change" });
    const saved = await home.console.invoke("keychain_get", KEYCHAIN_ITEM);
    assert.equal(saved.ok, true, JSON.stringify(saved.error));
    assert.equal(saved.value, `${home.router.user}\n${NEW_PASSWORD}`, "the keychain does not hold the new password");
    // The router ended the session with the change; one sign-in, with the password that works,
    // brought it back, so the reads go on.
    await eventually(signIns, (n) => n === before + 1, "the console did not sign in again once");
    await openSection(page, "firmware");
    await waitOrExplain(page, home, byId("fw-device"), "the software screen did not load after the change");
    assert.equal(await signIns(), before + 1, "more than one sign-in: the old password was tried");

    // A new console (the router's session long gone) signs in by itself from the keychain.
    await page.context().close();
    await home.startConsole();
    const context = await home.browser.newContext({ viewport: WIDE, locale: "en-US" });
    page = await context.newPage();
    page.on("pageerror", (error) => home.pageErrors.push(String(error)));
    const restarted = await signIns();
    await page.goto(home.console.url);
    const signInScreen = page.locator('[data-testid="session-screen"][data-screen="sign-in"]');
    await waitOrExplain(page, home, byId("app-shell").or(signInScreen), "neither the shell nor the sign-in screen showed");
    assert.equal(await signInScreen.isVisible(), false, "the silent sign-in with the saved password failed");
    await byId("app-shell").waitFor();
    assert.equal(await signIns(), restarted + 1, "the silent sign-in tried more than one password");
    home.router.password = NEW_PASSWORD;
  });

  test("the time zone and two NTP servers reach the router", async () => {
    await openSection(page, "sntp");
    await waitOrExplain(page, home, byId("sntp-form"), "the clock did not load");
    assert.equal(await byId("sntp-apply").isDisabled(), true);
    await byId("sntp-zone").selectOption("15");
    assert.equal(await byId("sntp-zone-label").innerText(), "(GMT+03:00) Baghdad");
    await byId("sntp-server-0").fill("ntp.example.org");
    await byId("sntp-server-1").fill("time.example.net");
    await byId("sntp-interval").fill("3600");
    await byId("sntp-apply").click();
    const router = await home.routerStateWhen((s) => s.sntp.zone_index === 15, "the zone did not reach the router");
    assert.deepEqual(router.sntp.servers.slice(0, 2), ["ntp.example.org", "time.example.net"]);
    assert.equal(router.sntp.poll_interval_seconds, 3600);
    await auditEndsWith({ action: "sntp.set", target: "(GMT+03:00) Baghdad" });
    // Read back from the router, the draft gone.
    await page.waitForFunction(() => document.querySelector('[data-testid="sntp-apply"]')?.disabled === true);
    assert.equal(await byId("sntp-server-1").inputValue(), "time.example.net");
  });

  test("the idle timeout reaches the router", async () => {
    await openSection(page, "idleTimeout");
    await waitOrExplain(page, home, byId("idle-form"), "the idle timeout did not load");
    const { idle_timeout_minutes: was } = await home.routerState();
    assert.equal(await byId("idle-minutes").inputValue(), String(was));
    await byId("idle-minutes").fill("121");
    assert.equal(await byId("idle-apply").isDisabled(), true);
    await byId("idle-minutes").fill("30");
    await byId("idle-apply").click();
    await home.routerStateWhen((s) => s.idle_timeout_minutes === 30, "the idle timeout did not reach the router");
    await auditEndsWith({ action: "idleTimeout.set", target: "30 min" });
  });

  const views = [
    { name: "admin", ready: "admin-form" },
    { name: "firmware", ready: "fw-cards" },
    { name: "sntp", ready: "sntp-form" },
    { name: "idle", section: "idleTimeout", ready: "idle-form" },
    { name: "system", ready: "reboot-idle" },
  ];

  test("pictures in English and in Arabic, right to left, with no accessibility fault", async () => {
    assert.deepEqual(await shootViewsInBothLanguages(page, home, views), []);
    await reloadInLanguage(page, home, "en");
  });

  /** Confirms a reboot from the screen and waits until the router counted it. */
  async function rebootFromScreen() {
    await openSection(page, "system");
    const { reboot_count: was } = await home.routerState();
    await byId("reboot-now").click();
    await byId("reboot-confirm").waitFor();
    await byId("reboot-confirm-submit").click();
    await byId("reboot-progress").waitFor();
    await home.routerStateWhen((s) => s.reboot_count === was + 1, "the router did not reboot");
  }

  test("a reboot is followed until the router is back, and the console signs in again by itself", async () => {
    await rebootFromScreen();
    await page.waitForFunction(() => document.querySelector('[data-testid="reboot-progress"]')?.dataset.status === "waiting");
    await page.getByText("Reboot accepted — waiting for router…").waitFor();
    const before = await signIns();
    // The simulator stays away for 15 s; the product's wait allows 90.
    await byId("reboot-back").waitFor({ timeout: 60_000 });

    assert.equal(await byId("reboot-back").locator("h2").innerText(), "Router back online ✓");
    await byId("reboot-dismiss").click();
    assert.equal(await byId("reboot-when").innerText(), "just now");

    await refreshAll();
    await openSection(page, "firmware");
    await waitOrExplain(page, home, byId("fw-device"), "the software screen did not load after the reboot");
    await eventually(signIns, (n) => n >= before + 1, "the console did not sign in again after the reboot");
    // A sign-in begun while the router was still booting can lose its chain to the boot (the router
    // forgets the salt it handed out and answers with no verdict), and the console starts it once
    // more; a third one would mean a refused password retried. Without a boot in the way the
    // password test above holds the console to exactly one.
    const after = await signIns();
    assert.ok(after <= before + 2, `${after - before} sign-ins after the reboot: a refused password was retried`);
  });

  test("a router that stays away past the wait's limit is reported as not back, not as done", async () => {
    // The product waits 90 s; the simulator's 15 s of silence outlast a limit of 7 s.
    await page.evaluate(() => {
      window.quorvelRebootTiming = { limitMs: 7_000 };
    });
    await rebootFromScreen();
    await byId("reboot-error").waitFor({ timeout: 30_000 });
    assert.equal(await byId("reboot-error").getAttribute("data-cause"), "notBack");
    assert.equal(await byId("reboot-back").count(), 0);
    await byId("reboot-error").getByText("The router did not come back").waitFor();
    await byId("reboot-error").getByText("It has not answered for 7 s.", { exact: false }).waitFor();
    // Let the router come back before the network is taken down.
    await eventually(
      async () => (await home.console.invoke("host_probe", { host: ROUTER_IP, port: 443, timeoutMs: 1500 })).value?.reachable === true,
      (reachable) => reachable,
      "the router did not come back",
      30_000,
    );
    assert.deepEqual(home.pageErrors, []);
  });
});
