// The one session flow of the interface: which router address is in use, which adapter serves it,
// whether the console is signed in. It runs the first-start search, the model detection of the
// address, the silent reconnect with the saved credentials, the sign-in's bookkeeping and
// sign-out. Screens read its state and call its actions; the flow never draws anything.

import type { AdapterDescriptor, RouterProbeResult } from "../../platform/router/registry";
import { findDescriptor } from "../../platform/router/registry";
import { isDottedQuad } from "../../platform/router/routerAdapter";
import {
  forgetLastUsername,
  forgetSection,
  readLastHost,
  readLastUsername,
  readOnboarded,
  recallPick,
  rememberPick,
  saveLastHost,
  saveLastUsername,
} from "../../platform/storage";
import { onRoutersNetwork } from "../discovery/sameNetwork";
import { clearIdentityNotice, showIdentityNotice } from "../reconnect/identityNotice";
import type { FollowsAdminPassword, SessionAdapter } from "../types";
import type { Credentials } from "./credentials";
import {
  compareIdentity,
  isLoopbackAddress,
  recallRouterIdentity,
  recordRouterIdentity,
  type RouterIdentity,
} from "./routerIdentity";

export const DEFAULT_HOST = "192.168.1.1";
/** The admin account routers ship with, for a session whose user name was never stored. */
const DEFAULT_USERNAME = "admin";

function followsAdminPassword(adapter: SessionAdapter): adapter is SessionAdapter & FollowsAdminPassword {
  return "onAdminPasswordChanged" in adapter;
}

/** What a log line may say about a failure here: its kind, never a message that could quote a secret. */
function errorNameOf(error: unknown): string {
  return error instanceof Error ? error.name : typeof error;
}

/** Digits and dots that do not (yet) make four groups: an address still being typed. */
function isPartialNumericAddress(host: string): boolean {
  return /^[\d.]+$/.test(host) && !isDottedQuad(host);
}

export type DetectStatus = "idle" | "detecting" | "detected" | "unreachable" | "unknown";

export interface SessionFlowState<A extends SessionAdapter = SessionAdapter> {
  /** The router address in use and in the address field. */
  host: string;
  /** The first-start search is running. */
  scanning: boolean;
  /** The adapter used for sign-in and, once signed in, by the shell. */
  adapter: A;
  /** The model shown on the model button. */
  modelChoice: AdapterDescriptor | null;
  detectStatus: DetectStatus;
  signedIn: boolean;
  /** The silent reconnect of start-up has finished, either way. */
  bootDone: boolean;
  /** Epoch milliseconds of the last moment the router answered the console. */
  lastActivity: number;
  /** The introduction has been completed or skipped. */
  onboarded: boolean;
}

/** The registry as the flow uses it: its rows, the factory and page detection. */
export interface AdapterRegistry<A extends SessionAdapter> {
  readonly rows: readonly AdapterDescriptor[];
  /** A fresh, signed-out adapter of that row; null for an id the registry does not know. */
  create(id: string): A | null;
  /** A fresh adapter of the first row. */
  createDefault(): A;
  probePage(host: string): Promise<RouterProbeResult>;
  /** An adapter the flow let go of (replaced before it signed in); it is never used again. */
  discard?(adapter: A): void;
}

export interface CredentialStore {
  read(host: string): Promise<Credentials | null>;
  save(host: string, credentials: Credentials): Promise<void>;
  forget(host: string): Promise<void>;
}

export interface SessionServices<A extends SessionAdapter> {
  registry: AdapterRegistry<A>;
  credentials: CredentialStore;
  defaultGateway(): Promise<string | null>;
  /** The first-start search of the common router addresses. */
  scan(): Promise<string | null>;
  /** The identity of whatever answers at the address now; never fails. */
  routerIdentity(host: string): Promise<RouterIdentity>;
  now(): number;
}

type Listener = () => void;

