// The diagnostics, internet line and data-usage screens against the simulated ZTE H188A, signed in
// as a user would be. Ping and traceroute run on this computer inside the test's own network (the
// H188A's probes do), so every target is the home network's router or an address of that network
// nobody holds; no packet leaves the namespace. The data-usage screen is seeded with a month of
// readings and photographed per range in English and Arabic, and axe audits each section.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { artifactsDir } from "../lib/console.mjs";
import { ROUTER_IP, netnsUnavailable } from "../lib/netns.mjs";
import { ScreensHome, WIDE, openSection, signedInPage, waitOrExplain } from "../lib/screens.mjs";

const unavailable = netnsUnavailable();
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

/**
 * An address behind a gateway at the far end of a veth pair of the test's namespace, whose frames
 * (sent to a hardware address no one has) the far end drops: probes to it vanish without an
 * answer, so a traceroute to it waits out every hop (minutes) unless stopped.
 */
const SILENT_TARGET = "10.99.0.1";
const SILENT_SETUP = [
  ["link", "add", "qv-silent", "type", "veth", "peer", "name", "qv-void"],
  ["address", "add", "10.98.0.2/24", "dev", "qv-silent"],
  ["link", "set", "qv-void", "up"],
  ["link", "set", "qv-silent", "up"],
  ["neigh", "replace", "10.98.0.1", "lladdr", "02:00:00:00:99:01", "dev", "qv-silent", "nud", "permanent"],
  ["route", "add", "10.99.0.0/16", "via", "10.98.0.1", "dev", "qv-silent"],
];

const HOUR = 3_600_000;

/**
 * Thirty days of hour buckets as a household computer fills them: quiet nights, a working day,
 * a busy evening, weekends heavier; the same figures at every run.
 */
function monthOfUsage(now) {
  const hours = {};
  const currentHour = Math.floor(now / HOUR) * HOUR;
  let seed = 7;
  const noise = () => {
    seed = (seed * 48271) % 2147483647;
    return seed / 2147483647;
  };
  for (let back = 30 * 24 - 1; back >= 0; back -= 1) {
    const start = currentHour - back * HOUR;
    const date = new Date(start);
    const hour = date.getHours();
    const weekend = date.getDay() === 5 || date.getDay() === 6;
    const shape = hour < 7 ? 0.05 : hour < 17 ? 0.6 : hour < 23 ? 1.6 : 0.4;
    const megabytes = (weekend ? 1.4 : 1) * shape * (80 + 220 * noise());
    hours[new Date(start).toISOString().slice(0, 13)] = Math.round(megabytes * 1024 * 1024);
  }
  return { last: null, hours };
}

async function audit(page) {
  const found = [];
  for (const scheme of ["light", "dark"]) {
    await page.emulateMedia({ colorScheme: scheme });
    if (!(await page.evaluate(() => typeof window.axe === "object"))) await page.evaluate(axeSource);
    const only =
      scheme === "light"
        ? { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] }
        : { type: "rule", values: ["color-contrast"] };
    const violations = await page.evaluate(
      (runOnly) =>
        window.axe
          .run(document, { runOnly, resultTypes: ["violations"] })
          .then((results) => results.violations.map((v) => `${v.id}: ${v.help} — ${v.nodes.map((n) => n.html.slice(0, 140)).join(" | ")}`)),
      only,
    );
    found.push(...violations.map((v) => `(${scheme}) ${v}`));
  }
  await page.emulateMedia({ colorScheme: "light" });
  return found;
}

