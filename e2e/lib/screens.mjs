// The console's screens as a user meets them. For the feature screens against the simulated ZTE
// H188A: the home network of netns.mjs with the router's state readable from outside
// (quorvel-sim --control-port), a console that remembers the router's address (no first-start
// search) and a signed-in page. For every family's journey: its simulator in a home network, the
// sign-in screen recognising it, the sign-in, the shell in either language. And what the screens
// tests check alike: the audit log, pictures wide and narrow with axe's verdict on each.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import { request } from "node:http";
import { createRequire } from "node:module";
import { join } from "node:path";

import { artifactsDir, repoRoot } from "./console.mjs";
import { HomeNetwork, ROUTER_IP } from "./netns.mjs";

const forwardScript = join(repoRoot, "e2e", "lib", "unix-forward.mjs");

export const WIDE = { width: 1280, height: 800 };
export const NARROW = { width: 700, height: 900 };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Polls `read` until `done(value)` holds; resolves with that value or throws with the last one seen. */
export async function eventually(read, done, what, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  let value = await read();
  while (!done(value)) {
    if (Date.now() > end) throw new Error(`${what}: still not so after ${timeoutMs} ms; last seen: ${JSON.stringify(value)?.slice(0, 2000)}`);
    await sleep(100);
    value = await read();
  }
  return value;
}

function getOverSocket(socketPath, path) {
  return new Promise((resolve, reject) => {
    const req = request({ socketPath, method: "GET", path, headers: { host: "127.0.0.1" } }, (response) => {
      let text = "";
      response.setEncoding("utf8");
      response.on("data", (chunk) => (text += chunk));
      response.on("end", () => {
        if (response.statusCode !== 200) reject(new Error(`${path}: HTTP ${response.statusCode}: ${text.slice(0, 300)}`));
        else resolve(JSON.parse(text));
      });
    });
    req.on("error", reject);
    req.end();
  });
}

