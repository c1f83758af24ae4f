// What the session flow hands to the signed-in console (the shell) and what it needs from a
// router adapter. The shell receives one `SignedInSession` and nothing else from the flow.

/**
 * The part of a router adapter that the session flow itself drives: set the address, sign in,
 * sign out. The platform's router adapter proxy (ui/platform/router) satisfies it; the shell
 * reaches the rest of the contract (detectRouter, getFirmwareInfo, …) through the same object.
 */
export interface SessionAdapter {
  /** Registry id of the model this adapter serves (e.g. "zte-h188a-v6"). */
  readonly adapterId: string;
  /** The router's address; the setter strips a scheme and trailing slashes. */
  gatewayIp: string;
  authenticate(username: string, password: string): Promise<void>;
  logout(): Promise<void>;
}

/**
 * The signed-in session the shell is drawn for. It lives from a successful sign-in (or silent
 * reconnect) until sign-out; a new sign-in hands a new object.
 *
 * The router's identity and its supported sections are not part of it: the shell reads them with
 * `adapter.detectRouter()` under the cache key `routerInfo` after it is shown.
 */
export interface SignedInSession<Adapter extends SessionAdapter = SessionAdapter> {
  /** The signed-in adapter; every router read and write goes through it. */
  adapter: Adapter;
  /** The router address in use (no scheme). */
  host: string;
  /** Epoch milliseconds of the last moment the router answered (sign-in, reconnect, heartbeat). */
  lastActivity: number;
  /** The router just answered: moves `lastActivity` to now. The heartbeat calls it. */
  onActivity(): void;
  /**
   * Sign-out: logs out of the router, forgets the saved credentials, the remembered user name and
   * section, and returns to the sign-in screen. Never fails visibly.
   */
  onLogout(): void;
}

/** The entry point the shell exports (ui/shell/index.ts: `AppShell`). */
export interface AppShellProps<Adapter extends SessionAdapter = SessionAdapter> {
  session: SignedInSession<Adapter>;
}
