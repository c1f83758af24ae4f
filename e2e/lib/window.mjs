// The real WebKitGTK window inside a home network (netns.mjs), under its own virtual X server,
// driven by a test script that the window runs in its page (QUORVEL_TEST_SCRIPT). The script
// reports on the page's console, which the window writes to standard output in that mode, as
// lines "quorvel-test: …" (WebKit writes them to standard error); it can take pictures of the window and waits for each one.
import { spawn } from "node:child_process";
import { once } from "node:events";
import { chmodSync, mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

import { quorvelBinary } from "./console.mjs";

/** The page-side helpers every window script starts with; `body` runs after them. */
export function windowScript(body) {
  return `(async () => {
  const report = (text) => console.log("quorvel-test: " + text);
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const $ = (selector) => document.querySelector(selector);
  const until = async (read, what, timeoutMs = 30000) => {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const value = read();
      if (value) return value;
      if (Date.now() > end) throw new Error("still waiting for " + what);
      await sleep(100);
    }
  };
  const snapshot = (name) => window.webkit.messageHandlers.quorvelTestSnapshot.postMessage(name);
  const type = (input, text) => {
    // React keeps its own copy of a field's value: set it the way the browser would, then tell it.
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, text);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  };
  /** Through the sign-in screen with the password, or straight on when the keychain signs in. */
  const signIn = async (password) => {
    await until(() => $('[data-testid="app-shell"]') || $('[data-testid="session-screen"][data-screen="sign-in"]'), "the shell or the sign-in screen");
    if (!$('[data-testid="app-shell"]')) {
      await until(() => $('[data-testid="model-button"]') && $('[data-testid="model-button"]').getAttribute("data-status") !== "detecting", "the router's model");
      type($('[data-testid="password"]'), password);
      $('[data-testid="sign-in-submit"]').click();
    }
    await until(() => $('[data-testid="app-shell"]'), "the shell", 40000);
  };
  const openSection = async (id) => {
    $('[data-testid="nav-' + id + '"]').click();
    await until(() => $('[data-testid="section-content"][data-section="' + id + '"]'), "the section " + id);
  };
  try {
${body}
    report("done");
  } catch (error) {
    report("failed: " + (error && error.message ? error.message : String(error)));
  }
})();
// The script's own value: the window has nothing to do with the promise above.
undefined;
`;
}

/**
 * A fake system opener: an `xdg-open` first on PATH that appends its arguments to a file. The
 * Host starts the opener by name, so the window's links land there instead of in a browser.
 */
export function fakeOpener(folder) {
  const bin = join(folder, "opener-bin");
  mkdirSync(bin, { recursive: true });
  const record = join(folder, "opened.txt");
  writeFileSync(record, "");
  writeFileSync(join(bin, "xdg-open"), `#!/bin/sh\nprintf '%s\\n' "$*" >> '${record}'\n`);
  chmodSync(join(bin, "xdg-open"), 0o755);
  return { bin, record };
}

/**
 * Starts `quorvel` (the window) inside `home`'s namespace under xvfb-run with `script`; resolves
 * with { pid, lines(), waitFor(pattern), stop() } once it is started.
 */
export function startWindow(home, { script, folder, env = {}, binary = quorvelBinary, args = [], display }) {
  const scriptFile = join(folder, `window-script-${Date.now()}.js`);
  writeFileSync(scriptFile, script);
  // With a display of its own (a bench's X server, started once), the program starts directly.
  const command = display
    ? ["netns", "exec", home.name, binary, ...args]
    : ["netns", "exec", home.name, "xvfb-run", "-a", "-s", "-screen 0 1400x900x24", binary, ...args];
  const child = spawn(
    "ip",
    command,
    {
      env: {
        ...process.env,
        XDG_DATA_HOME: home.dataHome,
        DBUS_SESSION_BUS_ADDRESS: home.busAddress,
        QUORVEL_H188A_PUBKEY_FILE: home.router.publicKeyFile,
        QUORVEL_LOG: "info",
        QUORVEL_TEST_SCRIPT: scriptFile,
        ...(display ? { DISPLAY: display } : {}),
        ...env,
      },
      stdio: ["ignore", "pipe", "pipe"],
      detached: true,
    },
  );
  let out = "";
  let err = "";
  child.stdout.on("data", (chunk) => (out += chunk));
  child.stderr.on("data", (chunk) => (err += chunk));
  const log = () => `\n--- window stdout ---\n${out.slice(-4000)}\n--- window stderr ---\n${err.slice(-4000)}`;
  return {
    child,
    log,
    output: () => out + err,
    /** Resolves with the match of `pattern` in the window's report lines; a failure report throws. */
    async waitFor(pattern, timeoutMs = 90000) {
      const end = Date.now() + timeoutMs;
      for (;;) {
        const match = pattern.exec(out + err);
        if (match) return match;
        const failed = /quorvel-test: failed: (.*)/.exec(out + err);
        if (failed) throw new Error(`the window's script failed: ${failed[1]}${log()}`);
        if (child.exitCode !== null) throw new Error(`the window ended (${child.exitCode})${log()}`);
        if (Date.now() > end) throw new Error(`the window never reported ${pattern}${log()}`);
        await new Promise((r) => setTimeout(r, 100));
      }
    },
    async stop() {
      if (child.exitCode !== null || child.signalCode !== null) return;
      try {
        process.kill(-child.pid, "SIGTERM");
      } catch {
        return;
      }
      const timer = setTimeout(() => {
        try {
          process.kill(-child.pid, "SIGKILL");
        } catch {}
      }, 5000);
      await once(child, "exit");
      clearTimeout(timer);
    },
  };
}
