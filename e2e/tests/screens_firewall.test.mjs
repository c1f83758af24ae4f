// The firewall screens against the simulated ZTE H188A, signed in as a user would be: a port
// forward added, paused, edited and removed; the DMZ host set and cleared; UPnP and IPv6 switched;
// a MAC entry on both bands under a 2.4 GHz allow list, with the verdict the screen gives. Each
// write is checked in the router's state from outside and in the console's audit log. Pictures
// of every section in English and Arabic, wide and narrow, go to e2e/artifacts/. The steps share
// one signed-in console and run in order.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { netnsUnavailable } from "../lib/netns.mjs";
import {
  ScreensHome,
  auditEndsWith as auditLogEndsWith,
  drawingFaults,
  drawnCharacters,
  openSection,
  shootViewsInBothLanguages,
  waitOrExplain,
} from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

const NEW_MAC = "02:1a:2b:3c:4d:99";
/** A rule name with the characters the router's pages and answers have to escape. */
const EDITED_NAME = `Web & "Mail" <2>`;
const EDITED_ALIAS = `Kid's "console" & co`;

describe("firewall screens", { skip: unavailable ?? false }, () => {
  /** @type {ScreensHome} */
  let home;
  let page;

  const byId = (id) => page.getByTestId(id);
  const switchOf = (locator) => locator.getByRole("switch");
  const forward = (state, alias) => state.port_forwards.find((rule) => rule.alias === alias);

  const auditEndsWith = (entries) => auditLogEndsWith(home, entries);

  before(async () => {
    home = await ScreensHome.open();
    // The firewall sections are advanced ones.
    page = await home.advancedPage();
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

  const views = [
    { name: "portforward", ready: "pf-rows" },
    { name: "dmz", ready: "dmz-status" },
    { name: "upnp", ready: "upnp-state" },
    { name: "ipv6", ready: "ipv6-state" },
    { name: "mac", ready: "mac-rows" },
  ];

  test("pictures in English and in Arabic, right to left, with no accessibility fault", async () => {
    assert.deepEqual(await shootViewsInBothLanguages(page, home, views), []);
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
