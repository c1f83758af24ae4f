// The window's start and memory figures beside the least a WebKitGTK window costs. Both run on one
// virtual X server inside a home network of the e2e harness (the simulated ZTE H188A, loopback
// and namespace only): the console signs in and draws the overview, the baseline (window_blank)
// shows a page with one word. Printed per program, the median of RUNS starts:
//   first paint: from the program's start to the page's first contentful paint (the page's own
//                Paint Timing entry, so both are measured the same way); beside it, when the page's
//                load started (the navigation's time origin), which splits start-up from the page
//   PSS:         the summed proportional set size of the program and every process it started
//                (WebKit's web and network processes), once the page has settled
// A goal that is missed is reported, never a failure. Needs root (network namespaces).
import { spawn } from "node:child_process";
import { once } from "node:events";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { quorvelBinary, repoRoot } from "../../e2e/lib/console.mjs";
import { HomeNetwork, ROUTER_IP, netnsUnavailable } from "../../e2e/lib/netns.mjs";
import { startWindow, windowScript } from "../../e2e/lib/window.mjs";

const RUNS = Number(process.env.WINDOW_BENCH_RUNS ?? 5);
const SETTLE_MS = 3000;
const blankBinary = join(repoRoot, process.env.BUILD_DIR ?? "build", "bench", "window", "window_blank");

const unavailable = netnsUnavailable();
if (unavailable) {
  console.log(`window bench skipped: ${unavailable}`);
  process.exit(0);
}

const paintReport = `
    const firstPaint = await until(() => {
      const entries = performance.getEntriesByType("paint");
      const entry = entries.find((e) => e.name === "first-contentful-paint") || entries[0];
      return entry ? performance.timeOrigin + entry.startTime : 0;
    }, "a paint entry");
    report("paint " + firstPaint.toFixed(1) + " navigation " + performance.timeOrigin.toFixed(1));
`;

/** Every process below `root` (the program, then WebKit's helpers), by parent links. */
function processTree(root) {
  const parents = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch {}
  }
  const tree = [root];
  for (let i = 0; i < tree.length; i++) {
    for (const [pid, parent] of parents) if (parent === tree[i]) tree.push(pid);
  }
  return tree;
}

function pssKiB(pid) {
  try {
    return Number(/^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, "utf8"))?.[1] ?? 0);
  } catch {
    return 0;
  }
}

function commandOf(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, "utf8").trim();
  } catch {
    return "?";
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measure(home, folder, display, { binary, args = [], body, env = {} }) {
  const started = Date.now();
  const window = startWindow(home, { script: windowScript(body), folder, binary, args, display, env });
  try {
    const [, paint, navigation] = await window.waitFor(/quorvel-test: paint ([\d.]+) navigation ([\d.]+)/, 120000);
    await window.waitFor(/quorvel-test: done/, 120000);
    const parts = processTree(window.child.pid).map((pid) => ({ name: commandOf(pid), pss: pssKiB(pid) }));
    return { paintMs: Number(paint) - started, navigationMs: Number(navigation) - started, pssKiB: parts.reduce((sum, p) => sum + p.pss, 0), parts };
  } finally {
    await window.stop();
  }
}

async function main() {
  const home = await HomeNetwork.open();
  const folder = mkdtempSync(join(tmpdir(), "quorvel-window-bench-"));
  let xserver;
  try {
    await home.startRouter();
    await home.startKeyring();
    const console_ = await home.startConsole();
    for (const [key, value] of [["brivane:onboarded", "1"], ["brivane:last-host", ROUTER_IP], ["brivane:lang", "en"]]) {
      await console_.invoke("store_set", { key, value });
    }
    await console_.stop();

    xserver = spawn("ip", ["netns", "exec", home.name, "Xvfb", "-displayfd", "1", "-screen", "0", "1400x900x24", "-nolisten", "tcp"], {
      stdio: ["ignore", "pipe", "ignore"],
    });
    const [number] = await once(xserver.stdout, "data");
    const display = `:${String(number).trim()}`;

    const programs = [
      { label: "blank WebKitGTK window", binary: blankBinary, args: ["--show"], body: `${paintReport}\n    await sleep(${SETTLE_MS});` },
      {
        label: "Quorvel window, overview drawn",
        binary: quorvelBinary,
        body: `${paintReport}
    await signIn(${JSON.stringify(home.router.password)});
    await until(() => $('[data-testid="section-content"][data-section="overview"]'), "the overview");
    await sleep(${SETTLE_MS});`,
      },
    ];
    const variants = (process.env.WINDOW_BENCH_VARIANTS ?? "").split(",").filter(Boolean);
    for (const variant of variants) {
      // NAME=VALUE runs the console once more with that variable set, to see what it changes.
      const [name, value] = variant.split("=");
      programs.push({ ...programs[1], label: `Quorvel window with ${variant}`, env: { [name]: value } });
    }

    // The programs take turns, so that the machine's other work weighs on each alike.
    const runs = programs.map(() => []);
    for (let i = 0; i < RUNS; i++) {
      for (const [index, program] of programs.entries()) runs[index].push(await measure(home, folder, display, program));
    }
    for (const [index, program] of programs.entries()) {
      const paint = median(runs[index].map((r) => r.paintMs));
      const navigation = median(runs[index].map((r) => r.navigationMs));
      const page = median(runs[index].map((r) => r.paintMs - r.navigationMs));
      const pss = median(runs[index].map((r) => r.pssKiB));
      const parts = runs[index].find((r) => r.pssKiB === pss).parts.map((p) => `${p.name} ${(p.pss / 1024).toFixed(1)}`).join(", ");
      console.log(
        `${program.label}: page load starts ${navigation.toFixed(0)} ms, first paint ${paint.toFixed(0)} ms ` +
          `(${page.toFixed(0)} ms after its page load started), PSS ${(pss / 1024).toFixed(1)} MiB ` +
          `(median of ${RUNS}; ${parts} MiB)`,
      );
    }
    // Each run of the console is set against the blank window's run just before it.
    const paintGap = median(runs[1].map((r, i) => r.paintMs - runs[0][i].paintMs));
    const ratio = median(runs[1].map((r, i) => r.pssKiB / runs[0][i].pssKiB));
    console.log(`first paint: ${paintGap.toFixed(0)} ms after the blank window, median of the pairs (goal: within 150 ms) ${paintGap <= 150 ? "met" : "MISSED"}`);
    console.log(`memory: ${ratio.toFixed(2)}x the blank window, median of the pairs (goal: at most 1.5x) ${ratio <= 1.5 ? "met" : "MISSED"}`);
  } finally {
    if (xserver && xserver.exitCode === null) {
      xserver.kill("SIGTERM");
      await once(xserver, "exit");
    }
    await home.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

await main();
