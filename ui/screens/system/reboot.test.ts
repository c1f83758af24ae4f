import { describe, expect, it } from "vitest";

import { REBOOT_TIMING, probeTarget, rebootProgress, runReboot, waitForRouter, type RebootState, type RebootWorld } from "./reboot";

/**
 * A clock that moves only when the wait sleeps or probes, and a router that takes connections
 * from `upAt` on (never, when null). A probe returns as soon as the router answers, or after its
 * time-out.
 */
function fakeWorld(upAt: number | null, { probeFails = false } = {}) {
  const clock = { now: 0 };
  const probes: Array<{ at: number; host: string; port: number; timeoutMs: number }> = [];
  const world: RebootWorld = {
    now: () => clock.now,
    sleep: (ms) => {
      clock.now += ms;
      return Promise.resolve();
    },
    probe: (host, port, timeoutMs) => {
      probes.push({ at: clock.now, host, port, timeoutMs });
      if (probeFails) {
        clock.now += 10;
        return Promise.reject(new Error("probe command failed"));
      }
      if (upAt !== null && upAt <= clock.now + timeoutMs) {
        clock.now = Math.max(clock.now, upAt);
        return Promise.resolve({ reachable: true });
      }
      clock.now += timeoutMs;
      return Promise.resolve({ reachable: false });
    },
  };
  return { world, clock, probes };
}

describe("waiting for the router", () => {
  it("does not probe in the first 5 s, then knocks on port 443 with a 1.5 s time-out", async () => {
    const { world, probes } = fakeWorld(17_000);
    expect(await waitForRouter("192.168.1.1", world)).toBe(true);
    expect(probes[0]).toEqual({ at: 5_000, host: "192.168.1.1", port: 443, timeoutMs: 1_500 });
    // Each failed probe is followed by a 4 s pause.
    expect(probes.map((probe) => probe.at)).toEqual([5_000, 10_500, 16_000]);
  });

  it("reports a router that answers 6 s after the order at once", async () => {
    const { world, clock, probes } = fakeWorld(6_000);
    expect(await waitForRouter("192.168.1.1", world)).toBe(true);
    expect(clock.now).toBe(6_000);
    expect(probes).toHaveLength(1);
  });

  it.each([
    { what: "a router that never opens its port", probeFails: false },
    { what: "a probe command that keeps failing", probeFails: true },
  ])("gives up after 90 s with $what", async ({ probeFails }) => {
    const { world, clock } = fakeWorld(null, { probeFails });
    expect(await waitForRouter("192.168.1.1", world)).toBe(false);
    expect(clock.now).toBeGreaterThanOrEqual(90_000);
    expect(clock.now).toBeLessThan(90_000 + REBOOT_TIMING.retryMs + REBOOT_TIMING.probeTimeoutMs);
  });

  it("keeps to a shorter limit when given one", async () => {
    const { world, clock, probes } = fakeWorld(null);
    expect(await waitForRouter("192.168.1.1", world, { ...REBOOT_TIMING, limitMs: 8_000 })).toBe(false);
    expect(probes).toHaveLength(1);
    expect(clock.now).toBe(10_500);
  });

  it.each([
    ["192.168.1.1", { host: "192.168.1.1", port: 443 }],
    ["127.0.0.2:8443", { host: "127.0.0.2", port: 8443 }],
    ["router.lan", { host: "router.lan", port: 443 }],
    ["", { host: "192.168.1.1", port: 443 }],
    ["10.0.0.1:99999", { host: "10.0.0.1:99999", port: 443 }],
  ])("probes %j at %o", (address, target) => {
    expect(probeTarget(address)).toEqual(target);
  });
});

describe("the reboot from the order to the outcome", () => {
  async function run(reboot: () => Promise<void>, upAt: number | null) {
    const { world, clock } = fakeWorld(upAt);
    clock.now = 1_000;
    const states: RebootState[] = [];
    const events: string[] = [];
    await runReboot(
      {
        reboot: async () => {
          clock.now += 500;
          await reboot();
        },
        address: "192.168.1.1",
        world,
        onState: (state) => states.push(state),
        onEvent: (event) => events.push(event.kind === "failed" ? `failed: ${event.message}` : event.kind),
      },
      (error) => (error instanceof Error ? error.message : String(error)),
      (limitSec) => `not back after ${limitSec} s`,
    );
    return { states, events };
  }

  it("sends, then waits from the moment the router accepted, then reports it back", async () => {
    const { states, events } = await run(() => Promise.resolve(), 9_000);
    expect(states).toEqual([
      { phase: "rebooting", startedAt: 1_000, status: "sending" },
      { phase: "rebooting", startedAt: 1_500, status: "waiting" },
      { phase: "success" },
    ]);
    expect(events).toEqual(["accepted", "back"]);
  });

  it("ends in error, naming the limit, when the router never answers", async () => {
    const { states, events } = await run(() => Promise.resolve(), null);
    expect(states.at(-1)).toEqual({ phase: "error", cause: "notBack", message: "not back after 90 s" });
    expect(events).toEqual(["accepted", "notBack"]);
  });

  it("ends in error, without waiting, when the order itself fails", async () => {
    const { states, events } = await run(() => Promise.reject(new Error("no session token")), 0);
    expect(states).toEqual([
      { phase: "rebooting", startedAt: 1_000, status: "sending" },
      { phase: "error", cause: "refused", message: "no session token" },
    ]);
    expect(events).toEqual(["failed: no session token"]);
  });
});

describe("progress figures", () => {
  it.each([
    [0, { elapsed: 0, remaining: 60, percent: 0 }],
    [15_900, { elapsed: 15, remaining: 45, percent: 25 }],
    [60_000, { elapsed: 60, remaining: 0, percent: 100 }],
    [75_000, { elapsed: 75, remaining: 0, percent: 100 }],
  ])("%i ms after the start: %o", (after, figures) => {
    expect(rebootProgress(10_000, 10_000 + after)).toEqual(figures);
  });
});
