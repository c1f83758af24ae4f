// The parental section and the DNS-bypass blocking dialog against the simulated ZTE H188A, signed
// in as a user would be: a weekday rule added, edited and removed; a rule added from the devices
// screen's "Add to parental"; block rules for two devices with one domain of the user's own. Each
// write is checked in the router's state from outside and in the console's audit log. Pictures of
// the section and the dialog in English and Arabic, wide and narrow, go to e2e/artifacts/. The
// steps share one signed-in console and run in order.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { netnsUnavailable } from "../lib/netns.mjs";
import { ScreensHome, auditEndsWith as auditLogEndsWith, openSection, shootViewsInBothLanguages, waitOrExplain } from "../lib/screens.mjs";

const unavailable = netnsUnavailable();

// Devices of the simulator's demo state.
const DESKTOP = "f0:2f:74:5e:c1:90";
const IPHONE = "3c:22:fb:8a:41:0d";
const APPLE_TV = "a4:83:e7:19:b2:6c";
/** The demo state's own rule, which must outlive every change made here. */
const DEMO_RULE = "School nights";

/** The endpoints every block rule lists before the user's own domains. */
const DEFAULT_BLOCKS = [
  "cloudflare-dns.com",
  "mozilla.cloudflare-dns.com",
  "security.cloudflare-dns.com",
  "family.cloudflare-dns.com",
  "dns.google",
  "dns.google.com",
  "dns.quad9.net",
  "dns11.quad9.net",
  "doh.opendns.com",
  "dns.nextdns.io",
  "dns.adguard.com",
  "dns.adguard-dns.com",
  "doh.libredns.gr",
  "1.1.1.1",
  "1.0.0.1",
  "8.8.8.8",
  "8.8.4.4",
  "9.9.9.9",
  "149.112.112.112",
  "94.140.14.14",
  "94.140.15.15",
  "208.67.222.222",
  "208.67.220.220",
];

