import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { COMMON_GATEWAYS, probeCommonGateways, type HostProbe } from "./gatewayScan";

/** How one address answers on one port: reachable or not after some milliseconds, or a failure. */
type Answer = { after: number; reachable: boolean } | { after: number; fails: true };

/**
 * A network on fake time: `answers["host:port"]` says how that port answers; every other port
 * refuses at once. Records each probe with the moment it started.
 */
function network(answers: Record<string, Answer>) {
  const probes: Array<{ host: string; port: number; timeoutMs: number; at: number }> = [];
  const probe: HostProbe = (host, port, timeoutMs) => {
    probes.push({ host, port, timeoutMs, at: Date.now() });
    const answer = answers[`${host}:${port}`] ?? { after: 0, reachable: false };
    const after = Math.min(answer.after, timeoutMs);
    return new Promise((resolve, reject) =>
      setTimeout(() => {
        if ("fails" in answer) reject(new Error("probe failed"));
        else resolve({ reachable: answer.after <= timeoutMs && answer.reachable, latencyMs: after, host, port });
      }, after),
    );
  };
  return { probe, probes };
}

/** Runs the scan and reports its answer with the fake moment it arrived. */
async function scan(probe: HostProbe, options = {}) {
  const start = Date.now();
  let outcome: { host: string | null; afterMs: number } | undefined;
  void probeCommonGateways(options, probe).then((host) => (outcome = { host, afterMs: Date.now() - start }));
  await vi.runAllTimersAsync();
  return outcome;
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("probeCommonGateways", () => {
  it("probes all nine common addresses at once, port 443 first, within 1500 ms each", async () => {
    const { probe, probes } = network({});
    await scan(probe);
    const https = probes.filter((p) => p.port === 443);
    expect(https.map((p) => p.host)).toEqual([...COMMON_GATEWAYS]);
    expect(https.every((p) => p.at === https[0]?.at && p.timeoutMs === 1500)).toBe(true);
    expect(probes.filter((p) => p.port === 80).map((p) => p.host)).toEqual([...COMMON_GATEWAYS]);
  });

  it("answers with the first address to complete reachable, not the first listed", async () => {
    const { probe } = network({
      "192.168.1.1:443": { after: 900, reachable: true },
      "192.168.8.1:443": { after: 120, reachable: true },
    });
    expect(await scan(probe)).toEqual({ host: "192.168.8.1", afterMs: 120 });
  });

  it("finds a router that only answers on port 80 when its 443 probe fails in time", async () => {
    const { probe } = network({
      "10.0.0.1:443": { after: 300, fails: true },
      "10.0.0.1:80": { after: 50, reachable: true },
    });
    expect(await scan(probe)).toEqual({ host: "10.0.0.1", afterMs: 350 });
  });

  it("gives up at the 2.5 s budget when the port-80 answer would come later", async () => {
    const { probe } = network({
      "10.0.0.1:443": { after: 1500, reachable: false },
      "10.0.0.1:80": { after: 1200, reachable: true },
    });
    expect(await scan(probe)).toEqual({ host: null, afterMs: 2500 });
  });

  it("answers none at once when every probe is refused, without waiting for the budget", async () => {
    const { probe } = network({ "192.168.0.1:443": { after: 40, fails: true }, "192.168.0.1:80": { after: 60, fails: true } });
    expect(await scan(probe)).toEqual({ host: null, afterMs: 100 });
  });

  it("ignores probes that finish after the answer", async () => {
    const { probe } = network({
      "192.168.3.1:80": { after: 10, reachable: true },
      "192.168.1.1:443": { after: 20, reachable: true },
    });
    expect(await scan(probe, { candidates: ["192.168.1.1", "192.168.3.1"] })).toEqual({ host: "192.168.3.1", afterMs: 10 });
  });

  it("honours its options", async () => {
    const { probe, probes } = network({ "127.0.0.9:443": { after: 400, reachable: true } });
    expect(await scan(probe, { candidates: ["127.0.0.9"], perProbeTimeoutMs: 300, totalBudgetMs: 1000 })).toEqual({
      host: null,
      afterMs: 300,
    });
    expect(probes.map((p) => `${p.host}:${p.port}/${p.timeoutMs}`)).toEqual(["127.0.0.9:443/300", "127.0.0.9:80/300"]);
    expect(await scan(probe, { candidates: [] })).toEqual({ host: null, afterMs: 0 });
  });
});
