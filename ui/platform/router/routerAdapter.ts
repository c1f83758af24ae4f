// The interface's handle on one router adapter. The adapter itself runs in the Host's router
// engine; each method here sends the contract operation of the same name through `router_call`
// and answers the record the engine sends back, or fails with the rebuilt error (errors.ts).

import { invoke } from "../bridge/invoke";
import { routerError } from "./errors";
import type {
  AuthProgress,
  Band,
  ConnectedDevice,
  DhcpBinding,
  DmzConfig,
  DnsConfig,
  DnsHostMapping,
  DslInfo,
  FirmwareInfo,
  LanIpv4Config,
  MacFilterEntry,
  MacFilterPolicy,
  MacFilterState,
  NewDnsHostMapping,
  ParentalEntry,
  PortForwardRule,
  RouterInfo,
  SntpConfig,
  WifiNetwork,
  WlanAdvanced,
  WpsConfig,
} from "./types";

/** A router address as adapters keep it: no "http://" or "https://" (any case), no trailing "/". */
export function normalizeGatewayIp(address: string): string {
  return address.replace(/^https?:\/\//i, "").replace(/\/+$/, "");
}

/** Four groups of one to three digits: the shape of an IPv4 address; the router judges the values. */
export function isDottedQuad(text: string): boolean {
  return /^\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}$/.test(text);
}

/** 128 random bits in hex: call ids, and the page's own id. */
function randomId(): string {
  const bytes = new Uint8Array(16);
  crypto.getRandomValues(bytes);
  return Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
}

/** Arguments in contract order; trailing ones left undefined are not sent, inner ones go as null. */
function argumentList(args: readonly unknown[]): unknown[] {
  let end = args.length;
  while (end > 0 && args[end - 1] === undefined) end -= 1;
  return args.slice(0, end).map((a) => (a === undefined ? null : a));
}

/** This page's id among the pages that share the Host (a reload is a new page). */
const pageId = randomId();
let leaveHandlerInstalled = false;

/**
 * On a reload or close, the sessions this page opened would otherwise stay in the Host (with the
 * passwords they keep for signing in again) until their idle limit. A page kept in the browser's
 * back-forward cache may come back and use them, so only a page that is really going says goodbye.
 */
function closeSessionsWhenThePageGoes(): void {
  if (leaveHandlerInstalled || typeof window === "undefined") return;
  leaveHandlerInstalled = true;
  window.addEventListener("pagehide", (event: PageTransitionEvent) => {
    if (event.persisted) return;
    invoke("router_close_page", { pageId }, { keepalive: true }).catch(() => undefined);
  });
}

export class RouterAdapter {
  private address: string;
  /** The last address change on its way to the engine; every call waits for it. */
  private addressSent: Promise<void> = Promise.resolve();

  private constructor(
    /** The engine's session of this adapter. */
    readonly session: string,
    /** Registry identifier of the model. */
    readonly adapterId: string,
    gatewayIp: string,
  ) {
    this.address = gatewayIp;
  }

  /** The router's address, without scheme and trailing "/". */
  get gatewayIp(): string {
    return this.address;
  }

  /**
   * Moves the adapter to another address (before `authenticate`). The engine learns it before any
   * later operation is sent; if it cannot (the session is gone), that later operation fails.
   */
  set gatewayIp(value: string) {
    const address = normalizeGatewayIp(value);
    this.address = address;
    // A new address supersedes a move that failed, so it is sent whatever became of that one.
    const sent = this.addressSent.catch(() => undefined).then(() => this.send<void>("setGatewayIp", [address]));
    this.addressSent = sent;
    // The failure is reported by the next operation, which awaits this promise.
    sent.catch(() => undefined);
  }

  /**
   * A new, signed-out adapter of that model for the router at that address. The session belongs
   * to this page: the engine closes it, and forgets the password it keeps, when the page goes away.
   */
  static async open(adapterId: string, gatewayIp: string): Promise<RouterAdapter> {
    const address = normalizeGatewayIp(gatewayIp);
    closeSessionsWhenThePageGoes();
    try {
      const session = await invoke<string>("router_open", { adapterId, gatewayIp: address, pageId });
      return new RouterAdapter(session, adapterId, address);
    } catch (e) {
      throw routerError(e);
    }
  }

  /** Lets the engine forget the adapter; operations still running are cancelled. */
  async close(): Promise<void> {
    try {
      await invoke("router_close", { session: this.session });
    } catch (e) {
      throw routerError(e);
    }
  }