describe("parental section and DNS-bypass blocking", { skip: unavailable ?? false }, () => {
  /** @type {ScreensHome} */
  let home;
  let page;

  const byId = (id) => page.getByTestId(id);
  const rulesOf = (state, mac) => state.parental_rules.filter((rule) => rule.child_mac.toLowerCase() === mac);

  const auditEndsWith = (entries) => auditLogEndsWith(home, entries);

  before(async () => {
    home = await ScreensHome.open();
    // The DNS section is an advanced one.
    page = await home.advancedPage();
  });

  after(async () => {
    await page?.context().close();
    await home?.close();
  });

  test("a weekday rule 21:00–07:00 is added, edited and removed", async () => {
    await openSection(page, "parental");
    const demo = (await home.routerState()).parental_rules.find((rule) => rule.name === DEMO_RULE);
    assert.ok(demo, "the simulator starts with its school-nights rule");
    const demoCard = byId(`parental-rule-${demo.inst_id}`);
    await waitOrExplain(page, home, demoCard, "the router's rule is not listed");
    // The router's week starts on Sunday: its "1111100" is Sunday to Thursday.
    assert.equal(await demoCard.getByTestId("parental-rule-days").innerText(), "Sun, Mon, Tue, Wed, Thu");
    assert.equal(await demoCard.getByTestId("parental-rule-window").innerText(), "22:30 – 06:00");

    await byId("parental-add").click();
    await byId("parental-dialog").waitFor();
    assert.equal(await byId("parental-start").inputValue(), "21:00");
    assert.equal(await byId("parental-end").inputValue(), "07:00");
    await byId("parental-label").fill("Homework");
    await byId("parental-mac").fill(DESKTOP.toUpperCase());
    // From every day to the weekdays: Sunday and Saturday off.
    await byId("parental-day-0").click();
    await byId("parental-day-6").click();
    await byId("parental-dialog-submit").click();
    await byId("parental-dialog").waitFor({ state: "detached" });

    let router = await home.routerStateWhen((s) => rulesOf(s, DESKTOP).length === 1, "the rule did not reach the router");
    const added = rulesOf(router, DESKTOP)[0];
    assert.deepEqual(
      [added.week, added.name, added.start_hour, added.start_minute, added.end_hour, added.end_minute, added.filter_mode, added.enabled],
      ["0111110", "Homework", 21, 0, 7, 0, "NotAllowed", true],
    );
    const card = byId(`parental-rule-${added.inst_id}`);
    await card.waitFor();
    assert.equal(await card.getByTestId("parental-rule-title").innerText(), "Homework");
    assert.equal(await card.getByTestId("parental-rule-days").innerText(), "Mon, Tue, Wed, Thu, Fri");
    assert.equal(await card.getByTestId("parental-rule-window").innerText(), "21:00 – 07:00");
    await auditEndsWith([{ action: "parental.add", target: DESKTOP, detail: "Homework" }]);

    await card.getByTestId("parental-rule-edit").click();
    await byId("parental-dialog").waitFor();
    assert.equal(await byId("parental-mac").inputValue(), DESKTOP);
    await byId("parental-end").fill("6:30");
    await byId("parental-action-allow").check();
    await byId("parental-dialog-submit").click();
    await byId("parental-dialog").waitFor({ state: "detached" });
    router = await home.routerStateWhen(
      (s) => rulesOf(s, DESKTOP)[0]?.filter_mode === "Allowed",
      "the edit did not reach the router",
    );
    const edited = rulesOf(router, DESKTOP)[0];
    assert.equal(edited.inst_id, added.inst_id);
    assert.deepEqual([edited.week, edited.end_hour, edited.end_minute], ["0111110", 6, 30]);
    await page.locator(`[data-testid="parental-rule-${added.inst_id}"][data-action="allow"]`).waitFor();
    await auditEndsWith([{ action: "parental.edit", target: DESKTOP, detail: "Homework" }]);

    await card.getByTestId("parental-rule-remove").click();
    await card.waitFor({ state: "detached" });
    router = await home.routerStateWhen((s) => rulesOf(s, DESKTOP).length === 0, "the rule stayed on the router");
    assert.ok(router.parental_rules.some((rule) => rule.name === DEMO_RULE), "the demo rule went with it");
    await auditEndsWith([{ action: "parental.remove", target: DESKTOP, detail: "Homework" }]);
  });

  test("the devices screen's Add to parental writes a school-nights rule for that device", async () => {
    await openSection(page, "devices");
    const row = byId(`device-row-${APPLE_TV}`);
    await waitOrExplain(page, home, row, "the Apple TV is not listed");
    await row.getByTestId("device-actions").click();
    await byId("device-actions-menu-parental").click();
    await byId("parental-dialog").waitFor();
    assert.equal(await byId("parental-label").inputValue(), "Living-Room-AppleTV");
    await byId("parental-dialog-submit").click();
    await byId("parental-dialog").waitFor({ state: "detached" });
    const router = await home.routerStateWhen((s) => rulesOf(s, APPLE_TV).length === 1, "the rule did not reach the router");
    const rule = rulesOf(router, APPLE_TV)[0];
    assert.deepEqual(
      [rule.week, rule.name, rule.start_hour, rule.start_minute, rule.end_hour, rule.end_minute, rule.filter_mode],
      ["0111110", "Living-Room-AppleTV", 22, 0, 7, 0, "NotAllowed"],
    );
    await auditEndsWith([{ action: "parental.add", target: APPLE_TV, detail: "Living-Room-AppleTV" }]);
    await openSection(page, "parental");
    await byId(`parental-rule-${rule.inst_id}`).waitFor();
  });

  test("two devices get the block rule with the built-in list and one domain of the user's own", async () => {
    await openSection(page, "dns");
    await byId("dns-force-setup").click();
    const dialog = byId("force-dialog");
    await dialog.waitFor();
    await waitOrExplain(page, home, byId(`force-device-${DESKTOP}`), "the desktop is not offered");
    await byId("force-select-none").click();
    assert.equal(await byId("force-dialog-submit").textContent(), "Pick a device");
    await byId(`force-device-${DESKTOP}`).getByRole("checkbox").check();
    await byId(`force-device-${IPHONE}`).getByRole("checkbox").check();
    const names = {
      [DESKTOP]: await byId(`force-device-${DESKTOP}`).getByTestId("force-device-name").innerText(),
      [IPHONE]: await byId(`force-device-${IPHONE}`).getByTestId("force-device-name").innerText(),
    };
    await byId("force-custom-input").fill("  Proxy.Example.COM ");
    await byId("force-custom-input").press("Enter");
    await byId("force-custom-proxy.example.com").waitFor();
    assert.equal(await home.storeGet("brivane:blocked-urls"), JSON.stringify(["proxy.example.com"]));
    assert.equal(await byId("force-dialog-submit").textContent(), "Block on 2 device(s)");
    await byId("force-dialog-submit").click();
    await dialog.waitFor({ state: "detached" });

    const router = await home.routerStateWhen(
      (s) => rulesOf(s, DESKTOP).some((r) => r.filter_mode === "UrlBlackList") && rulesOf(s, IPHONE).some((r) => r.filter_mode === "UrlBlackList"),
      "the block rules did not reach the router",
    );
    for (const mac of [DESKTOP, IPHONE]) {
      const rule = rulesOf(router, mac).find((r) => r.filter_mode === "UrlBlackList");
      const expectedName = Array.from(`Block · ${names[mac]}`).slice(0, 31).join("");
      assert.deepEqual(
        [rule.week, rule.name, rule.start_hour, rule.start_minute, rule.end_hour, rule.end_minute, rule.enabled],
        ["1111111", expectedName, 0, 0, 23, 59, true],
        mac,
      );
      assert.deepEqual(rule.urls, [...DEFAULT_BLOCKS, "proxy.example.com"], mac);
    }
    await auditEndsWith([
      { action: "dns.force", target: DESKTOP },
      { action: "dns.force", target: IPHONE },
    ]);
    assert.equal(await byId("dns-force-custom-count").innerText(), "1 custom");
  });

  const closing = (dialog) => async () => {
    await byId(`${dialog}-close`).click();
    await byId(dialog).waitFor({ state: "detached" });
  };
  const views = [
    { name: "parental", ready: async () => byId("parental-rules").waitFor() },
    {
      name: "parental-dialog",
      section: "parental",
      ready: async () => {
        await byId("parental-add").click();
        await byId("parental-dialog").waitFor();
      },
      leave: closing("parental-dialog"),
    },
    {
      name: "force-dns",
      section: "dns",
      ready: async () => {
        await byId("dns-force-setup").click();
        await byId("force-devices").waitFor();
      },
      leave: closing("force-dialog"),
    },
  ];

  test("pictures in English and in Arabic, right to left, with no accessibility fault", async () => {
    assert.deepEqual(await shootViewsInBothLanguages(page, home, views), []);
    assert.deepEqual(home.pageErrors, []);
  });
});
