// Is the typed router address reachable from this computer, and is it the computer's own gateway?
// The sign-in screen warns (without blocking) when it is not.

import { getPlatform } from "../../platform/bridge";
import { onRoutersNetwork } from "./sameNetwork";

export type NetworkCheckState = "idle" | "checking" | "ok" | "unreachable" | "wrong-network";

export interface NetworkCheck {
  state: NetworkCheckState;
  /** The default gateway seen by a `wrong-network` check; null otherwise. */
  gateway: string | null;
}

export const NETWORK_CHECK_DELAY_MS = 350;
const PROBE_PORT = 443;
const PROBE_TIMEOUT_MS = 1500;

async function reachable(host: string): Promise<boolean> {
  try {
    return (await getPlatform().probe.hostProbe(host, PROBE_PORT, PROBE_TIMEOUT_MS)).reachable;
  } catch {
    return false;
  }
}

async function defaultGateway(): Promise<string | null> {
  try {
    const gateway = await getPlatform().probe.getDefaultGateway();
    return typeof gateway === "string" && gateway !== "" ? gateway : null;
  } catch {
    return null;
  }
}

export async function checkRouterNetwork(host: string): Promise<NetworkCheck> {
  try {
    const [isReachable, gateway] = await Promise.all([reachable(host), defaultGateway()]);
    if (!isReachable) return { state: "unreachable", gateway: null };
    if (!onRoutersNetwork(host, gateway)) return { state: "wrong-network", gateway };
    return { state: "ok", gateway: null };
  } catch {
    return { state: "unreachable", gateway: null };
  }
}
