export { BridgeError, isBridgeError, rethrowAsBridgeError, toBridgeError, type BridgeErrorKind } from "./bridgeError";
export { hasHostChannel } from "./channel";
export {
  getDefaultGateway,
  hostProbe,
  httpRequest,
  keychainDelete,
  keychainGet,
  keychainSet,
  netUsage,
  openExternal,
  systemCurrentSsid,
  systemPing,
  systemTraceroute,
  systemWifiReconnect,
} from "./commands";
export { invoke, type InvokeOptions } from "./invoke";
export {
  createDesktopPlatform,
  createStubPlatform,
  detectPlatformKind,
  getPlatform,
  setPlatform,
  type Platform,
  type PlatformKind,
} from "./platform";
export type { HttpRequest, HttpResponse, NetUsage, ProbeResult } from "./types";