export class SessionFlow<A extends SessionAdapter = SessionAdapter> {
  private current: SessionFlowState<A>;
  private readonly listeners = new Set<Listener>();
  private started = false;
  /** Each run of detection and of the silent reconnect takes a number; a newer run cancels older ones. */
  private detectionRun = 0;
  private reconnectRun = 0;
  /** The router logout and keychain removal of the last sign-out; a new sign-in waits for them. */
  private signOutWork: Promise<void> = Promise.resolve();
  /** A detection answer arrived while signed in and was held back; detection runs again at sign-out. */
  private detectAfterSignOut = false;

  constructor(private readonly services: SessionServices<A>) {
    const lastHost = readLastHost();
    const host = lastHost ?? DEFAULT_HOST;
    const pick = findDescriptor(services.registry.rows, recallPick(host));
    this.current = {
      host,
      scanning: lastHost === null,
      adapter: (pick && services.registry.create(pick.id)) ?? services.registry.createDefault(),
      modelChoice: null,
      detectStatus: "idle",
      signedIn: false,
      bootDone: false,
      lastActivity: services.now(),
      onboarded: readOnboarded(),
    };
    // A notice belongs to the reconnect of this flow, not to one of an earlier page.
    clearIdentityNotice();
  }

  get state(): SessionFlowState<A> {
    return this.current;
  }

  get adapters(): readonly AdapterDescriptor[] {
    return this.services.registry.rows;
  }

  readonly subscribe = (listener: Listener): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  readonly getState = (): SessionFlowState<A> => this.current;

  /** Starts the search, the model detection and the silent reconnect at once. Runs only once. */
  start(): void {
    if (this.started) return;
    this.started = true;
    if (this.current.scanning) void this.runSearch();
    void this.detectModel(this.current.host, { startUp: true });
    void this.reconnect();
  }

  // Actions of the screens --------------------------------------------------------------------

  /** The introduction ended (completed or skipped); it has stored its own choices. */
  finishIntroduction(): void {
    this.update({ onboarded: true });
  }

  onHostChange(host: string): void {
    this.setHost(host);
  }

  /** The model picked by hand: its adapter replaces the current one and the choice is stored for the address. */
  onAdapterChange(id: string): void {
    const row = findDescriptor(this.services.registry.rows, id);
    const adapter = row && this.services.registry.create(row.id);
    if (!row || !adapter) return;
    // The user's choice wins over a detection still running for this address.
    this.detectionRun += 1;
    rememberPick(this.current.host, row.id);
    this.update({ modelChoice: row, detectStatus: "detected" });
    this.replaceAdapter(adapter);
  }

  /**
   * Resolves once the last sign-out's router logout and keychain removal are over, so that a new
   * sign-in on the same adapter cannot be undone by a logout still on its way.
   */
  afterSignOut(): Promise<void> {
    return this.signOutWork;
  }

  /**
   * The sign-in screen's adapter accepted the credentials for `host`. Remembers them (keychain,
   * address, user name, model choice; the rest is skipped at the first failure) and shows the shell
   * whatever happened to that storage.
   */
  async onSuccess(credentials: Credentials, signedIn: { adapter: A; host: string }): Promise<void> {
    // This sign-in wins over a silent reconnect still on its way.
    this.reconnectRun += 1;
    // Normally the chosen model is the signed-in adapter's; if detection changed the choice while
    // the sign-in was on its way, the model that actually signed in is the one worth remembering.
    const { modelChoice } = this.current;
    const signedInModel =
      modelChoice === null || modelChoice.id === signedIn.adapter.adapterId
        ? modelChoice
        : findDescriptor(this.services.registry.rows, signedIn.adapter.adapterId);
    try {
      await this.services.credentials.save(signedIn.host, credentials);
      saveLastHost(signedIn.host);
      saveLastUsername(credentials.username);
      if (signedInModel) rememberPick(signedIn.host, signedInModel.id);
    } catch (e) {
      console.error(`sign-in: the credentials were not saved, the next start will ask again: ${String(e)}`);
    }
    if (signedInModel !== modelChoice) this.update({ modelChoice: signedInModel });
    this.enterSession(signedIn.adapter, signedIn.host);
    await this.recordIdentity(signedIn.host);
  }

