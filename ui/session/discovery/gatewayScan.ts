// The first-start search: every address that home routers commonly use is probed at once, and the
// first to answer (in order of completion) wins. Loaded on demand, the first time it is needed.

import { getPlatform } from "../../platform/bridge";
import type { ProbeResult } from "../../platform/bridge";

export const COMMON_GATEWAYS: readonly string[] = [
  "192.168.1.1",
  "192.168.0.1",
  "192.168.8.1",
  "192.168.1.254",
  "192.168.3.1",
  "192.168.31.1",
  "192.168.50.1",
  "192.168.100.1",
  "10.0.0.1",
];

export interface ScanOptions {
  candidates?: readonly string[];
  perProbeTimeoutMs?: number;
  totalBudgetMs?: number;
}

export type HostProbe = (host: string, port: number, timeoutMs: number) => Promise<ProbeResult>;

const platformProbe: HostProbe = (host, port, timeoutMs) => getPlatform().probe.hostProbe(host, port, timeoutMs);

async function answersOn(probe: HostProbe, host: string, port: number, timeoutMs: number): Promise<boolean> {
  try {
    return (await probe(host, port, timeoutMs)).reachable;
  } catch {
    return false;
  }
}

/** HTTPS first; a router that only serves plain HTTP still counts. */
async function isReachable(probe: HostProbe, host: string, timeoutMs: number): Promise<boolean> {
  return (await answersOn(probe, host, 443, timeoutMs)) || (await answersOn(probe, host, 80, timeoutMs));
}

/**
 * The address of the first candidate found reachable, or null when none is within the budget.
 * When every probe has finished unreachable the answer is null at once, without waiting out the
 * budget. Probes still running at the answer are left to finish; their outcome is ignored.
 */
export function probeCommonGateways(options: ScanOptions = {}, probe: HostProbe = platformProbe): Promise<string | null> {
  const candidates = options.candidates ?? COMMON_GATEWAYS;
  const perProbeTimeoutMs = options.perProbeTimeoutMs ?? 1500;
  const totalBudgetMs = options.totalBudgetMs ?? 2500;

  return new Promise((resolve) => {
    let settled = false;
    let unfinished = candidates.length;
    const settle = (host: string | null) => {
      if (settled) return;
      settled = true;
      clearTimeout(budget);
      resolve(host);
    };
    const budget = setTimeout(() => settle(null), totalBudgetMs);
    if (unfinished === 0) settle(null);
    for (const host of candidates) {
      void isReachable(probe, host, perProbeTimeoutMs).then((reachable) => {
        unfinished -= 1;
        if (reachable) settle(host);
        else if (unfinished === 0) settle(null);
      });
    }
  });
}
