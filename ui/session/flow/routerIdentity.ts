// How the console recognises the router it saved a password for. A saved password goes back only
// to the box it was typed for: at the remembered address there may be another network's router
// (a café whose gateway is also 192.168.1.1). At each sign-in from the screen the console records
// the router's identity: the hardware address of the box the computer hands its packets to (the
// router itself, or the gateway in front of it), and the digest of the certificate it presents
// where it speaks HTTPS. Neither is a secret; they live in the state store beside the address.

import { invoke } from "../../platform/bridge";
import { storage } from "../../platform/storage";

export interface RouterIdentity {
  /** Lower-case hardware address of the router (or the gateway in front of it); null when unknown. */
  mac: string | null;
  /** SHA-256 of the router's certificate, lower-case hexadecimal; null where it speaks no HTTPS. */
  certificate: string | null;
}

/**
 * `match`: every part recorded is seen again. `different`: a part is seen with another value, so
 * another box answers at the address. `unconfirmed`: nothing was recorded, or a recorded part
 * could not be read now: the router cannot be told apart from a stranger's.
 */
export type IdentityVerdict = "match" | "different" | "unconfirmed";

const IDENTITY_KEY_PREFIX = "brivane:router-identity:";
const CERTIFICATE_PORT = 443;
const CERTIFICATE_TIMEOUT_MS = 3000;

export const routerIdentityKey = (host: string): string => `${IDENTITY_KEY_PREFIX}${host}`;

/**
 * 127.0.0.0/8 and ::1 are this computer itself: no box on any network can answer there, so a
 * router on a loopback address (a simulator) is recognised by its address alone and is never on
 * a different network.
 */
export function isLoopbackAddress(host: string): boolean {
  const bare = host.trim().replace(/^\[(.*)\]$/, "$1");
  if (bare === "::1") return true;
  const groups = bare.split(".");
  return groups.length === 4 && groups[0] === "127" && groups.every((group) => /^\d{1,3}$/.test(group) && Number(group) <= 255);
}

function part(value: unknown): string | null {
  return typeof value === "string" && value !== "" ? value.toLowerCase() : null;
}

function isEmpty(identity: RouterIdentity): boolean {
  return identity.mac === null && identity.certificate === null;
}

export function compareIdentity(recorded: RouterIdentity | null, current: RouterIdentity): IdentityVerdict {
  if (recorded === null || isEmpty(recorded)) return "unconfirmed";
  let verdict: IdentityVerdict = "match";
  for (const name of ["mac", "certificate"] as const) {
    const was = part(recorded[name]);
    const now = part(current[name]);
    if (was === now) continue;
    // A value seen now that differs from the recorded one is another box; a part that cannot be
    // read now, or was not there before, only leaves the question open.
    if (was !== null && now !== null) return "different";
    verdict = "unconfirmed";
  }
  return verdict;
}

export function recallRouterIdentity(host: string): RouterIdentity | null {
  const text = storage.getItem(routerIdentityKey(host));
  if (text === null) return null;
  try {
    const value: unknown = JSON.parse(text);
    if (typeof value !== "object" || value === null) return null;
    const { mac, certificate } = value as Record<string, unknown>;
    return { mac: part(mac), certificate: part(certificate) };
  } catch {
    return null;
  }
}

export function recordRouterIdentity(host: string, identity: RouterIdentity): void {
  storage.setItem(routerIdentityKey(host), JSON.stringify({ mac: part(identity.mac), certificate: part(identity.certificate) }));
}

async function optionalText(command: string, args: Record<string, unknown>): Promise<string | null> {
  try {
    return part(await invoke<unknown>(command, args));
  } catch {
    return null;
  }
}

/** The identity of whatever answers at `host` now, read through the Host. Never fails. */
export async function readRouterIdentity(host: string): Promise<RouterIdentity> {
  // The handshake goes first: whether or not the router speaks HTTPS, its packets make the
  // computer resolve the hardware address that is read next.
  const certificate = await optionalText("http_peer_certificate", { host, port: CERTIFICATE_PORT, timeoutMs: CERTIFICATE_TIMEOUT_MS });
  const mac = await optionalText("system_neighbour_mac", { address: host });
  return { mac, certificate };
}
