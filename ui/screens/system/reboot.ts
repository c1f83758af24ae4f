// The reboot and the wait for the router to come back, apart from their drawing. The router drops
// off the network while it restarts, so the adapter cannot tell when it is back; the screen asks
// the Host whether the router's web port takes a connection again.

export type RebootState =
  | { phase: "idle" }
  | { phase: "confirming" }
  | { phase: "rebooting"; startedAt: number; status: "sending" | "waiting" }
  | { phase: "success" }
  /**
   * `refused`: the order itself failed. `notBack`: the router took the order but no probe reached
   * it within the limit. That is not reported as a success: a router that stays away may hang in
   * its boot, and the user has to look at it.
   */
  | { phase: "error"; cause: "refused" | "notBack"; message: string };

export interface RebootTiming {
  /** How long after the router accepted the order the screen waits for it at most. */
  limitMs: number;
  /** The router is still powering off at first: no probe before this much time has passed. */
  quietMs: number;
  quietStepMs: number;
  /** The pause between two probes that found nothing. */
  retryMs: number;
  probeTimeoutMs: number;
  /** The port probed when the router's address names none: its web interface's. */
  port: number;
  /** The restart takes about this long; the countdown and the bar count towards it. */
  estimateSec: number;
}

export const REBOOT_TIMING: RebootTiming = {
  limitMs: 90_000,
  quietMs: 5_000,
  quietStepMs: 1_000,
  retryMs: 4_000,
  probeTimeoutMs: 1_500,
  port: 443,
  estimateSec: 60,
};

/**
 * The timing in use: the product's, with any part a browser test put on the page for itself
 * (`window.quorvelRebootTiming`), so a test need not wait a minute and a half for an outcome.
 */
export function rebootTiming(): RebootTiming {
  const override = (globalThis as { quorvelRebootTiming?: Partial<RebootTiming> }).quorvelRebootTiming;
  return override ? { ...REBOOT_TIMING, ...override } : REBOOT_TIMING;
}

/** What the wait needs from the world: a clock, a pause, and the Host's TCP probe. */
export interface RebootWorld {
  now(): number;
  sleep(ms: number): Promise<void>;
  probe(host: string, port: number, timeoutMs: number): Promise<{ reachable: boolean }>;
}

/**
 * Where to knock: the router's address and its port when the address names one (a router on a
 * non-standard port, such as the demo's), else the web port.
 */
export function probeTarget(address: string, timing: Pick<RebootTiming, "port"> = REBOOT_TIMING): { host: string; port: number } {
  const trimmed = address.trim() || "192.168.1.1";
  const withPort = /^([^:[\]]+):(\d{1,5})$/.exec(trimmed);
  if (withPort) {
    const port = Number(withPort[2]);
    if (port >= 1 && port <= 65535) return { host: withPort[1] ?? trimmed, port };
  }
  return { host: trimmed, port: timing.port };
}

/**
 * Waits until the router takes a connection again. Resolves true once a probe reached it, false
 * when the limit passed without one. A failing probe counts as unreachable.
 */
export async function waitForRouter(address: string, world: RebootWorld, timing: RebootTiming = REBOOT_TIMING): Promise<boolean> {
  const { host, port } = probeTarget(address, timing);
  const start = world.now();
  const elapsed = () => world.now() - start;
  while (elapsed() < timing.limitMs) {
    if (elapsed() < timing.quietMs) {
      await world.sleep(timing.quietStepMs);
      continue;
    }
    const reachable = await world.probe(host, port, timing.probeTimeoutMs).then(
      (answer) => answer.reachable,
      () => false,
    );
    if (reachable) return true;
    await world.sleep(timing.retryMs);
  }
  return false;
}

export interface RebootRun {
  reboot(): Promise<void>;
  address: string;
  world: RebootWorld;
  timing?: RebootTiming;
  /** Every change of state, in order. */
  onState(state: RebootState): void;
  /** The notices of the run, by what happened. */
  onEvent(event: { kind: "failed"; message: string } | { kind: "accepted" } | { kind: "back" } | { kind: "notBack"; message: string }): void;
}

/**
 * The confirmed reboot from the order to the outcome: sending, then waiting from the moment the
 * router accepted, then success once a probe reached it; a refused order, or a router still away
 * when the limit passed, ends in error.
 */
export async function runReboot(run: RebootRun, errorText: (error: unknown) => string, notBackText: (limitSec: number) => string): Promise<void> {
  run.onState({ phase: "rebooting", startedAt: run.world.now(), status: "sending" });
  try {
    await run.reboot();
  } catch (error) {
    const message = errorText(error);
    run.onEvent({ kind: "failed", message });
    run.onState({ phase: "error", cause: "refused", message });
    return;
  }
  run.onState({ phase: "rebooting", startedAt: run.world.now(), status: "waiting" });
  run.onEvent({ kind: "accepted" });
  const timing = run.timing ?? REBOOT_TIMING;
  if (await waitForRouter(run.address, run.world, timing)) {
    run.onEvent({ kind: "back" });
    run.onState({ phase: "success" });
    return;
  }
  const message = notBackText(Math.round(timing.limitMs / 1000));
  run.onEvent({ kind: "notBack", message });
  run.onState({ phase: "error", cause: "notBack", message });
}

/** The progress view's figures, whole seconds since the start. */
export function rebootProgress(startedAt: number, now: number, estimateSec: number = REBOOT_TIMING.estimateSec) {
  const elapsed = Math.max(0, Math.floor((now - startedAt) / 1000));
  return {
    elapsed,
    remaining: Math.max(0, estimateSec - elapsed),
    percent: Math.min(100, (elapsed / estimateSec) * 100),
  };
}
