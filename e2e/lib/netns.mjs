// A home network in a box: a network namespace of this run (scripts/e2e-netns.sh) holding the
// simulated ZTE H188A at 192.168.1.1:443, a private D-Bus session with an unlocked keyring, the
// console and Chromium. Inside, the console's first-start search and its default gateway see the
// router exactly where a real one would be, while no packet can leave the namespace.
//
// The test runner itself stays outside. It reaches the console's loopback channel through a Unix
// socket relayed inside (unix-forward.mjs) and drives Chromium through Playwright's pipe, which
// survives `ip netns exec`.
//
// `HomeNetwork.open({ routerApart: true })` puts the router in a namespace of its own instead,
// wired to the computer's: the router is then a neighbour with its own hardware address, and
// `plugRouter` / `unplugRouter` can swap it for another box at the same address.
import { execFile, execFileSync, spawn } from "node:child_process";
import { once } from "node:events";
import { chmodSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";

import { chromiumBinary, launchBrowser, quorvelBinary, repoRoot, startConsole } from "./console.mjs";

const run = promisify(execFile);

const netnsScript = join(repoRoot, "scripts", "e2e-netns.sh");
const keyringScript = join(repoRoot, "tests", "keychain", "with-private-keyring.sh");
const forwardScript = join(repoRoot, "e2e", "lib", "unix-forward.mjs");
export const simulatorBinary = join(repoRoot, process.env.BUILD_DIR ?? "build", "sim", "quorvel-sim", "quorvel-sim");

export const ROUTER_IP = "192.168.1.1";
export const COMPUTER_IP = "192.168.1.50";
const NAME_PREFIX = "qv-e2e-";
const ROUTER_NAME_PREFIX = "qv-rtr-";

/** Why this machine cannot run namespace tests (not root, no `ip netns`), or null when it can. */
export function netnsUnavailable() {
  try {
    execFileSync(netnsScript, ["available"], { stdio: ["ignore", "pipe", "pipe"] });
    return null;
  } catch (error) {
    const said = `${error.stdout ?? ""}`.trim();
    return `network namespace tests skipped: ${said || error.message}`;
  }
}

/** Resolves with the first match of `pattern` in what `child` prints on `stream`. */
function waitForOutput(child, stream, pattern, what, timeoutMs = 20000) {
  let seen = "";
  let errors = "";
  child.stderr?.on("data", (chunk) => (errors += chunk));
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      cleanup();
      reject(new Error(`${what} did not start within ${timeoutMs} ms; it printed:\n${seen}\n${errors}`));
    }, timeoutMs);
    const onData = (chunk) => {
      seen += chunk;
      const match = pattern.exec(seen);
      if (match) {
        cleanup();
        resolve(match);
      }
    };
    const onExit = (code, signal) => {
      cleanup();
      reject(new Error(`${what} ended (${code ?? signal}) before it was ready:\n${seen}\n${errors}`));
    };
    const cleanup = () => {
      clearTimeout(timer);
      child[stream].off("data", onData);
      child.off("exit", onExit);
    };
    child[stream].on("data", onData);
    child.once("exit", onExit);
  });
}

async function stopChild(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  child.kill("SIGTERM");
  const timer = setTimeout(() => child.kill("SIGKILL"), 5000);
  await once(child, "exit");
  clearTimeout(timer);
}

export class HomeNetwork {
  /** Creates the namespace of this run; removes the ones that ended runs could not remove. */
  static async open({ routerApart = false } = {}) {
    const name = `${NAME_PREFIX}${process.pid}`;
    await run(netnsScript, ["reap", NAME_PREFIX]);
    await run(netnsScript, ["reap", ROUTER_NAME_PREFIX]);
    await run(netnsScript, [routerApart ? "up-apart" : "up", name]);
    return new HomeNetwork(name, { routerApart });
  }

