// Starts the console in --serve mode and a headless Chromium pointed at it.
import { spawn } from "node:child_process";
import { once } from "node:events";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

export const repoRoot = resolve(fileURLToPath(import.meta.url), "../../..");
export const quorvelBinary = join(repoRoot, process.env.BUILD_DIR ?? "build", "quorvel");
export const artifactsDir = join(repoRoot, "e2e", "artifacts");

/** Runs `quorvel --serve` and resolves once it has printed its address line. */
export async function startConsole({ env = {}, args = [], command = [quorvelBinary] } = {}) {
  const dataHome = mkdtempSync(join(tmpdir(), "quorvel-e2e-"));
  const child = spawn(command[0], [...command.slice(1), "--serve", ...args], {
    env: { ...process.env, XDG_DATA_HOME: dataHome, ...env },
    stdio: ["ignore", "pipe", "pipe"],
  });
  let stderr = "";
  child.stderr.on("data", (chunk) => (stderr += chunk));
  let stdout = "";
  const url = await new Promise((resolveUrl, reject) => {
    const timer = setTimeout(() => reject(new Error(`console did not start: ${stderr}`)), 15000);
    child.stdout.on("data", (chunk) => {
      stdout += chunk;
      const match = /Quorvel console: (\S+)/.exec(stdout);
      if (match) {
        clearTimeout(timer);
        resolveUrl(match[1]);
      }
    });
    child.once("exit", (code) => reject(new Error(`console exited with ${code}: ${stderr}`)));
  });
  return {
    url,
    origin: new URL(url).origin,
    token: /token=([0-9a-f]+)/.exec(url)?.[1] ?? "",
    logs: () => stderr,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) {
        child.kill("SIGTERM");
        await once(child, "exit");
      }
      rmSync(dataHome, { recursive: true, force: true });
    },
  };
}

export const chromiumBinary = process.env.CHROMIUM ?? "/usr/bin/chromium";

/** Headless Chromium; `executablePath` and `env` let a harness start it through a wrapper. */
export async function launchBrowser({ executablePath = chromiumBinary, env } = {}) {
  return chromium.launch({
    executablePath,
    env,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
}
