// Test doubles of the flow's services: adapters whose sign-ins the test settles by hand, a
// registry with a few rows, a keychain in memory and a gateway the test sets.

import { vi } from "vitest";

import type { AdapterDescriptor, RouterProbeResult } from "../../platform/router/registry";
import type { SessionAdapter } from "../types";
import type { Credentials } from "./credentials";
import type { RouterIdentity } from "./routerIdentity";
import type { SessionServices } from "./sessionFlow";

export interface Deferred<T> {
  promise: Promise<T>;
  resolve(value: T): void;
  reject(error: unknown): void;
}

export function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

export const ROWS: AdapterDescriptor[] = [
  { id: "zte-h188a-v6", vendor: "ZTE", model: "ZXHN H188A V6.0", shortName: "H188A" },
  { id: "huawei-hg8145", vendor: "Huawei", model: "EchoLife HG8145 / HG8145V5 (fiber)", shortName: "EchoLife HG8145" },
  { id: "openwrt-luci", vendor: "OpenWrt", model: "OpenWrt / LuCI (routers running OpenWrt firmware)", shortName: "OpenWrt" },
];

export class FakeAdapter implements SessionAdapter {
  static created: FakeAdapter[] = [];
  gatewayIp = "";
  discarded = false;
  readonly signIns: Array<{ gatewayIp: string; username: string; password: string; answer: Deferred<void> }> = [];
  readonly logout = vi.fn(() => Promise.resolve());

  constructor(readonly adapterId: string) {
    FakeAdapter.created.push(this);
  }

  authenticate(username: string, password: string): Promise<void> {
    const answer = deferred<void>();
    this.signIns.push({ gatewayIp: this.gatewayIp, username, password, answer });
    return answer.promise;
  }

  /** Settles the latest sign-in. */
  accept(): void {
    this.signIns.at(-1)?.answer.resolve();
  }

  refuse(error: unknown): void {
    this.signIns.at(-1)?.answer.reject(error);
  }
}

export interface FakeWorld {
  services: SessionServices<FakeAdapter>;
  keychain: Map<string, Credentials>;
  keychainLog: string[];
  /** Pending page detections by address. */
  detections: Map<string, Deferred<RouterProbeResult>>;
  scan: Deferred<string | null>;
  gateway: { value: string | null | Error };
  clock: { now: number };
  failKeychainWrites: boolean;
  /** What answers at each address now; HOME_IDENTITY where none is set. */
  identities: Map<string, RouterIdentity>;
  /** Addresses whose identity was read, in order. */
  identityReads: string[];
}

/** The home router as the fake world shows it, wherever the test sets nothing else. */
export const HOME_IDENTITY: RouterIdentity = { mac: "02:5a:00:00:00:01", certificate: "ab".repeat(32) };

/** The stored entry of a router whose identity an earlier sign-in recorded (the home router's by default). */
export function recordedIdentity(host: string, identity: RouterIdentity = HOME_IDENTITY): Record<string, string> {
  return { [`brivane:router-identity:${host}`]: JSON.stringify(identity) };
}

export function fakeWorld(): FakeWorld {
  FakeAdapter.created = [];
  const world: FakeWorld = {
    keychain: new Map(),
    keychainLog: [],
    detections: new Map(),
    scan: deferred<string | null>(),
    gateway: { value: null },
    clock: { now: 1_000_000 },
    failKeychainWrites: false,
    identities: new Map(),
    identityReads: [],
    services: undefined as unknown as SessionServices<FakeAdapter>,
  };
  world.services = {
    registry: {
      rows: ROWS,
      create: (id) => (ROWS.some((row) => row.id === id) ? new FakeAdapter(id) : null),
      createDefault: () => new FakeAdapter(ROWS[0]!.id),
      discard: (adapter) => {
        adapter.discarded = true;
      },
      probePage: (host) => {
        const pending = deferred<RouterProbeResult>();
        world.detections.set(host, pending);
        return pending.promise;
      },
    },
    credentials: {
      read: (host) => Promise.resolve(world.keychain.get(host) ?? null),
      save: (host, credentials) => {
        world.keychainLog.push(`save ${host}`);
        if (world.failKeychainWrites) return Promise.reject(new Error("keychain locked"));
        world.keychain.set(host, credentials);
        return Promise.resolve();
      },
      forget: (host) => {
        world.keychainLog.push(`forget ${host}`);
        world.keychain.delete(host);
        return Promise.resolve();
      },
    },
    defaultGateway: () => (world.gateway.value instanceof Error ? Promise.reject(world.gateway.value) : Promise.resolve(world.gateway.value)),
    scan: () => world.scan.promise,
    routerIdentity: (host) => {
      world.identityReads.push(host);
      return Promise.resolve(world.identities.get(host) ?? HOME_IDENTITY);
    },
    now: () => world.clock.now,
  };
  return world;
}

/** Lets every promise that is already settled run its continuations. */
export async function settle(): Promise<void> {
  for (let i = 0; i < 10; i++) await Promise.resolve();
}
