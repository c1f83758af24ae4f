// One asynchronous function per Host command, with the interface's argument names and defaults.
// Each rejects only with BridgeError.

import { rethrowAsBridgeError } from "./bridgeError";
import { invoke } from "./invoke";
import type { HttpRequest, HttpResponse, NetUsage, ProbeResult } from "./types";

async function call<T>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  try {
    return await invoke<T>(command, args);
  } catch (e) {
    return rethrowAsBridgeError(e);
  }
}

export function httpRequest(req: HttpRequest): Promise<HttpResponse> {
  return call("http_request", { req });
}

export function hostProbe(host: string, port = 80, timeoutMs = 2000): Promise<ProbeResult> {
  return call("host_probe", { host, port, timeoutMs });
}

export function getDefaultGateway(): Promise<string | null> {
  return call("get_default_gateway");
}

export function systemPing(host: string, count = 4): Promise<string> {
  return call("system_ping", { host, count });
}

export function systemTraceroute(host: string, maxHops = 30): Promise<string> {
  return call("system_traceroute", { host, maxHops });
}

export function systemCurrentSsid(): Promise<string | null> {
  return call("system_current_ssid");
}

export function systemWifiReconnect(ssid: string, password: string): Promise<string> {
  return call("system_wifi_reconnect", { ssid, password });
}

export async function keychainSet(service: string, account: string, secret: string): Promise<void> {
  await call("keychain_set", { service, account, secret });
}

export function keychainGet(service: string, account: string): Promise<string | null> {
  return call("keychain_get", { service, account });
}

export function keychainDelete(service: string, account: string): Promise<boolean> {
  return call("keychain_delete", { service, account });
}

export function netUsage(): Promise<NetUsage> {
  return call("net_usage");
}

/** Opens a link with the system's browser or mail program. */
export async function openExternal(url: string): Promise<void> {
  await call("plugin:shell|open", { path: url });
}
