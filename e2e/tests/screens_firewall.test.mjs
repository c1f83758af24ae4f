// The firewall screens against the simulated ZTE H188A, signed in as a user would be: a port
// forward added, paused, edited and removed; the DMZ host set and cleared; UPnP and IPv6 switched;
// a MAC entry on both bands under a 2.4 GHz allow list, with the verdict the screen gives. Each
// write is checked in the router's state from outside and in the console's audit log. Pictures
// of every section in English and Arabic, wide and narrow, go to e2e/artifacts/. The steps share
// one signed-in console and run in order.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { artifactsDir } from "../lib/console.mjs";
import { netnsUnavailable } from "../lib/netns.mjs";
import {
  NARROW,
  ScreensHome,
  WIDE,
  drawingFaults,
  drawnCharacters,
  eventually,
  openSection,
  signedInPage,
  waitOrExplain,
} from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

const NEW_MAC = "02:1a:2b:3c:4d:99";
/** A rule name with the characters the router's pages and answers have to escape. */
const EDITED_NAME = `Web & "Mail" <2>`;
const EDITED_ALIAS = `Kid's "console" & co`;

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

/** The WCAG 2.0/2.1 A and AA rules axe finds broken inside the open section, one line each. */
async function accessibilityFaults(page, what) {
  if (!(await page.evaluate(() => typeof window.axe === "object"))) await page.evaluate(axeSource);
  const violations = await page.evaluate(() =>
    window.axe
      .run('[data-testid="section-content"]', {
        runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] },
        resultTypes: ["violations"],
      })
      .then((results) => results.violations.map((v) => `${v.id}: ${v.help} at ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`)),
  );
  return violations.map((line) => `${what}: ${line}`);
}

