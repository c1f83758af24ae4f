// The LAN, reservations and DNS screens against the simulated ZTE H188A, signed in as a user would
// be, in advanced mode: a new DHCP pool and lease, a reservation added from the screen and one from
// the devices list, both removed again, DNS switched to Quad9 and back to the provider's servers.
// Each write is read back from the router's state and from the audit log. Pictures of the three
// screens in English and Arabic, wide and narrow, go to e2e/artifacts. Last, the router's address
// moves: the console saves, then finds the router gone and says so instead of hanging or pretending.
// The steps share one signed-in console and run in order.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { artifactsDir } from "../lib/console.mjs";
import { ROUTER_IP, netnsUnavailable } from "../lib/netns.mjs";
import {
  NARROW,
  ScreensHome,
  WIDE,
  drawingFaults,
  drawnCharacters,
  openSection,
  signedInPage,
  waitOrExplain,
} from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

const NEW_GATEWAY = "192.168.5.1";

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

/**
 * axe over the page as it is: every WCAG 2.1 A/AA rule in the light scheme, and the contrast rule
 * again in the dark one. Injected through the debugging protocol, so the page's security policy
 * stays as it ships. Resolves with one line per broken rule.
 */
async function accessibilityFaults(page, screen) {
  const found = [];
  for (const scheme of ["light", "dark"]) {
    await page.emulateMedia({ colorScheme: scheme });
    if (!(await page.evaluate(() => typeof window.axe === "object"))) await page.evaluate(axeSource);
    const runOnly =
      scheme === "light" ? { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] } : { type: "rule", values: ["color-contrast"] };
    const violations = await page.evaluate(
      (only) =>
        window.axe
          .run(document, { runOnly: only, resultTypes: ["violations"] })
          .then((results) => results.violations.map((v) => `${v.id}: ${v.help} at ${v.nodes.map((n) => n.target.join(" ")).slice(0, 4).join(", ")}`)),
      runOnly,
    );
    found.push(...violations.map((violation) => `${screen} (${scheme}): ${violation}`));
  }
  await page.emulateMedia({ colorScheme: "light" });
  return found;
}