describe("diagnostics, line and data-usage screens", { skip: unavailable ?? false }, () => {
  /** @type {ScreensHome} */
  let home;
  let page;
  const byId = (id) => page.getByTestId(id);
  const text = async (id) => (await byId(id).innerText()).trim();

  async function seed(key, value) {
    const answer = await home.console.invoke("store_set", { key, value: typeof value === "string" ? value : JSON.stringify(value) });
    assert.equal(answer.ok, true, `store_set ${key}: ${JSON.stringify(answer.error)}`);
  }

  before(async () => {
    home = await ScreensHome.open();
    for (const args of SILENT_SETUP) await home.home.exec("ip", args);
    await home.startConsole();
    // Diagnostics is an advanced section.
    await seed("brivane:advanced-mode", "1");
    await seed("zeph.dataUsage.desktop", monthOfUsage(Date.now()));
    await seed("zeph.dataUsage.plan", { quotaGb: 120, resetDay: 5 });
    page = await signedInPage(home, { viewport: WIDE });
  });

  after(async () => {
    await page?.context().close();
    await home?.close();
  });

  test("a ping to the router shows its parsed summary next to the raw output", async () => {
    await openSection(page, "diag");
    await byId(`diag-quick-${ROUTER_IP}`).click();
    assert.equal(await byId(`diag-quick-${ROUTER_IP}`).getAttribute("aria-pressed"), "true");
    await byId("diag-run").click();
    await waitOrExplain(page, home, byId("diag-health"), "no ping summary", 30000);
    assert.equal(await text("diag-health"), "Healthy");
    assert.equal(await text("diag-sent"), "4");
    assert.equal(await text("diag-lost"), "0 / 4");
    assert.match(await text("diag-avg"), /^\d+\.\d ms$/);
    assert.match(await text("diag-raw-text"), /4 packets transmitted, 4 received, 0% packet loss/);
    assert.equal(await text("diag-run"), "Run ping");
    await page.screenshot({ path: join(artifactsDir, "screens-diag-ping-en.png"), animations: "disabled" });
  });

  test("a traceroute to the router lists its one hop", async () => {
    await byId("diag-tool-traceroute").click();
    await byId("diag-run").click();
    await waitOrExplain(page, home, byId("diag-hop"), "no traceroute hops", 30000);
    assert.equal(await text("diag-hop-count"), "1 hops");
    assert.equal(await text("diag-hop-host"), ROUTER_IP);
    assert.match(await text("diag-hop-time"), /^\d+ ms$/);
    await page.screenshot({ path: join(artifactsDir, "screens-diag-trace-en.png"), animations: "disabled" });
  });

  test("Stop ends a traceroute that would run for minutes, and the screen settles at once", async () => {
    await byId("diag-target").fill(SILENT_TARGET);
    await byId("diag-run").click();
    await waitOrExplain(page, home, page.locator('[data-testid="diag-run"][data-running="true"]'), "the traceroute did not start");
    await byId("diag-waiting").waitFor();
    assert.match(await text("diag-waiting"), new RegExp(`Tracing ${SILENT_TARGET.replaceAll(".", "\\.")}…`));
    // Let it get going, so the stop meets a running tool.
    await page.waitForTimeout(1500);
    await byId("diag-run").click();
    // The tool alone would run for two minutes; the screen is idle again long before that, with
    // the stop as its outcome rather than the tool's text.
    await page.locator('[data-testid="diag-run"][data-running="false"]').waitFor({ timeout: 15000 });
    assert.equal(await text("diag-run"), "Run traceroute");
    assert.equal(await byId("diag-target").isDisabled(), false);
    assert.equal(await text("diag-raw-text"), "Error: Aborted");
    const violations = await audit(page);
    assert.deepEqual(violations, []);
  });

  test("the line screen shows the simulator's VDSL2 line, its verdict, and figures that move between reads", async () => {
    await openSection(page, "dsl");
    await waitOrExplain(page, home, byId("dsl-status-card"), "the line screen did not read the line");
    const router = await home.routerState();
    const parameter = (name) => Number(router.dsl.find(([key]) => key === name)[1]);
    assert.equal(await text("dsl-state"), "Up · marginal");
    assert.equal(await text("dsl-verdict"), "Marginal");
    assert.equal(await text("dsl-down"), `${Math.round(parameter("Downstream_current_rate") / 1000)} Mbps`);
    assert.equal(await text("dsl-mode"), "VDSL2 · 17a");
    const margin = Number((await text("dsl-snr")).replace(/\s*dB$/, ""));
    assert.ok(Math.abs(margin - parameter("Downstream_noise_margin") / 10) <= 0.31, `margin ${margin}`);
    assert.equal(await text("dsl-tile-retrains-sub"), `Line dropped ${parameter("Link_retrain")}×`);
    await page.screenshot({ path: join(artifactsDir, "screens-dsl-en.png"), animations: "disabled" });

    const before = await text("dsl-snr");
    await byId("dsl-refresh").click();
    await page.waitForFunction(
      (shown) => document.querySelector('[data-testid="dsl-snr"]')?.textContent?.trim() !== shown,
      before,
      { timeout: 10000 },
    );
    assert.deepEqual(await audit(page), []);
  });

  async function shootUsage(language) {
    await openSection(page, "dataUsage");
    for (const range of ["day", "week", "month"]) {
      await byId(`usage-range-${range}`).click();
      await waitOrExplain(page, home, page.locator('[data-testid="usage-chart"][data-drawn="true"]'), `no ${range} chart`);
      await byId("usage-total").waitFor();
      if (range === "month") {
        // The busiest part of the chart, with its tooltip.
        const box = await byId("usage-chart").boundingBox();
        await page.mouse.move(box.x + box.width * 0.6, box.y + box.height / 2);
        await byId("usage-tooltip").waitFor();
      }
      await page.screenshot({ path: join(artifactsDir, `screens-usage-${range}-${language}.png`), animations: "disabled" });
    }
  }

  test("data usage in English: a month against the plan, with the budget line", async () => {
    await shootUsage("en");
    assert.match(await text("usage-quota-percent"), /^\d+%$/);
    assert.match(await text("usage-plan-line"), /^of 120 GB plan · \d+\.\d GB left$/);
    await byId("usage-budget").waitFor();
    assert.match(await text("usage-reset"), /^\d+ days to reset$/);
    assert.deepEqual(await audit(page), []);
  });

  test("data usage in Arabic, right to left with Latin digits", async () => {
    await seed("brivane:lang", "ar");
    await page.reload();
    await waitOrExplain(page, home, page.getByTestId("app-shell"), "no shell after switching to Arabic");
    assert.equal(await page.evaluate(() => document.documentElement.dir), "rtl");
    await shootUsage("ar");
    assert.match(await text("usage-peak-time"), /^[^\u0660-\u0669]*$/, "an Arabic-Indic digit in the busiest day's date");
    assert.match(await text("usage-reset"), /^[0-9]+ /);
    await openSection(page, "dsl");
    await waitOrExplain(page, home, byId("dsl-status-card"), "the line screen in Arabic");
    await page.screenshot({ path: join(artifactsDir, "screens-dsl-ar.png"), animations: "disabled" });
    await openSection(page, "diag");
    await page.screenshot({ path: join(artifactsDir, "screens-diag-ar.png"), animations: "disabled" });
    assert.deepEqual(await audit(page), []);
    assert.deepEqual(home.pageErrors, []);
  });
});
