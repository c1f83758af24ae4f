import { isLoopbackAddress } from "../flow/routerIdentity";

/**
 * The computer is on the router's network when its default gateway is the router, or nothing says
 * otherwise (no gateway known). A loopback router (the demo's simulator) is this computer's own:
 * whatever the real gateway is, it is never on a different network.
 */
export function onRoutersNetwork(host: string, gateway: string | null): boolean {
  return isLoopbackAddress(host) || gateway === null || gateway === "" || gateway === host;
}
