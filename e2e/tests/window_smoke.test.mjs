// Opens the real WebKitGTK window under a virtual X server and waits until the page inside it has
// reached the Host through the command channel.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { once } from "node:events";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import { quorvelBinary } from "../lib/console.mjs";

test("the main window loads the console and its page answers ping through the command socket", async () => {
  const dataHome = mkdtempSync(join(tmpdir(), "quorvel-window-"));
  const child = spawn("xvfb-run", ["-a", "-s", "-screen 0 1400x900x24", quorvelBinary], {
    env: { ...process.env, QUORVEL_LOG: "debug", XDG_DATA_HOME: dataHome },
    stdio: ["ignore", "ignore", "pipe"],
    detached: true,
  });
  let log = "";
  child.stderr.on("data", (chunk) => (log += chunk));
  try {
    const deadline = Date.now() + 60000;
    while (!log.includes("invoke ping") && Date.now() < deadline && child.exitCode === null) {
      await new Promise((r) => setTimeout(r, 200));
    }
    assert.ok(log.includes("invoke ping"), `the window never called ping; its log:\n${log}`);
    // The window's page reached the Host over its command socket, not one HTTP request a command.
    assert.ok(log.includes("socket invoke ping"), `the window's page did not use the command socket; its log:\n${log}`);
  } finally {
    if (child.exitCode === null) {
      process.kill(-child.pid, "SIGTERM");
      await once(child, "exit");
    }
    rmSync(dataHome, { recursive: true, force: true });
  }
});