  constructor(name, { routerApart = false } = {}) {
    this.name = name;
    this.routerApart = routerApart;
    /** The router's own namespace while one is plugged in (`routerApart` only). */
    this.routerNamespace = null;
    this.scratch = mkdtempSync(join(tmpdir(), `${name}-`));
    this.dataHome = join(this.scratch, "data");
    mkdirSync(this.dataHome);
    this.children = new Set();
    this.closed = false;
    // Whatever ends this process, the namespace and everything in it go with it.
    this.onExit = () => this.closeNow();
    this.onSignal = (signal) => {
      this.closeNow();
      process.exit(128 + ({ SIGINT: 2, SIGTERM: 15, SIGHUP: 1 }[signal] ?? 1));
    };
    process.on("exit", this.onExit);
    for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) process.on(signal, this.onSignal);
  }

  /** Runs a command inside the namespace and resolves with what it printed. */
  async exec(command, args = []) {
    return run("ip", ["netns", "exec", this.name, command, ...args]);
  }

  /**
   * Wires a router namespace to the computer's, its 192.168.1.1 with hardware address `mac`
   * (`routerApart` only). Start the simulator in it with startRouter().
   */
  async plugRouter({ mac }) {
    if (!this.routerApart) throw new Error("this home network keeps its router in the computer's namespace");
    if (this.routerNamespace) throw new Error("unplug the router first");
    const routerNamespace = `${ROUTER_NAME_PREFIX}${process.pid}`;
    await run(netnsScript, ["plug", this.name, routerNamespace, mac]);
    this.routerNamespace = routerNamespace;
  }

  /** Stops the router's simulator and removes its namespace, and with it the wire. */
  async unplugRouter() {
    await this.router?.stop();
    this.router = undefined;
    if (!this.routerNamespace) return;
    const routerNamespace = this.routerNamespace;
    this.routerNamespace = null;
    await run(netnsScript, ["down", routerNamespace]);
  }

  /** Starts a long-running command inside the namespace; it ends at close() at the latest. */
  spawn(command, args = [], { env = process.env, namespace = this.name } = {}) {
    const child = spawn("ip", ["netns", "exec", namespace, command, ...args], {
      env,
      stdio: ["pipe", "pipe", "pipe"],
    });
    this.children.add(child);
    child.once("exit", () => this.children.delete(child));
    return child;
  }

  /**
   * The simulated H188A at 192.168.1.1:443 over HTTPS; resolves once it listens. `args` are more
   * quorvel-sim options (say `--control-port 0`). With `routerApart` it runs in the plugged-in
   * router's namespace and writes its firmware key to `keyFile` (each box has its own).
   */
  async startRouter({ user, password, args: moreArgs = [], keyFile = "h188a-public.pem" } = {}) {
    if (this.routerApart && !this.routerNamespace) throw new Error("plug a router in first");
    const namespace = this.routerNamespace ?? this.name;
    const publicKeyFile = join(this.scratch, keyFile);
    const args = ["--bind", ROUTER_IP, "--port", "443", "--allow-non-loopback", "--pubkey-out", publicKeyFile];
    if (user) args.push("--user", user);
    if (password) args.push("--password", password);
    args.push(...moreArgs);
    const child = this.spawn(simulatorBinary, args, { namespace });
    let log = "";
    child.stdout.on("data", (chunk) => (log += chunk));
    child.stderr.on("data", (chunk) => (log += chunk));
    // With a state endpoint, its line comes last: wait for it too.
    const ready = moreArgs.includes("--control-port")
      ? /ZTE H188A: (\S+) user (\S+) password (\S+)\n[^]*H188A public key: [^]*state: (http:\/\/127\.0\.0\.1:\d+)\/state/
      : /ZTE H188A: (\S+) user (\S+) password (\S+)\n[^]*H188A public key: /;
    const [, url, shownUser, shownPassword, controlOrigin = null] = await waitForOutput(child, "stdout", ready, "the H188A simulator");
    this.router = {
      url,
      user: shownUser,
      password: shownPassword,
      publicKeyFile,
      namespace,
      logs: () => log,
      stop: () => stopChild(child),
      /**
       * Every request the simulator received, read from its state endpoint (start it with
       * `--control-port 0`) inside its own namespace.
       */
      requests: async () => {
        if (controlOrigin === null) throw new Error("start the router with --control-port to read its request log");
        const { stdout } = await run("ip", ["netns", "exec", namespace, "curl", "-sf", "--noproxy", "*", `${controlOrigin}/requests`]);
        return JSON.parse(stdout);
      },
    };
    return this.router;
  }

  /**
   * Another family's simulator (`quorvel-sim --family <family>`) at `address` with its state
   * window: https on `port`, or plain http with `http`. Resolves once it listens, with the
   * address and credentials it printed and readers of its state and request log, and makes it
   * this network's router. These families read no firmware key, so the key file the console is
   * told of stays absent.
   */
  async startFamilySimulator({ family, address = ROUTER_IP, port = 443, http = false }) {
    const args = ["--family", family, "--bind", address, "--port", String(port)];
    if (http) args.push("--http");
    args.push("--allow-non-loopback", "--control-port", "0");
    const child = this.spawn(simulatorBinary, args);
    let log = "";
    child.stdout.on("data", (chunk) => (log += chunk));
    child.stderr.on("data", (chunk) => (log += chunk));
    const [, url, user, password, control] = await waitForOutput(
      child,
      "stdout",
      /: (\S+) user (\S+) password (\S+)\n[^]*state: (http:\/\/127\.0\.0\.1:\d+)\/state/,
      `the ${family} simulator`,
    );
    const read = async (path) => JSON.parse((await this.exec("curl", ["-sf", "--noproxy", "*", `${control}${path}`])).stdout);
    this.router = {
      url,
      user,
      password,
      publicKeyFile: join(this.scratch, "no-firmware-key.pem"),
      logs: () => log,
      stop: () => stopChild(child),
      state: () => read("/state"),
      requests: () => read("/requests"),
    };
    return this.router;
  }

  /** A private D-Bus session with a new, unlocked keyring; resolves with the bus address. */
  async startKeyring() {
    // The holder prints the bus address and stays until its standard input closes.
    const holder = this.spawn(keyringScript, ["sh", "-c", 'printf "bus=%s\\n" "$DBUS_SESSION_BUS_ADDRESS"; read -r _']);
    const [, address] = await waitForOutput(holder, "stdout", /^bus=(\S+)$/m, "the private keyring");
    this.busAddress = address;
    return address;
  }

  /**
   * Starts `quorvel --serve` inside the namespace with this network's data folder (kept across
   * restarts), keyring and router key. Adds `invoke(command, args)` for commands sent from here.
   */
  async startConsole({ env = {} } = {}) {
    if (!this.busAddress || !this.router) throw new Error("start the router and the keyring before the console");
    const console_ = await startConsole({
      command: ["ip", "netns", "exec", this.name, quorvelBinary],
      env: {
        XDG_DATA_HOME: this.dataHome,
        DBUS_SESSION_BUS_ADDRESS: this.busAddress,
        QUORVEL_H188A_PUBKEY_FILE: this.router.publicKeyFile,
        QUORVEL_LOG: "debug",
        ...env,
      },
    });
    const { port } = new URL(console_.origin);
    const socketPath = join(this.scratch, `channel-${port}.sock`);
    const relay = this.spawn(process.execPath, [forwardScript, socketPath, "127.0.0.1", port]);
    await waitForOutput(relay, "stdout", /^ready$/m, "the channel relay");
    const stopConsole = console_.stop;
    return Object.assign(console_, {
      invoke: (command, args = {}) => invokeThrough(socketPath, `127.0.0.1:${port}`, console_.token, command, args),
      async stop() {
        await stopChild(relay);
        await stopConsole();
      },
    });
  }

  /** Headless Chromium running inside the namespace. */
  async launchBrowser() {
    const wrapper = join(this.scratch, "chromium-in-netns");
    writeFileSync(wrapper, `#!/bin/sh\nexec ip netns exec '${this.name}' '${chromiumBinary}' "$@"\n`);
    chmodSync(wrapper, 0o755);
    const env = { ...process.env };
    // The browser has no business on the keyring's bus.
    delete env.DBUS_SESSION_BUS_ADDRESS;
    return launchBrowser({ executablePath: wrapper, env });
  }

  /** Ends everything started inside and deletes the namespace. */
  async close() {
    await Promise.all([...this.children].map(stopChild));
    this.closeNow();
  }

  closeNow() {
    if (this.closed) return;
    this.closed = true;
    process.off("exit", this.onExit);
    for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) process.off(signal, this.onSignal);
    try {
      execFileSync(netnsScript, ["down", this.name], { stdio: "inherit" });
    } finally {
      rmSync(this.scratch, { recursive: true, force: true });
    }
  }
}

/** One command over the relayed channel; resolves with the channel's envelope {ok, value|error}. */
function invokeThrough(socketPath, hostHeader, token, command, args) {
  const body = JSON.stringify(args);
  return new Promise((resolve, reject) => {
    const req = request(
      {
        socketPath,
        method: "POST",
        path: `/invoke/${encodeURIComponent(command)}`,
        headers: {
          host: hostHeader,
          "content-type": "application/json",
          "content-length": Buffer.byteLength(body),
          "x-quorvel-token": token,
        },
      },
      (response) => {
        let text = "";
        response.setEncoding("utf8");
        response.on("data", (chunk) => (text += chunk));
        response.on("end", () => {
          try {
            resolve(JSON.parse(text));
          } catch {
            reject(new Error(`${command}: the channel answered HTTP ${response.statusCode}: ${text.slice(0, 300)}`));
          }
        });
      },
    );
    req.on("error", reject);
    req.end(body);
  });
}