  private async call<T>(op: string, args: readonly unknown[] = [], callId?: string): Promise<T> {
    await this.addressSent;
    return this.send<T>(op, args, callId);
  }

  private async send<T>(op: string, args: readonly unknown[], callId?: string): Promise<T> {
    const request: Record<string, unknown> = { session: this.session, op, args: argumentList(args) };
    if (callId !== undefined) request.callId = callId;
    try {
      return await invoke<T>("router_call", request);
    } catch (e) {
      throw routerError(e);
    }
  }

  /** Runs an operation that the signal can stop: aborting raises the call's cancellation in the engine. */
  private async cancellable<T>(op: string, args: readonly unknown[], signal?: AbortSignal): Promise<T> {
    const callId = randomId();
    const cancel = (): void => {
      invoke("router_cancel", { callId }).catch(() => undefined);
    };
    // Sent first and awaited, so the engine holds the cancellation when the call arrives.
    if (signal?.aborted) await invoke("router_cancel", { callId }).catch(() => undefined);
    signal?.addEventListener("abort", cancel, { once: true });
    try {
      return await this.call<T>(op, args, callId);
    } finally {
      signal?.removeEventListener("abort", cancel);
    }
  }

  // Session and identity.

  /**
   * Signs in. The sign-in states are not streamed over the command channel: `onProgress` is
   * accepted for the contract's sake and is never called.
   */
  authenticate(username: string, password: string, _onProgress?: (state: AuthProgress) => void): Promise<void> {
    return this.call("authenticate", [username, password]);
  }
  isAuthenticated(): Promise<boolean> {
    return this.call("isAuthenticated");
  }
  logout(): Promise<void> {
    return this.call("logout");
  }
  detectRouter(): Promise<RouterInfo> {
    return this.call("detectRouter");
  }

  // Wi-Fi.

  getAllWifiNetworks(): Promise<WifiNetwork[]> {
    return this.call("getAllWifiNetworks");
  }
  getWifiInfo(): Promise<WifiNetwork> {
    return this.call("getWifiInfo");
  }
  changeWifiPassword(password: string, band?: Band): Promise<void> {
    return this.call("changeWifiPassword", [password, band]);
  }
  changeWifiSsid(ssid: string): Promise<void> {
    return this.call("changeWifiSsid", [ssid]);
  }
  setWifiBandEnabled(band: Band, enabled: boolean): Promise<void> {
    return this.call("setWifiBandEnabled", [band, enabled]);
  }
  setSsidHidden(band: Band, hidden: boolean): Promise<void> {
    return this.call("setSsidHidden", [band, hidden]);
  }
  setSsidEnabled(apInstId: string, enabled: boolean): Promise<void> {
    return this.call("setSsidEnabled", [apInstId, enabled]);
  }
  getWlanAdvanced(): Promise<WlanAdvanced> {
    return this.call("getWlanAdvanced");
  }
  setWlanAdvanced(settings: WlanAdvanced): Promise<void> {
    return this.call("setWlanAdvanced", [settings]);
  }
  getWpsConfig(): Promise<WpsConfig> {
    return this.call("getWpsConfig");
  }
  setWpsEnabled(enabled: boolean): Promise<void> {
    return this.call("setWpsEnabled", [enabled]);
  }
  startWpsPbc(): Promise<void> {
    return this.call("startWpsPbc");
  }
  generateWpsPin(): Promise<void> {
    return this.call("generateWpsPin");
  }

  // Devices and LAN.

  getConnectedDevices(): Promise<ConnectedDevice[]> {
    return this.call("getConnectedDevices");
  }
  getDhcpLeases(): Promise<ConnectedDevice[]> {
    return this.call("getDhcpLeases");
  }
  getLanIpv4Config(): Promise<LanIpv4Config> {
    return this.call("getLanIpv4Config");
  }
  setLanIpv4Config(config: LanIpv4Config): Promise<void> {
    return this.call("setLanIpv4Config", [config]);
  }
  getDhcpBindings(): Promise<DhcpBinding[]> {
    return this.call("getDhcpBindings");
  }
  addDhcpBinding(binding: DhcpBinding): Promise<void> {
    return this.call("addDhcpBinding", [binding]);
  }
  removeDhcpBinding(mac: string): Promise<void> {
    return this.call("removeDhcpBinding", [mac]);
  }

  // Line, system and tools.