describe("LAN, reservations and DNS screens", { skip: unavailable ?? false }, () => {
  /** @type {ScreensHome} */
  let home;
  let page;

  const byId = (id) => page.getByTestId(id);
  const auditLog = async () => JSON.parse((await home.storeGet("brivane:audit-log")) ?? "[]");
  /** The audit entries written since `count` entries were there. */
  const auditSince = async (count) => (await auditLog()).slice(count).map(({ action, target, detail }) => ({ action, target, detail }));
  const bindingRow = (mac) => byId(`binding-row-${mac}`);

  before(async () => {
    home = await ScreensHome.open();
    await home.startConsole();
    // LAN, reservations and DNS are advanced sections.
    const answer = await home.console.invoke("store_set", { key: "brivane:advanced-mode", value: "1" });
    assert.equal(answer.ok, true, JSON.stringify(answer.error));
    page = await signedInPage(home);
    await page.locator('[data-testid="app-shell"][data-advanced="true"]').waitFor();
  });

  after(async () => {
    await page?.context().close();
    await home?.close();
  });

  test("the LAN figures are the router's, and a new DHCP pool and lease reach it", async () => {
    const { lan } = await home.routerState();
    await openSection(page, "lan");
    await waitOrExplain(page, home, byId("lan-figures"), "the LAN screen did not read the router");
    assert.equal(await byId("lan-kpi-gateway-value").innerText(), lan.ip_address);
    assert.equal(await byId("lan-kpi-pool-value").innerText(), `${lan.pool_start.split(".")[3]} – ${lan.pool_end.split(".")[3]}`);
    const logged = (await auditLog()).length;

    await byId("lan-edit-dhcp").click();
    await byId("lan-dialog").waitFor();
    const submit = byId("lan-dialog-submit");
    // Over a week of lease is refused, with a word on the field, and nothing reaches the router.
    await byId("lan-input-lease").fill("200");
    await byId("lan-input-lease-problem").waitFor();
    assert.equal(await submit.isDisabled(), true);
    await byId("lan-input-start").fill("192.168.1.20");
    await byId("lan-input-end").fill("192.168.1.80");
    await byId("lan-input-lease").fill("12");
    // Only the pool moves: no confirmation word is asked for.
    assert.equal(await byId("lan-change-warning").count(), 0);
    await submit.click();
    await byId("lan-dialog").waitFor({ state: "detached" });

    const router = await home.routerStateWhen((s) => s.lan.pool_start === "192.168.1.20", "the router kept its old pool");
    assert.deepEqual(
      [router.lan.pool_end, router.lan.lease_seconds, router.lan.ip_address, router.lan.dhcp_server_enabled],
      ["192.168.1.80", 12 * 3600, lan.ip_address, true],
    );
    await page.locator('[data-testid="lan-kpi-pool-value"]', { hasText: "20 – 80" }).waitFor();
    assert.equal(await byId("lan-kpi-lease-value").innerText(), "12 h");
    assert.deepEqual(await auditSince(logged), [
      { action: "lan.update", target: lan.ip_address, detail: "192.168.1.20–192.168.1.80 · 43200s" },
    ]);
  });

  test("a reservation added on the screen reaches the router with its MAC lower-cased, and goes again", async () => {
    await openSection(page, "bindings");
    const before = await home.routerState();
    const existing = before.bindings[0];
    await waitOrExplain(page, home, bindingRow(existing.mac), "the router's reservation is not listed");
    const logged = (await auditLog()).length;

    await byId("bindings-add").click();
    await byId("reservation-dialog").waitFor();
    await byId("reservation-mac").fill("AA-BB-CC-00-00-42");
    await byId("reservation-ip").fill("192.168.1");
    await byId("reservation-ip-problem").waitFor();
    assert.equal(await byId("reservation-dialog-submit").isDisabled(), true);
    await byId("reservation-ip").fill("192.168.1.42");
    await byId("reservation-alias").fill("Printer");
    await byId("reservation-dialog-submit").click();
    await byId("reservation-dialog").waitFor({ state: "detached" });

    const added = await home.routerStateWhen((s) => s.bindings.some((b) => b.ip === "192.168.1.42"), "the reservation did not reach the router");
    assert.deepEqual(
      added.bindings.filter((b) => b.ip === "192.168.1.42").map(({ name, mac }) => ({ name, mac })),
      [{ name: "Printer", mac: "aa:bb:cc:00:00:42" }],
    );
    const posted = (await home.router.requests()).filter((r) => r.body.includes("OBJ_DHCPBIND_ID.MACAddr")).pop();
    assert.equal(new URLSearchParams(posted.body).get("OBJ_DHCPBIND_ID.MACAddr"), "aa:bb:cc:00:00:42");
    await bindingRow("aa:bb:cc:00:00:42").waitFor();

    await bindingRow("aa:bb:cc:00:00:42").getByTestId("binding-remove").click();
    await bindingRow("aa:bb:cc:00:00:42").waitFor({ state: "detached" });
    const removed = await home.routerState();
    assert.deepEqual(removed.bindings, before.bindings);
    assert.deepEqual(await auditSince(logged), [
      { action: "binding.add", target: "aa:bb:cc:00:00:42", detail: "192.168.1.42" },
      { action: "binding.remove", target: "aa:bb:cc:00:00:42", detail: undefined },
    ]);
  });

  test("a reservation made from the devices list shows on the reservations screen", async () => {
    const tv = "a4:83:e7:19:b2:6c";
    const logged = (await auditLog()).length;
    await openSection(page, "devices");
    await waitOrExplain(page, home, byId(`device-row-${tv}`), "the devices list lacks the TV");
    await byId(`device-row-${tv}`).getByTestId("device-actions").click();
    await byId("device-actions-menu-reserve").click();
    await byId("reserve-dialog").waitFor();
    await byId("reserve-dialog-submit").click();
    await byId("reserve-dialog").waitFor({ state: "detached" });
    await home.routerStateWhen((s) => s.bindings.some((b) => b.mac === tv), "the TV's reservation did not reach the router");

    await openSection(page, "bindings");
    await waitOrExplain(page, home, bindingRow(tv), "the reservations screen does not list the TV");
    assert.equal(await bindingRow(tv).getByTestId("binding-ip").innerText(), "192.168.1.7");
    await bindingRow(tv).getByTestId("binding-remove").click();
    await bindingRow(tv).waitFor({ state: "detached" });
    await home.routerStateWhen((s) => !s.bindings.some((b) => b.mac === tv), "the TV's reservation stayed");
    assert.deepEqual(
      (await auditSince(logged)).map(({ action, target }) => [action, target]),
      [
        ["binding.add", tv],
        ["binding.remove", tv],
      ],
    );
  });

  test("DNS goes to the Quad9 pair in one press and back to the provider's servers", async () => {
    await openSection(page, "dns");
    await waitOrExplain(page, home, byId("dns-status"), "the DNS screen did not read the router");
    assert.equal((await home.routerState()).lan.dns_from_isp, true);
    assert.equal(await byId("dns-status").getAttribute("data-choice"), "isp");
    const logged = (await auditLog()).length;

    await byId("dns-row-quad9").click();
    let router = await home.routerStateWhen((s) => s.lan.dns_server1 === "9.9.9.9", "the router kept its resolvers");
    assert.deepEqual([router.lan.dns_from_isp, router.lan.dns_server2], [false, "149.112.112.112"]);
    await page.locator('[data-testid="dns-status"][data-choice="quad9"]').waitFor();
    assert.equal(await byId("dns-status-name").innerText(), "Quad9");
    // The LAN settings around the resolvers stayed as the first step left them.
    assert.deepEqual([router.lan.pool_start, router.lan.lease_seconds], ["192.168.1.20", 12 * 3600]);

    await byId("dns-row-isp").getByTestId("dns-apply").click();
    router = await home.routerStateWhen((s) => s.lan.dns_from_isp === true, "the router did not go back to the provider's servers");
    assert.deepEqual([router.lan.dns_server1, router.lan.dns_server2], ["0.0.0.0", "0.0.0.0"]);
    await page.locator('[data-testid="dns-status"][data-choice="isp"]').waitFor();
    assert.equal(await byId("dns-status-primary").innerText(), "— assigned");
    assert.deepEqual(await auditSince(logged), [
      { action: "dns.set", target: "quad9", detail: "9.9.9.9 / 149.112.112.112" },
      { action: "dns.set", target: "isp", detail: undefined },
    ]);
    // The DNS-bypass card's Set up opens its dialog with the devices online; cancelling it leaves
    // the router's rules as they were.
    const rulesBefore = (await home.routerState()).parental_rules;
    await byId("dns-force-setup").click();
    await byId("force-devices").waitFor();
    await byId("force-dialog-cancel").click();
    await byId("force-dialog").waitFor({ state: "detached" });
    assert.deepEqual((await home.routerState()).parental_rules, rulesBefore);
  });

  /**
   * Where the Arabic screens draw their composite values: ranges, fractions and addresses read left
   * to right as one unit, and a figure with its translated unit reads number first, right to left.
   */
  async function arabicDrawingFaults() {
    const found = [];
    const check = async (what, locator, parts) => {
      for (const fault of drawingFaults(await drawnCharacters(locator), parts, "rtl")) found.push(`${what}: ${fault}`);
    };
    // The figures as the router's state gives them, whatever the steps before left there.
    const { lan, devices } = await home.routerState();
    const tail = (address) => Number(address.split(".")[3]);
    const [start, end] = [tail(lan.pool_start), tail(lan.pool_end)];
    const size = end - start + 1;
    const inUse = devices.filter((d) => tail(d.ip) >= start && tail(d.ip) <= end).length;
    const hours = lan.lease_seconds / 3600;
    const days = Math.round(hours / 24);
    const leaseShort = hours >= 24 ? [String(days), days === 1 ? "يوم" : "أيام"] : [String(Math.round(hours)), "س"];
    await page.setViewportSize(WIDE);
    await page.locator('[data-testid="app-shell"][data-width="wide"]').waitFor();
    await openSection(page, "lan");
    await byId("lan-figures").waitFor();
    await page.locator('[data-testid="lan-kpi-pool-sub"]', { hasText: `${inUse}` }).waitFor();
    await check("pool range", byId("lan-kpi-pool-value"), [`${start} – ${end}`]);
    await check("pool leased", byId("lan-kpi-pool-sub"), [`${inUse}`, `${size}`, "مؤجَّر"]);
    await check("prefix", byId("lan-kpi-gateway-sub"), ["/24"]);
    await check("lease figure", byId("lan-kpi-lease-value"), leaseShort);
    await check("lease row", byId("lan-lease"), [lan.lease_seconds.toLocaleString("en-US"), "ث", ...leaseShort]);
    await check("network row", byId("lan-network"), [`${lan.ip_address.split(".").slice(0, 3).join(".")}.0 / 24`]);
    await check("in use", byId("lan-in-use"), [`${inUse} / ${size}`]);
    await check("pool ends", byId("lan-pool-usage").locator(".lan-pool-ends"), [`.${start}`, `.${end}`]);
    await openSection(page, "dns");
    await byId("dns-resolvers").waitFor();
    await check("Quad9 secondary", byId("dns-row-quad9").getByTestId("dns-cell-secondary"), ["149.112.112.112"]);
    await check("custom not set", byId("dns-row-custom").getByTestId("dns-cell-primary"), ["—", "غير محدد"]);
    // Narrow cards join a preset's two addresses into one line.
    await page.setViewportSize(NARROW);
    await page.locator('[data-testid="app-shell"][data-width="narrow"]').waitFor();
    await check("Cloudflare card", byId("dns-row-cf").getByTestId("dns-cell-primary"), ["1.1.1.1 · 1.0.0.1"]);
    await page.setViewportSize(WIDE);
    await page.locator('[data-testid="app-shell"][data-width="wide"]').waitFor();
    return found;
  }

  test("pictures of the three screens in English and Arabic, wide and narrow, each passing axe", async () => {
    const ready = { lan: "lan-router-warning", bindings: "bindings-rows", dns: "dns-resolvers" };
    const faults = [];
    for (const language of ["en", "ar"]) {
      if (language === "ar") {
        const answer = await home.console.invoke("store_set", { key: "brivane:lang", value: "ar" });
        assert.equal(answer.ok, true, JSON.stringify(answer.error));
        await page.setViewportSize(WIDE);
        await page.reload();
        await waitOrExplain(page, home, byId("app-shell"), "no shell after switching to Arabic");
        assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir]), ["ar", "rtl"]);
      }
      for (const [section, readyId] of Object.entries(ready)) {
        for (const viewport of [WIDE, NARROW]) {
          // Narrow windows reach these sections through the drawer: open them wide, then narrow.
          await page.setViewportSize(WIDE);
          await page.locator('[data-testid="app-shell"][data-width="wide"]').waitFor();
          await openSection(page, section);
          await page.setViewportSize(viewport);
          const width = viewport === WIDE ? "wide" : "narrow";
          await page.locator(`[data-testid="app-shell"][data-width="${width}"]`).waitFor();
          await waitOrExplain(page, home, byId(readyId).first(), `${section} (${language}, ${width})`);
          await page.locator('[data-testid="section-content"] [aria-busy="true"]').first().waitFor({ state: "detached" });
          await page.screenshot({ path: join(artifactsDir, `screens-${section}-${language}-${viewport.width}.png`), animations: "disabled", fullPage: true });
          faults.push(...(await accessibilityFaults(page, `${section}, ${language}, ${width}`)));
        }
      }
      if (language === "ar") faults.push(...(await arabicDrawingFaults()));
      // The LAN dialog with the gateway moving, mirrored in Arabic.
      await page.setViewportSize(WIDE);
      await page.locator('[data-testid="app-shell"][data-width="wide"]').waitFor();
      await openSection(page, "lan");
      await byId("lan-edit-router").click();
      await byId("lan-input-gateway").fill(NEW_GATEWAY);
      await byId("lan-change-warning").waitFor();
      await page.screenshot({ path: join(artifactsDir, `screens-lan-dialog-${language}-1280.png`), animations: "disabled" });
      faults.push(...(await accessibilityFaults(page, `LAN dialog, ${language}`)));
      await byId("lan-dialog-cancel").click();
      await byId("lan-dialog").waitFor({ state: "detached" });
    }
    const answer = await home.console.invoke("store_set", { key: "brivane:lang", value: "en" });
    assert.equal(answer.ok, true, JSON.stringify(answer.error));
    await page.reload();
    await waitOrExplain(page, home, byId("app-shell"), "no shell after switching back to English");
    assert.deepEqual(faults, []);
    assert.deepEqual(home.pageErrors, []);
  });

  test("moving the gateway asks for CHANGE, saves, and then the console reports the router gone", async () => {
    await page.setViewportSize(WIDE);
    await openSection(page, "lan");
    await waitOrExplain(page, home, byId("lan-figures"), "the LAN screen did not read the router");
    const logged = (await auditLog()).length;

    await byId("lan-edit-router").click();
    await byId("lan-dialog").waitFor();
    await byId("lan-input-gateway").fill(NEW_GATEWAY);
    await byId("lan-input-start").fill("192.168.5.100");
    await byId("lan-input-end").fill("192.168.5.199");
    const submit = byId("lan-dialog-submit");
    await byId("lan-input-confirm").fill("change");
    await byId("lan-input-confirm-problem").waitFor();
    assert.equal(await submit.isDisabled(), true);
    // Enter does not get round the word either.
    await byId("lan-input-confirm").press("Enter");
    assert.equal((await home.routerState()).lan.ip_address, ROUTER_IP);
    await byId("lan-input-confirm").fill("CHANGE");
    await submit.click();

    // The router answered before it moved: the dialog closes, it does not sit at "Saving…".
    await byId("lan-dialog").waitFor({ state: "detached", timeout: 20000 });
    const router = await home.routerStateWhen((s) => s.lan.ip_address === NEW_GATEWAY, "the router kept its address");
    assert.deepEqual([router.lan.pool_start, router.lan.pool_end], ["192.168.5.100", "192.168.5.199"]);
    assert.deepEqual(
      (await auditSince(logged)).map(({ action, target }) => [action, target]),
      [["lan.update", NEW_GATEWAY]],
    );

    // The router now lives at its new address: nothing answers at the old one any more, and this
    // computer's address in the old network goes with it.
    await home.home.exec("ip", ["address", "flush", "dev", "qv-lan"]);
    const requestsBefore = (await home.router.requests()).length;
    await page.locator(".kit-refresh-all").click();
    // Every read fails after its retries, and the screen says so with a way to try again.
    const failed = page.getByTestId("section-content").getByRole("alert").filter({ hasText: "Couldn't load." });
    await waitOrExplain(page, home, failed, "the LAN screen did not report the lost router", 30000);
    await failed.getByRole("button", { name: "Try again" }).waitFor();
    assert.equal(await byId("lan-dialog").count(), 0);
    // Nothing reached the router once it had gone, and the console did not go looking for it.
    assert.equal((await home.router.requests()).length, requestsBefore);
    assert.doesNotMatch(home.console.logs(), new RegExp(`://${NEW_GATEWAY.replaceAll(".", "\\.")}`));
    assert.deepEqual(home.pageErrors, []);
  });
});