  /**
   * The box that just accepted the typed password is the one the saved password may go back to.
   * Read after the sign-in, so the computer has already talked to it; a loopback router needs no
   * record (its address is its identity).
   */
  private async recordIdentity(host: string): Promise<void> {
    if (isLoopbackAddress(host)) return;
    try {
      recordRouterIdentity(host, await this.services.routerIdentity(host));
    } catch (e) {
      console.error(`sign-in: the router's identity was not recorded, the next start will ask again: ${String(e)}`);
    }
  }

  onActivity(): void {
    this.update({ lastActivity: this.services.now() });
  }

  /**
   * Sign-out: logs out of the router and forgets the saved credentials (both in the background,
   * failures ignored), forgets the remembered user name and section, and returns to the sign-in
   * screen. The address, the stored model choice and the adapter stay.
   */
  onLogout(): void {
    if (!this.current.signedIn) return;
    const { adapter, host } = this.current;
    const quietly = (work: () => Promise<unknown>) =>
      Promise.resolve()
        .then(work)
        .then(
          () => undefined,
          () => undefined,
        );
    this.signOutWork = Promise.all([quietly(() => adapter.logout()), quietly(() => this.services.credentials.forget(host))]).then(
      () => undefined,
    );
    forgetLastUsername();
    forgetSection();
    this.update({ signedIn: false });
    if (this.detectAfterSignOut) {
      this.detectAfterSignOut = false;
      void this.detectModel(host, { startUp: false });
    }
  }

  // The flows ---------------------------------------------------------------------------------

  private async runSearch(): Promise<void> {
    try {
      const found = await this.services.scan();
      if (found !== null) this.setHost(found);
    } catch (e) {
      console.error(`router search failed: ${String(e)}`);
    } finally {
      this.update({ scanning: false });
    }
  }

  private setHost(host: string): void {
    if (host === this.current.host) return;
    this.update({ host });
    void this.detectModel(host, { startUp: false });
  }

  /**
   * The stored choice for the address wins; otherwise the landing page decides. A newer address
   * cancels a running detection, whose answer is then dropped.
   */
  private async detectModel(host: string, { startUp }: { startUp: boolean }): Promise<void> {
    const run = ++this.detectionRun;
    if (this.current.signedIn) {
      // The signed-in adapter is never swapped under the shell; the model of the address is
      // looked at again when the sign-in screen is back.
      this.detectAfterSignOut = true;
      return;
    }
    if (host === "" || isPartialNumericAddress(host)) {
      // A half-typed address such as "192.168.1" would be read by the network as another host
      // (192.168.0.1): nothing is fetched until the address is complete.
      this.update({ detectStatus: "idle" });
      return;
    }
    const pickedId = recallPick(host);
    if (pickedId !== null) {
      const row = findDescriptor(this.services.registry.rows, pickedId);
      this.update({ modelChoice: row, detectStatus: "detected" });
      // At start-up the adapter was already made from the stored choice.
      const adapter = row && !startUp ? this.services.registry.create(row.id) : null;
      if (adapter) this.replaceAdapter(adapter);
      return;
    }
    this.update({ detectStatus: "detecting" });
    let result: RouterProbeResult;
    try {
      result = await this.services.registry.probePage(host);
    } catch (e) {
      result = { result: "unreachable", error: String(e) };
    }
    if (run !== this.detectionRun) return;
    if (this.current.signedIn) {
      this.detectAfterSignOut = true;
      return;
    }
    if (result.result === "matched") {
      const row = findDescriptor(this.services.registry.rows, result.id);
      const adapter = row && this.services.registry.create(row.id);
      if (row && adapter) {
        this.update({ modelChoice: row, detectStatus: "detected" });
        this.replaceAdapter(adapter);
        return;
      }
      this.update({ detectStatus: "unknown" });
    } else {
      this.update({ detectStatus: result.result === "unreachable" ? "unreachable" : "unknown" });
    }
  }

