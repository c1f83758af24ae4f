// The real WebKitGTK window against the simulated ZTE H188A: Save PNG in the Wi-Fi join-code
// dialog writes a PNG that a real QR decoder (zbarimg) reads back as the network's WIFI: code, a
// file the page builds as a blob (as the settings export does) is saved too, and links leave for
// the system's opener (a fake xdg-open here) while the console's own view never navigates away
// and no second window opens. Pictures of the window and of Chromium go to e2e/artifacts.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { promisify } from "node:util";

import { artifactsDir } from "../lib/console.mjs";
import { netnsUnavailable } from "../lib/netns.mjs";
import { ScreensHome, openSection, signedInPage, waitOrExplain } from "../lib/screens.mjs";
import { fakeOpener, startWindow, windowScript } from "../lib/window.mjs";

const run = promisify(execFile);
const unavailable = netnsUnavailable();

/** The join code's escaping, written out independently of the interface's. */
const escapeJoin = (text) => text.replace(/([\\;,:"])/g, "\\$1");

async function decodeQr(file) {
  const { stdout } = await run("zbarimg", ["--quiet", "--raw", "-Sbinary", file]);
  return stdout.replace(/\n$/, "");
}

describe("the real window", { skip: unavailable ?? false }, () => {
  /** @type {ScreensHome} */
  let home;
  let scratch;
  let network;

  before(async () => {
    scratch = mkdtempSync(join(tmpdir(), "quorvel-window-"));
    mkdirSync(artifactsDir, { recursive: true });
    home = await ScreensHome.open();
    const state = await home.routerState();
    const primary = state.access_points.find((ap) => ap.inst_id === "DEV.WIFI.AP1");
    network = { ssid: primary.essid, password: primary.passphrase };
  });

  after(async () => {
    await home?.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
  });

  /** Sets the language in the store through a console, then stops it so the window owns the data. */
  async function prepare(language) {
    await home.startConsole({ language });
    await home.console.stop();
    home.console = null;
  }

  /** Runs the window with `body` as its script until it reports done; resolves with its folders. */
  async function runWindow(name, body, { downloadsExpected = 0 } = {}) {
    const folder = join(scratch, name);
    const downloads = join(folder, "downloads");
    const pictures = join(folder, "pictures");
    mkdirSync(downloads, { recursive: true });
    mkdirSync(pictures, { recursive: true });
    const opener = fakeOpener(folder);
    const window = startWindow(home.home, {
      script: windowScript(body),
      folder,
      env: {
        QUORVEL_DOWNLOAD_DIR: downloads,
        QUORVEL_TEST_SNAPSHOT_DIR: pictures,
        PATH: `${opener.bin}:${process.env.PATH}`,
      },
    });
    try {
      await window.waitFor(/quorvel-test: done/);
      // A download is written by the network process after the page's part is over.
      const end = Date.now() + 15000;
      const finished = () => (window.log().match(/download (saved|failed)/g) ?? []).length;
      while (Date.now() < end && finished() < downloadsExpected) await new Promise((r) => setTimeout(r, 100));
      return { downloads, pictures, opened: () => readFileSync(opener.record, "utf8"), log: window.log() };
    } finally {
      await window.stop();
    }
  }

  const qrSteps = (language) => `
    await signIn(${JSON.stringify(home.router.password)});
    await until(() => document.querySelector('[data-testid="section-content"]'), "a section");
    await sleep(1500);
    if (!(await snapshot("overview-${language}"))) throw new Error("no picture of the overview");
    await openSection("wifi");
    const card = await until(() => $('[data-testid^="wifi-card-"][data-ap="1"]'), "the AP1 card");
    card.querySelector('[data-testid="wifi-qr-button"]').click();
    await until(() => $('[data-testid="wifi-qr-image"]'), "the join code");
    await sleep(300);
    if (!(await snapshot("wifi-qr-${language}"))) throw new Error("no picture of the join code");
    report("code " + $('[data-testid="wifi-qr-image"]').getAttribute("src").length);
    $('[data-testid="wifi-qr-save"]').click();
    await sleep(500);
  `;

  test("Save PNG writes the join code, which decodes to the network's WIFI: text; a blob file is saved as the export saves it", async () => {
    await prepare("en");
    const result = await runWindow(
      "en",
      `${qrSteps("en")}
      // The settings export's way: a blob address, clicked, and given back at once.
      const blob = new Blob([JSON.stringify({ exported: true })], { type: "application/json" });
      const address = URL.createObjectURL(blob);
      const link = document.createElement("a");
      link.href = address;
      link.download = "brivane-config-1.json";
      document.body.appendChild(link);
      link.click();
      link.remove();
      URL.revokeObjectURL(address);
      await sleep(1000);
      `,
      { downloadsExpected: 2 },
    );
    const expectedName = `wifi-${network.ssid}.png`;
    const saved = readdirSync(result.downloads).sort();
    assert.ok(saved.includes(expectedName), `saved files: ${JSON.stringify(saved)}${result.log}`);
    const text = await decodeQr(join(result.downloads, expectedName));
    assert.match(text, /^WIFI:/);
    assert.ok(text.includes(`S:${escapeJoin(network.ssid)};`), `the code names another network: ${text}`);
    assert.ok(text.includes(`P:${escapeJoin(network.password)};`), `the code has another password: ${text}`);
    assert.ok(saved.includes("brivane-config-1.json"), `the blob file was not saved: ${JSON.stringify(saved)}${result.log}`);
    assert.deepEqual(JSON.parse(readFileSync(join(result.downloads, "brivane-config-1.json"), "utf8")), { exported: true });
    for (const picture of ["overview-en", "wifi-qr-en"]) {
      copyFileSync(join(result.pictures, `${picture}.png`), join(artifactsDir, `window-webkit-${picture}.png`));
    }
  });

  test("links go to the system opener, never into the console's view or a second window", async () => {
    await prepare("en");
    const result = await runWindow(
      "links",
      `
      await signIn(${JSON.stringify(home.router.password)});
      // The header's Web UI button asks the Host to open the router's own page.
      (await until(() => $('[data-testid="web-ui"]'), "the Web UI button")).click();
      // A link marked to open elsewhere, as help and mail links are.
      for (const address of ["https://example.org/help", "mailto:help@example.org", "tel:+20100"]) {
        const link = document.createElement("a");
        link.href = address;
        link.target = "_blank";
        link.textContent = address;
        document.body.appendChild(link);
        link.click();
        link.remove();
      }
      // A script on its own may neither open a window nor take the console's view elsewhere. The
      // test script itself runs as if a person had acted, and WebKit lends that to what follows
      // for up to a second; after a longer wait the script is on its own.
      await sleep(1500);
      const opened = window.open("https://example.org/popup", "_blank");
      report("window.open gave " + (opened === null ? "null" : "a window"));
      location.href = "https://example.org/away";
      await sleep(1500);
      report("still the console " + (document.querySelector('[data-testid="app-shell"]') ? "yes" : "no"));
      `,
    );
    const opened = result.opened().trim().split("\n").sort();
    assert.deepEqual(
      opened,
      ["https://192.168.1.1", "https://example.org/help", "mailto:help@example.org", "tel:+20100"].sort(),
      result.log,
    );
    assert.match(result.log, /still the console yes/);
    assert.match(result.log, /window\.open gave null/);
  });

  test("in Arabic the window draws right to left and Save PNG still saves the code", async () => {
    await prepare("ar");
    const result = await runWindow(
      "ar",
      `${qrSteps("ar")}
      report("direction " + document.documentElement.dir);
      `,
      { downloadsExpected: 1 },
    );
    assert.match(result.log, /direction rtl/);
    const file = join(result.downloads, `wifi-${network.ssid}.png`);
    assert.ok(existsSync(file), `nothing saved: ${JSON.stringify(readdirSync(result.downloads))}${result.log}`);
    const text = await decodeQr(file);
    assert.ok(text.startsWith("WIFI:") && text.includes(`S:${escapeJoin(network.ssid)};`), `the code read: ${text}`);
    for (const picture of ["overview-ar", "wifi-qr-ar"]) {
      copyFileSync(join(result.pictures, `${picture}.png`), join(artifactsDir, `window-webkit-${picture}.png`));
    }
  });

  test("the same dialog in Chromium, for the pictures beside the window's", async () => {
    for (const language of ["en", "ar"]) {
      await home.startConsole({ language });
      const page = await signedInPage(home);
      try {
        await openSection(page, "wifi");
        const card = page.locator('[data-testid^="wifi-card-"][data-ap="1"]');
        await waitOrExplain(page, home, card, "the Wi-Fi screen did not show AP1");
        await card.getByTestId("wifi-qr-button").click();
        await waitOrExplain(page, home, page.getByTestId("wifi-qr-image"), "the QR dialog drew no image");
        await page.screenshot({ path: join(artifactsDir, `window-chromium-wifi-qr-${language}.png`) });
      } finally {
        await page.context().close();
      }
    }
  });
});
