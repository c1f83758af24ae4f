// The feature screens against the simulated ZTE H188A, as a user meets them: the home network of
// netns.mjs with the router's state readable from outside (quorvel-sim --control-port), a console
// that remembers the router's address (no first-start search) and a signed-in page.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { request } from "node:http";
import { join } from "node:path";

import { repoRoot } from "./console.mjs";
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
      const answer = await this.console.invoke("store_set", { key, value });
      assert.equal(answer.ok, true, `store_set ${key}: ${JSON.stringify(answer.error)}`);
    }
    return this.console;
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
    await page.waitForFunction(
      () => document.querySelector('[data-testid="model-button"]')?.getAttribute("data-status") !== "detecting",
      null,
      { timeout: 20000 },
    );
    await page.getByTestId("password").fill(home.router.password);
    await page.getByTestId("sign-in-submit").click();
  }
  await waitOrExplain(page, home, shell, "the shell did not show");
  return page;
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