  private replaceAdapter(adapter: A): void {
    this.install(adapter);
    void this.reconnect();
  }

  private install(adapter: A): void {
    const previous = this.current.adapter;
    if (previous === adapter) return;
    this.update({ adapter });
    this.services.registry.discard?.(previous);
  }

  /**
   * Signs in silently with the credentials saved for the remembered address, when the computer
   * is on that router's network and the box answering there is the one they were typed for.
   * Every failure is silent; a password kept back for the router's identity leaves a notice for
   * the sign-in screen. A newer run (a replaced adapter) cancels this one: its result is then
   * ignored and it does not end the start-up wait.
   */
  private async reconnect(): Promise<void> {
    const run = ++this.reconnectRun;
    const cancelled = () => run !== this.reconnectRun;
    const adapter = this.current.adapter;
    try {
      const lastHost = readLastHost();
      if (lastHost === null) return;
      let gateway: string | null = null;
      try {
        gateway = await this.services.defaultGateway();
      } catch {
        // Without a gateway answer the network cannot be ruled out.
      }
      if (cancelled() || !onRoutersNetwork(lastHost, gateway)) return;
      const credentials = await this.services.credentials.read(lastHost);
      if (credentials === null || cancelled()) return;
      if (!isLoopbackAddress(lastHost)) {
        const now = await this.services.routerIdentity(lastHost);
        if (cancelled()) return;
        const verdict = compareIdentity(recallRouterIdentity(lastHost), now);
        if (verdict !== "match") {
          showIdentityNotice({ host: lastHost, reason: verdict });
          return;
        }
      }
      await this.signOutWork;
      if (cancelled()) return;
      adapter.gatewayIp = lastHost;
      await adapter.authenticate(credentials.username, credentials.password);
      if (cancelled() || this.current.signedIn) return;
      saveLastUsername(credentials.username);
      this.enterSession(adapter, lastHost);
    } catch {
      // The sign-in screen shows, without an error panel.
    } finally {
      if (!cancelled()) this.update({ bootDone: true });
    }
  }

  /**
   * The router accepted a new admin password from the signed-in console. The saved credentials
   * take it (the old password would now fail the next start's silent sign-in and count towards
   * the router's lock), and the adapter signs in again with it: the router ends the admin session
   * on a password change, and an adapter that re-logged in with the old one would lock itself out.
   * Failures are logged and swallowed: the change itself has happened.
   */
  async followAdminPassword(adapter: A, newPassword: string): Promise<void> {
    const { host, signedIn } = this.current;
    if (!signedIn || adapter !== this.current.adapter) return;
    let username = readLastUsername();
    if (username === null) {
      username = (await this.services.credentials.read(host).catch(() => null))?.username ?? DEFAULT_USERNAME;
    }
    try {
      await this.services.credentials.save(host, { username, password: newPassword });
    } catch (e) {
      console.error(`admin password: the keychain kept the old password, the next start will ask again: ${errorNameOf(e)}`);
    }
    try {
      adapter.gatewayIp = host;
      await adapter.authenticate(username, newPassword);
      if (adapter === this.current.adapter && this.current.signedIn) this.onActivity();
    } catch (e) {
      console.error(`admin password: signing in again with the new password failed: ${errorNameOf(e)}`);
    }
  }

  private enterSession(adapter: A, host: string): void {
    // A reconnect still running must not sign in a second adapter behind the shell's back.
    this.reconnectRun += 1;
    clearIdentityNotice();
    if (followsAdminPassword(adapter)) adapter.onAdminPasswordChanged = (password) => this.followAdminPassword(adapter, password);
    this.install(adapter);
    this.update({ signedIn: true, bootDone: true, lastActivity: this.services.now() });
    this.setHost(host);
  }

  private update(change: Partial<SessionFlowState<A>>): void {
    this.current = { ...this.current, ...change };
    for (const listener of [...this.listeners]) listener();
  }
}