describe("firewall screens", { skip: unavailable ?? false }, () => {
  /** @type {ScreensHome} */
  let home;
  let page;

  const byId = (id) => page.getByTestId(id);
  const switchOf = (locator) => locator.getByRole("switch");
  const forward = (state, alias) => state.port_forwards.find((rule) => rule.alias === alias);

  /** The audit log as the console stored it. */
  async function auditLog() {
    const text = await home.storeGet("brivane:audit-log");
    return text === null ? [] : JSON.parse(text);
  }

  /** Waits until the audit log's newest entries are `actions`, in order; resolves with them. */
  async function auditEndsWith(entries) {
    const log = await eventually(
      () => auditLog(),
      (all) =>
        all.length >= entries.length &&
        entries.every((wanted, index) => all[all.length - entries.length + index].action === wanted.action),
      `the audit log does not end with ${entries.map((entry) => entry.action).join(", ")}`,
    );
    const newest = log.slice(-entries.length);
    for (const [index, wanted] of entries.entries()) {
      for (const [name, value] of Object.entries(wanted)) assert.equal(newest[index][name], value, `${wanted.action}.${name}`);
    }
  }

  before(async () => {
    home = await ScreensHome.open();
    await home.startConsole();
    // The firewall sections are advanced ones.
    const answer = await home.console.invoke("store_set", { key: "brivane:advanced-mode", value: "1" });
    assert.equal(answer.ok, true, JSON.stringify(answer.error));
    page = await signedInPage(home);
  });

  after(async () => {
    await page?.context().close();
    await home?.close();
  });

  test("a port forward is added, paused, edited with its state kept, and removed", async () => {
    await openSection(page, "portforward");
    const existing = forward(await home.routerState(), "NAS web");
    assert.ok(existing, "the simulator starts with its NAS rule");
    const nasRow = byId(`pf-row-${existing.inst_id}`);
    await waitOrExplain(page, home, nasRow, "the router's NAS rule is not listed");
    assert.equal(await nasRow.getByTestId("pf-external").innerText(), "8443");
    assert.equal(await nasRow.getByTestId("pf-kind").innerText(), "Single port");

    await byId("pf-add").click();
    await byId("pf-dialog").waitFor();
    const submit = byId("pf-dialog-submit");
    await byId("pf-name-input").fill("Web");
    await byId("pf-wan-start").fill("8080");
    await byId("pf-host").fill("192.168.1.20");
    await byId("pf-lan-start").fill("80");
    assert.equal(await submit.isDisabled(), false);
    // What the router would store mangled is refused in the dialog, field by field.
    for (const [field, value, message] of [
      ["pf-wan-start", "70000", "A port is a number from 1 to 65535."],
      ["pf-lan-start", "8o", "Use digits only."],
      ["pf-wan-end", "80", "The end port can't be below the start port."],
    ]) {
      const before = await byId(field).inputValue();
      await byId(field).fill(value);
      assert.equal(await byId(`${field}-problem`).innerText(), message);
      assert.equal(await submit.isDisabled(), true, `${field} = ${value}`);
      await byId(field).fill(before);
    }
    await byId("pf-host").fill("10.9.9.9");
    assert.equal(await byId("pf-host-problem").innerText(), "This address is outside your LAN (192.168.1.0/24).");
    assert.equal(await submit.isDisabled(), true);
    await byId("pf-host").fill("192.168.1.20");
    await submit.click();
    await byId("pf-dialog").waitFor({ state: "detached" });

    let router = await home.routerStateWhen((s) => forward(s, "Web") !== undefined, "the new rule did not reach the router");
    const added = forward(router, "Web");
    const { inst_id: _id, remote_host: _from, remote_host_end: _to, ...sent } = added;
    assert.deepEqual(sent, {
      enabled: true,
      alias: "Web",
      protocol: "TCP",
      internal_client: "192.168.1.20",
      external_start: 8080,
      external_end: 8080,
      internal_start: 80,
      internal_end: 80,
    });
    const row = byId(`pf-row-${added.inst_id}`);
    await row.waitFor();
    assert.equal(await row.getByTestId("pf-internal").innerText(), "192.168.1.20 : 80");
    await auditEndsWith([{ action: "portforward.add", target: "Web", detail: "8080→192.168.1.20:80 TCP" }]);

    // Paused from its switch, then edited: the edit keeps it paused.
    await switchOf(row.getByTestId("pf-switch")).click();
    await home.routerStateWhen((s) => forward(s, "Web")?.enabled === false, "the rule was not paused");
    await page.locator(`[data-testid="pf-row-${added.inst_id}"][data-enabled="false"]`).waitFor();
    await row.getByTestId("pf-edit").click();
    await byId("pf-dialog").waitFor();
    assert.equal(await byId("pf-wan-end").inputValue(), "");
    await byId("pf-name-input").fill(EDITED_NAME);
    await byId("pf-lan-start").fill("8081");
    await byId("pf-dialog-submit").click();
    await byId("pf-dialog").waitFor({ state: "detached" });
    router = await home.routerStateWhen((s) => forward(s, EDITED_NAME) !== undefined, "the edit did not reach the router");
    assert.equal(forward(router, EDITED_NAME).inst_id, added.inst_id);
    assert.equal(forward(router, EDITED_NAME).enabled, false, "the edit switched the rule back on");
    assert.equal(forward(router, EDITED_NAME).internal_start, 8081);
    // Read back from the router, the name shows as it was typed.
    await page.waitForFunction(
      ([id, name]) => document.querySelector(`[data-testid="pf-row-${id}"] [data-testid="pf-name"]`)?.textContent === name,
      [added.inst_id, EDITED_NAME],
    );
    await auditEndsWith([{ action: "portforward.disable", target: "Web" }, { action: "portforward.edit", target: EDITED_NAME }]);

    await row.getByTestId("pf-remove").click();
    await row.waitFor({ state: "detached" });
    router = await home.routerStateWhen((s) => forward(s, EDITED_NAME) === undefined, "the rule was not removed");
    assert.ok(forward(router, "NAS web"), "the other rule went with it");
    await auditEndsWith([{ action: "portforward.remove", target: EDITED_NAME }]);
  });

  test("the DMZ host is set and cleared", async () => {
    await openSection(page, "dmz");
    await byId("dmz-status").waitFor();
    assert.equal(await byId("dmz-status").getAttribute("data-enabled"), "false");
    await byId("dmz-target").fill("192.168.1");
    assert.equal(await byId("dmz-apply").isDisabled(), true);
    // Picked from the devices online now rather than typed.
    const desktop = byId("dmz-device-192.168.1.10");
    await waitOrExplain(page, home, desktop, "the desktop is not offered as a target");
    await desktop.click();
    assert.equal(await byId("dmz-target").inputValue(), "192.168.1.10");
    assert.equal(await desktop.getAttribute("aria-pressed"), "true");
    await byId("dmz-apply").click();
    await page.locator('[data-testid="dmz-status"][data-enabled="true"]').waitFor();
    let router = await home.routerStateWhen((s) => s.dmz.enabled, "the DMZ was not turned on");
    assert.equal(router.dmz.internal_client, "192.168.1.10");
    assert.equal(await byId("dmz-status-body").innerText(), "All unmatched inbound traffic forwards to 192.168.1.10");

    await byId("dmz-disable").click();
    await page.locator('[data-testid="dmz-status"][data-enabled="false"]').waitFor();
    router = await home.routerStateWhen((s) => !s.dmz.enabled, "the DMZ stayed on");
    assert.equal(router.dmz.internal_client, "");
    await auditEndsWith([{ action: "dmz.set", target: "192.168.1.10" }, { action: "dmz.disable" }]);
  });

  for (const [section, member] of [
    ["upnp", "upnp_enabled"],
    ["ipv6", "ipv6_enabled"],
  ]) {
    test(`the ${section} switch turns the router's setting over and back`, async () => {
      await openSection(page, section);
      const initial = (await home.routerState())[member];
      const tile = byId(`${section}-tile`);
      await page.locator(`[data-testid="${section}-tile"][data-enabled="${initial}"] [data-testid="${section}-state"]`).waitFor();
      for (const wanted of [!initial, initial]) {
        await switchOf(byId(`${section}-switch`)).click();
        await home.routerStateWhen((s) => s[member] === wanted, `${member} did not become ${wanted}`);
        await page.locator(`[data-testid="${section}-tile"][data-enabled="${wanted}"]`).waitFor();
        assert.equal(await tile.getByTestId(`${section}-state`).innerText(), wanted ? "Enabled" : "Disabled");
      }
      const verb = (on) => (on ? "enable" : "disable");
      await auditEndsWith([{ action: `${section}.${verb(!initial)}` }, { action: `${section}.${verb(initial)}` }]);
    });
  }

  test("a MAC entry on both bands under a 2.4 GHz allow list reads Allowed, then Blocked once 5 GHz blocks", async () => {
    await openSection(page, "mac");
    await byId("mac-policy-ghz24").waitFor();
    await byId("mac-policy-ghz24-allow").click();
    await page.locator('[data-testid="mac-policy-ghz24"][data-policy="allow"]').waitFor();
    let router = await home.routerStateWhen(
      (s) => s.mac_policies.find((p) => p.ap_inst_id === "DEV.WIFI.AP1")?.policy === "Allow",
      "the 2.4 GHz allow list did not reach the router",
    );
    assert.equal(router.mac_policies.find((p) => p.ap_inst_id === "DEV.WIFI.AP5").policy, "Disabled");

    await byId("mac-add").click();
    await byId("mac-add-dialog").waitFor();
    // 5 GHz is still off: the entry would sleep there, and the dialog says so.
    assert.match(await byId("mac-add-dormant").innerText(), /^Heads up: 5 GHz policy is currently Off\./);
    await byId("mac-add-mac").fill(NEW_MAC.toUpperCase());
    await byId("mac-add-alias").fill("Console");
    await byId("mac-add-dialog-submit").click();
    await byId("mac-add-dialog").waitFor({ state: "detached" });
    router = await home.routerStateWhen(
      (s) => s.mac_rules.filter((r) => r.mac === NEW_MAC).length === 2,
      "the entry did not reach both bands",
    );
    assert.deepEqual(
      router.mac_rules.filter((r) => r.mac === NEW_MAC).map((r) => [r.interface_id, r.name]).sort(),
      [
        ["DEV.WIFI.AP1", "Console"],
        ["DEV.WIFI.AP5", "Console"],
      ],
    );
    const entry = byId(`mac-row-${NEW_MAC}`);
    await entry.waitFor();
    assert.equal(await entry.getByTestId("mac-effect").innerText(), "Allowed");
    assert.equal(await entry.getByTestId("mac-applied-ghz5").getAttribute("data-dormant"), "true");
    await byId("mac-allow-warning").waitFor();

    await byId("mac-policy-ghz5-deny").click();
    await page.locator(`[data-testid="mac-row-${NEW_MAC}"] [data-testid="mac-effect"][data-verdict="blocked"]`).waitFor();
    assert.equal(await entry.getByTestId("mac-effect").innerText(), "Blocked");
    await home.routerStateWhen(
      (s) => s.mac_policies.find((p) => p.ap_inst_id === "DEV.WIFI.AP5")?.policy === "Ban",
      "the 5 GHz block list did not reach the router",
    );
    await auditEndsWith([
      { action: "mac.policy", target: "ghz24", detail: "allow" },
      { action: "mac.add", target: NEW_MAC, detail: "Console" },
      { action: "mac.policy", target: "ghz5", detail: "deny" },
    ]);
  });

  test("the MAC entry's alias changes on both bands, and the entry goes from both", async () => {
    const entry = byId(`mac-row-${NEW_MAC}`);
    await entry.getByTestId("mac-edit").click();
    await byId("mac-edit-dialog").waitFor();
    assert.equal(await byId("mac-edit-mac").inputValue(), NEW_MAC);
    await byId("mac-edit-alias").fill(EDITED_ALIAS);
    await byId("mac-edit-dialog-submit").click();
    await byId("mac-edit-dialog").waitFor({ state: "detached" });
    let router = await home.routerStateWhen(
      (s) => s.mac_rules.filter((r) => r.mac === NEW_MAC && r.name === EDITED_ALIAS).length === 2,
      "the alias did not change on both bands",
    );
    await page.waitForFunction(
      ([mac, alias]) => document.querySelector(`[data-testid="mac-row-${mac}"] [data-testid="mac-name"]`)?.textContent === alias,
      [NEW_MAC, EDITED_ALIAS],
    );

    await entry.getByTestId("mac-remove").click();
    await entry.waitFor({ state: "detached" });
    router = await home.routerStateWhen((s) => !s.mac_rules.some((r) => r.mac === NEW_MAC), "the entry stayed on the router");
    assert.ok(router.mac_rules.some((r) => r.name === "Old tablet"), "the other entry went with it");
    await auditEndsWith([{ action: "mac.edit", target: NEW_MAC, detail: EDITED_ALIAS }, { action: "mac.remove", target: NEW_MAC }]);
  });

  async function shootAll(language, faults) {
    const ready = {
      portforward: "pf-rows",
      dmz: "dmz-status",
      upnp: "upnp-state",
      ipv6: "ipv6-state",
      mac: "mac-rows",
    };
    for (const [section, readyId] of Object.entries(ready)) {
      for (const [viewport, width] of [
        [WIDE, "wide"],
        [NARROW, "narrow"],
      ]) {
        // Opened wide, where every section is in the sidebar; the narrow window keeps it open.
        await page.setViewportSize(WIDE);
        await page.locator('[data-testid="app-shell"][data-width="wide"]').waitFor();
        await openSection(page, section);
        await page.setViewportSize(viewport);
        await page.locator(`[data-testid="app-shell"][data-width="${width}"]`).waitFor();
        await waitOrExplain(page, home, byId(readyId), `${section} (${language}, ${width})`);
        await page.locator('[data-testid="section-content"] [aria-busy="true"]').first().waitFor({ state: "detached" });
        await page.screenshot({
          path: join(artifactsDir, `screens-${section}-${language}-${viewport.width}.png`),
          animations: "disabled",
        });
        faults.push(...(await accessibilityFaults(page, `${section} (${language}, ${width})`)));
      }
    }
    await page.setViewportSize(WIDE);
    // The next steps open sections from the sidebar: wait until the shell is wide again.
    await page.locator('[data-testid="app-shell"][data-width="wide"]').waitFor();
  }

  test("pictures in English and in Arabic, right to left, with no accessibility fault", async () => {
    const faults = [];
    await shootAll("en", faults);
    const answer = await home.console.invoke("store_set", { key: "brivane:lang", value: "ar" });
    assert.equal(answer.ok, true, JSON.stringify(answer.error));
    await page.reload();
    await waitOrExplain(page, home, byId("app-shell"), "no shell after switching to Arabic");
    assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir]), ["ar", "rtl"]);
    await shootAll("ar", faults);
    assert.deepEqual(faults, []);
    await openSection(page, "portforward");
    const target = byId("pf-rows").getByTestId("pf-internal").first();
    await target.waitFor();
    // An address and its port read left to right inside the right-to-left row.
    assert.deepEqual(drawingFaults(await drawnCharacters(target), ["192.168.1.20", ":", "443"], "ltr"), []);
    // The MAC table's first column sits at the right edge in Arabic, and band names and counts
    // inside Arabic labels keep their own direction.
    await openSection(page, "mac");
    await byId("mac-rows").waitFor();
    assert.deepEqual(drawingFaults(await drawnCharacters(byId("mac-policy-ghz24").locator("h2")), ["2.4 GHz"], "rtl"), []);
    const count = await byId("mac-kpi-ghz24-sub").locator("bdi").innerText();
    assert.deepEqual(drawingFaults(await drawnCharacters(byId("mac-kpi-ghz24-sub")), [count, "MAC"], "rtl"), []);
    const table = await byId("mac-rows").boundingBox();
    const firstHead = await byId("mac-rows").locator("th").first().boundingBox();
    assert.ok(firstHead.x + firstHead.width > table.x + table.width - 4, "the first column is not on the right");
    assert.deepEqual(home.pageErrors, []);
  });
});
