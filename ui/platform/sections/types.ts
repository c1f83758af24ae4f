// What the session flow hands to the signed-in console, and what every section screen receives.
// These shapes sit in the platform so that the session, the shell and the screens all depend on
// them without depending on each other.

import type { RouterAdapter } from "../router";
import type { SectionId } from "../storage";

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

/**
 * Every operation of the router contract (the public members of the platform's adapter proxy),
 * as a plain shape: screens and tests can hand any object that has them.
 */
export type RouterOperations = Pick<RouterAdapter, keyof RouterAdapter>;

/** The adapter the shell is drawn for: signed in, with the whole router contract behind it. */
export type ShellAdapter = SessionAdapter & RouterOperations;

export type ShellSession = SignedInSession<ShellAdapter>;

/** What every section screen receives; a screen uses the members it needs. */
export interface SectionScreenProps {
  /** The signed-in adapter: every router read and write of the screen goes through it. */
  adapter: ShellAdapter;
  /** The router's address (no scheme). */
  host: string;
  /** Opens another section (the overview's and the line screen's links). */
  selectSection: (id: SectionId) => void;
  advancedMode: boolean;
  /** On stores the mode; off removes it (the settings screen's switch). */
  setAdvancedMode: (on: boolean) => void;
}