  getDslInfo(): Promise<DslInfo> {
    return this.call("getDslInfo");
  }
  getFirmwareInfo(): Promise<FirmwareInfo> {
    return this.call("getFirmwareInfo");
  }
  rebootRouter(): Promise<void> {
    return this.call("rebootRouter");
  }
  getIdleTimeout(): Promise<number> {
    return this.call("getIdleTimeout");
  }
  setIdleTimeout(minutes: number): Promise<void> {
    return this.call("setIdleTimeout", [minutes]);
  }
  getSntpConfig(): Promise<SntpConfig> {
    return this.call("getSntpConfig");
  }
  setSntpConfig(config: SntpConfig): Promise<void> {
    return this.call("setSntpConfig", [config]);
  }
  changeAdminPassword(oldPassword: string, newPassword: string): Promise<void> {
    return this.call("changeAdminPassword", [oldPassword, newPassword]);
  }
  pingHost(target: string, signal?: AbortSignal): Promise<string> {
    return this.cancellable("pingHost", [target], signal);
  }
  tracerouteHost(target: string, signal?: AbortSignal): Promise<string> {
    return this.cancellable("tracerouteHost", [target], signal);
  }
  backupConfig(): Promise<string> {
    return this.call("backupConfig");
  }

  // Filters and parental control.

  getMacFilter(): Promise<MacFilterState> {
    return this.call("getMacFilter");
  }
  addMacFilterEntry(entry: MacFilterEntry): Promise<void> {
    return this.call("addMacFilterEntry", [entry]);
  }
  editMacFilterEntry(mac: string, entry: MacFilterEntry): Promise<void> {
    return this.call("editMacFilterEntry", [mac, entry]);
  }
  removeMacFilterEntry(mac: string): Promise<void> {
    return this.call("removeMacFilterEntry", [mac]);
  }
  setMacFilterPolicy(band: Band, policy: MacFilterPolicy): Promise<void> {
    return this.call("setMacFilterPolicy", [band, policy]);
  }
  getParentalControls(): Promise<ParentalEntry[]> {
    return this.call("getParentalControls");
  }
  addParentalEntry(entry: ParentalEntry): Promise<void> {
    return this.call("addParentalEntry", [entry]);
  }
  editParentalEntry(entry: ParentalEntry): Promise<void> {
    return this.call("editParentalEntry", [entry]);
  }
  removeParentalEntry(id: string): Promise<void> {
    return this.call("removeParentalEntry", [id]);
  }
  addDohBlockRule(targetMac: string, label?: string, extraHosts: string[] = []): Promise<void> {
    return this.call("addDohBlockRule", [targetMac, label, extraHosts]);
  }

  // Network services.

  getDnsConfig(): Promise<DnsConfig> {
    return this.call("getDnsConfig");
  }
  setDnsConfig(config: DnsConfig): Promise<void> {
    return this.call("setDnsConfig", [config]);
  }
  getDnsHostMappings(): Promise<DnsHostMapping[]> {
    return this.call("getDnsHostMappings");
  }
  addDnsHostMapping(mapping: NewDnsHostMapping): Promise<void> {
    return this.call("addDnsHostMapping", [mapping]);
  }
  removeDnsHostMapping(id: string): Promise<void> {
    return this.call("removeDnsHostMapping", [id]);
  }
  getPortForwardRules(): Promise<PortForwardRule[]> {
    return this.call("getPortForwardRules");
  }
  addPortForwardRule(rule: PortForwardRule): Promise<void> {
    return this.call("addPortForwardRule", [rule]);
  }
  editPortForwardRule(rule: PortForwardRule): Promise<void> {
    return this.call("editPortForwardRule", [rule]);
  }
  removePortForwardRule(id: string): Promise<void> {
    return this.call("removePortForwardRule", [id]);
  }
  getDmzConfig(): Promise<DmzConfig> {
    return this.call("getDmzConfig");
  }
  setDmzConfig(config: DmzConfig): Promise<void> {
    return this.call("setDmzConfig", [config]);
  }
  getUpnpEnabled(): Promise<boolean> {
    return this.call("getUpnpEnabled");
  }
  setUpnpEnabled(enabled: boolean): Promise<void> {
    return this.call("setUpnpEnabled", [enabled]);
  }
  getIpv6Enabled(): Promise<boolean> {
    return this.call("getIpv6Enabled");
  }
  setIpv6Enabled(enabled: boolean): Promise<void> {
    return this.call("setIpv6Enabled", [enabled]);
  }
}