/** Resolves once `child` printed a line matching `pattern` on standard output. */
function printed(child, pattern, what, timeoutMs = 15000) {
  let seen = "";
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${what} did not start; it printed: ${seen}`)), timeoutMs);
    child.stdout.on("data", (chunk) => {
      seen += chunk;
      const match = pattern.exec(seen);
      if (match) {
        clearTimeout(timer);
        resolve(match);
      }
    });
    child.once("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`${what} ended (${code}): ${seen}`));
    });
  });
}

/**
 * One home network for a screens test file: the router with its state window, the keyring, a
 * console (restartable on the same data) and Chromium, all inside the namespace.
 */
export class ScreensHome {
  static async open() {
    const home = await HomeNetwork.open();
    try {
      const router = await home.startRouter({ args: ["--control-port", "0"] });
      const [, port] = await eventually(
        () => /H188A state: http:\/\/127\.0\.0\.1:(\d+)\/state/.exec(router.logs()),
        (match) => match !== null,
        "the simulator's state window",
      );
      // The state window listens on the namespace's loopback; a relay inside makes it a socket file.
      const socketPath = join(home.scratch, "router-state.sock");
      const relay = home.spawn(process.execPath, [forwardScript, socketPath, "127.0.0.1", port]);
      await printed(relay, /^ready$/m, "the state relay");
      await home.startKeyring();
      const browser = await home.launchBrowser();
      return new ScreensHome(home, router, socketPath, browser);
    } catch (error) {
      await home.close();
      throw error;
    }
  }

  constructor(home, router, stateSocket, browser) {
    this.home = home;
    this.router = router;
    this.stateSocket = stateSocket;
    this.browser = browser;
    this.console = null;
    /** Uncaught errors of every page opened through signedInPage. */
    this.pageErrors = [];
  }

  /** The simulated router's whole state, member names as in the simulator (`access_points`…). */
  routerState() {
    return getOverSocket(this.stateSocket, "/state");
  }

  /** Waits until the router's state satisfies `done`; resolves with that state. */
  routerStateWhen(done, what, timeoutMs) {
    return eventually(() => this.routerState(), done, what, timeoutMs);
  }

  /**
   * A console on this network's data folder, told that the router in use is 192.168.1.1 and that
   * the introduction was seen, so it goes straight to the sign-in (or a silent sign-in).
   */
  async startConsole({ language = "en" } = {}) {
    await this.console?.stop();
    this.console = await this.home.startConsole();
    for (const [key, value] of [
      ["brivane:onboarded", "1"],
      ["brivane:last-host", ROUTER_IP],
      ["brivane:lang", language],
    ]) {
      await storeSet(this.console, key, value);
    }
    return this.console;
  }

  /** A console as startConsole() makes it, in advanced mode, and a page signed in on it. */
  async advancedPage() {
    await this.startConsole();
    await storeSet(this.console, "brivane:advanced-mode", "1");
    return signedInPage(this);
  }

  async storeGet(key) {
    const answer = await this.console.invoke("store_get", { key });
    assert.equal(answer.ok, true, JSON.stringify(answer.error));
    return answer.value;
  }

  /** What the console printed last, for failure messages. */
  consoleLog() {
    return `\n--- console log (tail) ---\n${this.console?.logs().slice(-4000) ?? ""}`;
  }

  async close() {
    await this.browser?.close();
    await this.console?.stop();
    await this.home.close();
  }
}

/** Waits for `locator`; on failure says what the page reads and what the console logged. */
export async function waitOrExplain(page, home, locator, what, timeout = 20000) {
  try {
    await locator.waitFor({ timeout });
  } catch (error) {
    const text = await page.locator("body").innerText().catch(() => "?");
    throw new Error(`${what}: ${error.message}\npage text: ${text.slice(0, 1500)}${home.consoleLog()}`);
  }
}

/**
 * A page on the running console, signed in: through the sign-in screen with the router's
 * password, or silently when the keychain still holds it. Resolves once the shell shows.
 */
export async function signedInPage(home, { viewport = WIDE } = {}) {
  const context = await home.browser.newContext({ viewport, locale: "en-US" });
  const page = await context.newPage();
  page.on("pageerror", (error) => home.pageErrors.push(String(error)));
  await page.goto(home.console.url);
  const shell = page.getByTestId("app-shell");
  const signIn = page.locator('[data-testid="session-screen"][data-screen="sign-in"]');
  await waitOrExplain(page, home, shell.or(signIn), "neither the shell nor the sign-in screen showed");
  if (await signIn.isVisible()) {
    await modelSettled(page);
    await page.getByTestId("password").fill(home.router.password);
    await page.getByTestId("sign-in-submit").click();
  }
  await waitOrExplain(page, home, shell, "the shell did not show");
  return page;
}

/** Stores `value` under `key` through the console's channel. */
export async function storeSet(console_, key, value) {
  const answer = await console_.invoke("store_set", { key, value });
  assert.equal(answer.ok, true, `store_set ${key}: ${JSON.stringify(answer.error)}`);
}

/** Waits until the sign-in screen's model button has finished detecting the router. */
export async function modelSettled(page) {
  await page.waitForFunction(
    () => document.querySelector('[data-testid="model-button"]')?.getAttribute("data-status") !== "detecting",
    null,
    { timeout: 20000 },
  );
}

/**
 * A home network for one family's journey: `prepare` shapes the network, then the family's
 * simulator (HomeNetwork.startFamilySimulator options), the keyring and Chromium start. The test
 * starts the console itself (`home.console`), with the environment it needs.
 */
export async function familyHome({ prepare, ...simulator }) {
  const home = await HomeNetwork.open();
  try {
    await prepare?.(home);
    await home.startFamilySimulator(simulator);
    await home.startKeyring();
    home.browser = await home.launchBrowser();
  } catch (error) {
    await home.close();
    throw error;
  }
  home.pageErrors = [];
  home.consoleLog = () => `\n--- console log (tail) ---\n${home.console?.logs().slice(-4000) ?? ""}`;
  return home;
}

/** Ends a familyHome() and the page left open on it. */
export async function closeFamilyHome(home, page) {
  await page?.context().close();
  await home?.browser?.close();
  await home?.console?.stop();
  await home?.close();
}

/**
 * Waits for the sign-in screen and the end of its model detection; checks the address it shows
 * (when `address` is given) and that the router's page was recognised as `model`.
 */
export async function recognisedOnSignIn(page, home, { address, model, what = "the sign-in screen did not show" }) {
  await waitOrExplain(page, home, page.locator('[data-testid="session-screen"][data-screen="sign-in"]'), what);
  if (address !== undefined) assert.equal(await page.getByTestId("router-ip").inputValue(), address);
  await modelSettled(page);
  const button = page.getByTestId("model-button");
  assert.equal(await button.getAttribute("data-status"), "detected", home.consoleLog());
  assert.match(await button.innerText(), model);
}

/**
 * A first start: a console logging at trace level (home.console), a page on it past the
 * introduction, and the search ending on the sign-in screen with the router at 192.168.1.1
 * recognised as `model`. Resolves with the page.
 */
export async function firstStartPage(home, { model }) {
  home.console = await home.startConsole({ env: { QUORVEL_LOG: "trace" } });
  const context = await home.browser.newContext({ viewport: WIDE, locale: "en-US" });
  const page = await context.newPage();
  await page.goto(home.console.url);
  await page.getByTestId("onboard-skip").click();
  await recognisedOnSignIn(page, home, { address: ROUTER_IP, model, what: "the search did not end on the sign-in screen" });
  return page;
}

/** Signs in on the sign-in screen (the user name too, when given) and waits for the shell. */
export async function signInThroughScreen(page, home, { user, password }) {
  if (user !== undefined) await page.getByTestId("username").fill(user);
  await page.getByTestId("password").fill(password);
  await page.getByTestId("sign-in-submit").click();
  await waitOrExplain(page, home, page.getByTestId("app-shell"), "the shell did not show");
}

/** The ids of the sections the sidebar offers, in its order. */
export function offeredSections(page) {
  return page.$$eval('[data-testid="sidebar"] [data-testid^="nav-"]:not([data-testid^="nav-group-"])', (entries) =>
    entries.map((entry) => entry.getAttribute("data-testid").slice("nav-".length)),
  );
}

/** Closes `page`, stores `language` and resolves with a new signed-in page, checked to read right to left in Arabic. */
export async function reopenInLanguage(page, home, language) {
  await page.context().close();
  await storeSet(home.console, "brivane:lang", language);
  const reopened = await signedInPage(home);
  assert.equal(await reopened.locator("html").getAttribute("dir"), language === "ar" ? "rtl" : "ltr");
  return reopened;
}

const LANGUAGE_NAMES = { en: "English", ar: "Arabic" };

/** Stores `language` and reloads `page`; checks the document's language and direction. */
export async function reloadInLanguage(page, home, language) {
  await storeSet(home.console, "brivane:lang", language);
  await page.reload();
  await waitOrExplain(page, home, page.getByTestId("app-shell"), `no shell after switching to ${LANGUAGE_NAMES[language]}`);
  assert.deepEqual(await page.evaluate(() => [document.documentElement.lang, document.documentElement.dir]), [
    language,
    language === "ar" ? "rtl" : "ltr",
  ]);
}

/**
 * A router session opened through the console's channel and signed in. `call` runs an operation
 * and resolves with its value, failing the test on an error.
 */
export async function consoleRouterSession(home, { adapterId, gatewayIp = ROUTER_IP, user, password }) {
  const opened = await home.console.invoke("router_open", { adapterId, gatewayIp });
  assert.equal(opened.ok, true, JSON.stringify(opened.error));
  const session = opened.value;
  const call = async (op, args = []) => {
    const answer = await home.console.invoke("router_call", { session, op, args });
    assert.equal(answer.ok, true, JSON.stringify(answer.error));
    return answer.value;
  };
  await call("authenticate", [user, password]);
  return { call, close: () => home.console.invoke("router_close", { session }) };
}

/** The audit log as the console stored it. */
export async function auditLog(home) {
  const text = await home.storeGet("brivane:audit-log");
  return text === null ? [] : JSON.parse(text);
}

/** Waits until the audit log's newest entries are `entries`, in order, with the fields given. */
export async function auditEndsWith(home, entries) {
  const log = await eventually(
    () => auditLog(home),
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

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

/** The WCAG 2.0/2.1 A and AA rules axe finds broken inside the open section, one line each. */
export async function sectionAccessibilityFaults(page, what) {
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

/**
 * Pictures of `views` in the page's language, each wide and narrow, into e2e/artifacts; resolves
 * with axe's faults in each. A view is `{ name, section, ready, leave }`: `section` (default:
 * `name`) opens in a wide window, where every section is in the sidebar, and the narrow one keeps
 * it open; `ready` is the test id to wait for, or a function that makes the view ready; `leave`
 * runs after the picture (closing a dialog). Ends wide, so the next steps can use the sidebar.
 */
export async function shootViews(page, home, language, views) {
  const faults = [];
  for (const { name, section = name, ready, leave } of views) {
    for (const [viewport, width] of [
      [WIDE, "wide"],
      [NARROW, "narrow"],
    ]) {
      const where = `${name} (${language}, ${width})`;
      await page.setViewportSize(WIDE);
      await page.locator('[data-testid="app-shell"][data-width="wide"]').waitFor();
      await openSection(page, section);
      await page.setViewportSize(viewport);
      await page.locator(`[data-testid="app-shell"][data-width="${width}"]`).waitFor();
      if (typeof ready === "string") await waitOrExplain(page, home, page.getByTestId(ready), where);
      else await ready();
      await page.locator('[data-testid="section-content"] [aria-busy="true"]').first().waitFor({ state: "detached" });
      await page.screenshot({ path: join(artifactsDir, `screens-${name}-${language}-${viewport.width}.png`), animations: "disabled" });
      faults.push(...(await sectionAccessibilityFaults(page, where)));
      await leave?.();
    }
  }
  await page.setViewportSize(WIDE);
  await page.locator('[data-testid="app-shell"][data-width="wide"]').waitFor();
  return faults;
}

/**
 * shootViews() in English, then again after a reload in Arabic, where the page stays; resolves
 * with the faults of both.
 */
export async function shootViewsInBothLanguages(page, home, views) {
  const faults = await shootViews(page, home, "en", views);
  await reloadInLanguage(page, home, "ar");
  faults.push(...(await shootViews(page, home, "ar", views)));
  return faults;
}

/** Opens a section the way a user would at this width: sidebar on wide windows, bottom bar on narrow ones. */
export async function openSection(page, id) {
  const narrow = (await page.getByTestId("app-shell").getAttribute("data-width")) === "narrow";
  await page.getByTestId(narrow ? `bottom-${id}` : `nav-${id}`).click();
  await page.locator(`[data-testid="section-content"][data-section="${id}"]`).waitFor();
}

/**
 * Where each character of `locator`'s text is drawn: the non-blank characters of its text nodes
 * in document (reading) order, each with the horizontal extent of its glyph. Comparing the
 * reading order with the drawn order shows how the bidirectional algorithm laid a label out,
 * which the `dir` attribute alone cannot tell.
 */
export async function drawnCharacters(locator) {
  return locator.evaluate((element) => {
    const characters = [];
    const walker = element.ownerDocument.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.data;
      for (let index = 0; index < text.length; ) {
        const length = text.codePointAt(index) > 0xffff ? 2 : 1;
        const character = text.slice(index, index + length);
        if (character.trim() !== "") {
          const range = element.ownerDocument.createRange();
          range.setStart(node, index);
          range.setEnd(node, index + length);
          const box = range.getBoundingClientRect();
          if (box.width > 0) characters.push({ character, left: box.left, right: box.right });
        }
        index += length;
      }
    }
    return characters;
  });
}

const ARABIC_LETTER = /[\u0600-\u06ff]/;
const blankless = (text) => text.replace(/\s+/g, "");

/**
 * Checks that a composite label is drawn the way its reading order asks: `parts` are its pieces
 * in reading order (a label, a count, a band…). Each piece without Arabic letters must read left
 * to right as one unit ("2.4 GHz", "12.5 Mbps"); no piece may be split by another one's glyphs;
 * and the pieces follow each other towards the line's end — leftwards in a right-to-left page.
 * Characters outside the pieces (separators) are ignored. Returns a list of faults (empty: fine).
 */
export function drawingFaults(characters, parts, direction) {
  const faults = [];
  const logical = characters.map((c) => c.character).join("");
  const pieces = [];
  let from = 0;
  for (const part of parts) {
    const wanted = blankless(part);
    const at = logical.indexOf(wanted, from);
    if (at < 0) {
      faults.push(`"${part}" is not in the text "${logical}"`);
      return faults;
    }
    const drawn = characters.slice(at, at + wanted.length);
    pieces.push({
      part,
      drawn,
      left: Math.min(...drawn.map((c) => c.left)),
      right: Math.max(...drawn.map((c) => c.right)),
    });
    from = at + wanted.length;
  }
  const visual = [...characters].sort((a, b) => a.left - b.left).map((c) => c.character).join("");
  for (const piece of pieces) {
    if (!ARABIC_LETTER.test(piece.part)) {
      const order = [...piece.drawn].sort((a, b) => a.left - b.left).map((c) => c.character).join("");
      if (order !== blankless(piece.part)) faults.push(`"${piece.part}" is drawn as "${order}"`);
    }
    for (const other of pieces) {
      if (other === piece) continue;
      const inside = other.drawn.some((c) => c.left + 0.5 >= piece.left && c.right - 0.5 <= piece.right);
      if (inside) faults.push(`"${other.part}" is drawn inside "${piece.part}"`);
    }
  }
  for (let index = 0; index + 1 < pieces.length; index += 1) {
    const [first, next] = [pieces[index], pieces[index + 1]];
    const inOrder = direction === "rtl" ? first.left >= next.right - 0.5 : first.right <= next.left + 0.5;
    if (!inOrder) faults.push(`"${next.part}" should come after "${first.part}" reading ${direction}`);
  }
  return faults.map((fault) => `${fault} (drawn left to right: "${visual}")`);
}
