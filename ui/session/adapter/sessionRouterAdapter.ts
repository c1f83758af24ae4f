// The adapter object of the session flow. The sign-in sets the router's address and then signs in,
// and the same object serves the shell afterwards; the engine's adapter behind it is bound to one
// address, so it is opened at the first sign-in and opened anew when the address has changed.

import { NotAuthenticatedException, RouterAdapter, normalizeGatewayIp } from "../../platform/router";
import type { FollowsAdminPassword, SessionAdapter } from "../types";

/** Members of the engine adapter that this object provides itself rather than forwards. */
type OwnMembers = "session" | "adapterId" | "gatewayIp" | "close" | "authenticate" | "logout" | "changeAdminPassword";
type ForwardedOperations = Omit<Pick<RouterAdapter, keyof RouterAdapter>, OwnMembers>;

/**
 * Every contract operation besides the session's own. Listing them as a record makes the compiler
 * refuse a list that misses or invents one.
 */
const FORWARDED: Record<keyof ForwardedOperations, true> = {
  isAuthenticated: true,
  detectRouter: true,
  getAllWifiNetworks: true,
  getWifiInfo: true,
  changeWifiPassword: true,
  changeWifiSsid: true,
  setWifiBandEnabled: true,
  setSsidHidden: true,
  setSsidEnabled: true,
  getWlanAdvanced: true,
  setWlanAdvanced: true,
  getWpsConfig: true,
  setWpsEnabled: true,
  startWpsPbc: true,
  generateWpsPin: true,
  getConnectedDevices: true,
  getDhcpLeases: true,
  getLanIpv4Config: true,
  setLanIpv4Config: true,
  getDhcpBindings: true,
  addDhcpBinding: true,
  removeDhcpBinding: true,
  getDslInfo: true,
  getFirmwareInfo: true,
  rebootRouter: true,
  getIdleTimeout: true,
  setIdleTimeout: true,
  getSntpConfig: true,
  setSntpConfig: true,
  pingHost: true,
  tracerouteHost: true,
  backupConfig: true,
  getMacFilter: true,
  addMacFilterEntry: true,
  editMacFilterEntry: true,
  removeMacFilterEntry: true,
  setMacFilterPolicy: true,
  getParentalControls: true,
  addParentalEntry: true,
  editParentalEntry: true,
  removeParentalEntry: true,
  addDohBlockRule: true,
  getDnsConfig: true,
  setDnsConfig: true,
  getDnsHostMappings: true,
  addDnsHostMapping: true,
  removeDnsHostMapping: true,
  getPortForwardRules: true,
  addPortForwardRule: true,
  editPortForwardRule: true,
  removePortForwardRule: true,
  getDmzConfig: true,
  setDmzConfig: true,
  getUpnpEnabled: true,
  setUpnpEnabled: true,
  getIpv6Enabled: true,
  setIpv6Enabled: true,
};

/** Opens an engine adapter of a model for an address (RouterAdapter.open; replaced in tests). */
export type EngineOpener = (adapterId: string, gatewayIp: string) => Promise<EngineAdapter>;
export type EngineAdapter = Pick<RouterAdapter, keyof RouterAdapter>;

const openInEngine: EngineOpener = (adapterId, gatewayIp) => RouterAdapter.open(adapterId, gatewayIp);

// The forwarded operations are added to the prototype by the class's static block; this
// declaration tells the compiler they are there.
// eslint-disable-next-line @typescript-eslint/no-empty-object-type, @typescript-eslint/no-unsafe-declaration-merging -- the members come from ForwardedOperations
export interface SessionRouterAdapter extends ForwardedOperations {}

interface OpenedEngine {
  address: string;
  adapter: Promise<EngineAdapter>;
  /** The adapter once its open has succeeded. */
  ready: EngineAdapter | null;
}

// eslint-disable-next-line @typescript-eslint/no-unsafe-declaration-merging -- the interface above declares the forwarded operations
export class SessionRouterAdapter implements SessionAdapter, FollowsAdminPassword {
  private address: string;
  onAdminPasswordChanged: ((newPassword: string) => Promise<void>) | null = null;
  /** The engine adapter for the address it was opened for; overlapping sign-ins share it. */
  private engine: OpenedEngine | null = null;

  static {
    for (const name of Object.keys(FORWARDED) as Array<keyof ForwardedOperations>) {
      Object.defineProperty(SessionRouterAdapter.prototype, name, {
        configurable: true,
        writable: true,
        value(this: SessionRouterAdapter, ...args: unknown[]): Promise<unknown> {
          return this.forward(name, args);
        },
      });
    }
  }

  constructor(
    readonly adapterId: string,
    private readonly open: EngineOpener = openInEngine,
    initialAddress = "192.168.1.1",
  ) {
    this.address = normalizeGatewayIp(initialAddress);
  }

  get gatewayIp(): string {
    return this.address;
  }

  set gatewayIp(address: string) {
    this.address = normalizeGatewayIp(address);
  }

  /** The engine's session id, or "" before the first sign-in. */
  get session(): string {
    return this.engine?.ready?.session ?? "";
  }

  async authenticate(username: string, password: string): Promise<void> {
    const engine = await this.engineFor(this.address);
    await engine.authenticate(username, password);
  }

  /** Ends the router session; without a sign-in there is nothing to end. */
  async logout(): Promise<void> {
    if (this.engine === null) return;
    await (await this.engine.adapter).logout();
  }

  /**
   * Changes the router's admin password. Once the router has accepted it (and only then) the
   * session follows the new password before this resolves, so the next read already runs signed
   * in with it; a refusal leaves everything as it was.
   */
  async changeAdminPassword(oldPassword: string, newPassword: string): Promise<void> {
    await this.forward("changeAdminPassword", [oldPassword, newPassword]);
    await this.onAdminPasswordChanged?.(newPassword);
  }

  private forward(name: keyof RouterAdapter, args: unknown[]): Promise<unknown> {
    const engine = this.engine;
    // Operations go to the adapter signed in for the current address, and to no other.
    if (engine?.ready == null || engine.address !== this.address) return Promise.reject(new NotAuthenticatedException());
    const operation = engine.ready[name] as (...a: unknown[]) => Promise<unknown>;
    return operation.apply(engine.ready, args);
  }

  /** Lets the engine forget this adapter; running operations are cancelled. */
  async close(): Promise<void> {
    const engine = this.engine;
    this.engine = null;
    if (engine !== null) await (await engine.adapter).close();
  }

  private engineFor(address: string): Promise<EngineAdapter> {
    if (this.engine !== null && this.engine.address === address) return this.engine.adapter;
    const previous = this.engine;
    const entry: OpenedEngine = { address, adapter: this.open(this.adapterId, address), ready: null };
    this.engine = entry;
    entry.adapter.then(
      (opened) => {
        entry.ready = opened;
      },
      () => {
        // A failed open is tried again by the next sign-in.
        if (this.engine === entry) this.engine = null;
      },
    );
    // The adapter of the former address is of no further use.
    previous?.adapter.then((old) => old.close()).catch(() => undefined);
    return entry.adapter;
  }
}
