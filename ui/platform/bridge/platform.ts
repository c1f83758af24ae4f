// The platform object through which adapters and screens reach the Host's most used services.

import {
  getDefaultGateway,
  hostProbe,
  httpRequest,
  keychainDelete,
  keychainGet,
  keychainSet,
  openExternal,
} from "./commands";
import { hasHostChannel } from "./channel";
import type { HttpRequest, HttpResponse, ProbeResult } from "./types";

export type PlatformKind = "desktop-host" | "mobile-shell" | "web";

export interface Platform {
  name: string;
  http: { fetch(req: HttpRequest): Promise<HttpResponse> };
  store: {
    set(service: string, account: string, secret: string): Promise<void>;
    get(service: string, account: string): Promise<string | null>;
    delete(service: string, account: string): Promise<boolean>;
  };
  probe: {
    hostProbe(host: string, port?: number, timeoutMs?: number): Promise<ProbeResult>;
    getDefaultGateway(): Promise<string | null>;
    getLinkType(): Promise<string>;
  };
  openUrl(url: string): Promise<void>;
}

export function createDesktopPlatform(): Platform {
  return {
    name: "desktop-host",
    http: { fetch: httpRequest },
    store: { set: keychainSet, get: keychainGet, delete: keychainDelete },
    probe: {
      hostProbe,
      getDefaultGateway,
      // The Host has no way to tell Wi-Fi from a wired link, so it never asks.
      getLinkType: () => Promise.resolve("unknown"),
    },
    openUrl: openExternal,
  };
}

function notWired(kind: string, operation: string): never {
  throw new Error(`Platform "${kind}" doesn't implement ${operation} yet — native bridge not wired in this build.`);
}

/** A stand-in for backends that are not built; every operation except openUrl fails at once. */
export function createStubPlatform(kind: string): Platform {
  return {
    name: kind,
    http: { fetch: () => notWired(kind, "http.fetch") },
    store: {
      set: () => notWired(kind, "store.set"),
      get: () => notWired(kind, "store.get"),
      delete: () => notWired(kind, "store.delete"),
    },
    probe: {
      hostProbe: () => notWired(kind, "probe.hostProbe"),
      getDefaultGateway: () => notWired(kind, "probe.getDefaultGateway"),
      getLinkType: () => notWired(kind, "probe.getLinkType"),
    },
    openUrl: (url: string) => {
      window.open(url, "_blank");
      return Promise.resolve();
    },
  };
}

interface MobileShellGlobal {
  Capacitor?: { getPlatform?: () => string };
}

export function detectPlatformKind(): PlatformKind {
  if (typeof window === "undefined") return "web";
  if (hasHostChannel()) return "desktop-host";
  const mobile = (window as unknown as MobileShellGlobal).Capacitor?.getPlatform?.();
  if (mobile !== undefined && mobile !== "web") return "mobile-shell";
  return "web";
}

let current: Platform | undefined;

export function setPlatform(p: Platform): void {
  current = p;
}

export function getPlatform(): Platform {
  return current ?? createStubPlatform(detectPlatformKind());
}
