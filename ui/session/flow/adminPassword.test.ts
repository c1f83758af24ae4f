import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { InvalidCredentialsException } from "../../platform/router";
import { resetStorage } from "../../platform/storage";
import { SessionRouterAdapter, type EngineAdapter, type EngineOpener } from "../adapter/sessionRouterAdapter";
import { SessionFlow, type SessionServices } from "./sessionFlow";
import { deferred, fakeWorld, settle, type FakeWorld } from "./testing";

const HOST = "127.0.0.9";
const OLD = "old-secret-1";
const NEW = "new-secret-2";

/**
 * One router behind the engine: its admin password, the sign-ins it saw, and a lock after three
 * wrong passwords in a row, as the H188A has. A password change ends the admin session.
 */
function fakeRouter() {
  const router = {
    password: OLD,
    signIns: [] as string[],
    wrongInARow: 0,
    signedIn: false,
    /** Holds the next change until the test lets the router answer. */
    changeGate: null as Promise<void> | null,
  };
  const open: EngineOpener = () =>
    Promise.resolve({
      session: "s1",
      authenticate: vi.fn((_user: string, password: string) => {
        router.signIns.push(password);
        if (router.wrongInARow >= 3) return Promise.reject(new InvalidCredentialsException("locked"));
        if (password !== router.password) {
          router.wrongInARow += 1;
          router.signedIn = false;
          return Promise.reject(new InvalidCredentialsException());
        }
        router.wrongInARow = 0;
        router.signedIn = true;
        return Promise.resolve();
      }),
      changeAdminPassword: vi.fn(async (oldPassword: string, newPassword: string) => {
        await router.changeGate;
        if (oldPassword !== router.password) throw new InvalidCredentialsException("Old admin password rejected");
        router.password = newPassword;
        router.signedIn = false;
      }),
      logout: vi.fn(() => Promise.resolve()),
      close: vi.fn(() => Promise.resolve()),
    } as unknown as EngineAdapter);
  return { router, open };
}

let world: FakeWorld;
let router: ReturnType<typeof fakeRouter>["router"];
let services: SessionServices<SessionRouterAdapter>;

beforeEach(() => {
  world = fakeWorld();
  const made = fakeRouter();
  router = made.router;
  const create = () => new SessionRouterAdapter("zte-h188a-v6", made.open, HOST);
  // The fake world's keychain, gateway and clock; adapters over the fake router.
  services = {
    ...(world.services as unknown as SessionServices<SessionRouterAdapter>),
    registry: { rows: world.services.registry.rows, create, createDefault: create, probePage: () => new Promise(() => undefined) },
  };
  resetStorage({ "brivane:onboarded": "1", "brivane:last-host": HOST, "brivane:adapter-pick": JSON.stringify({ [HOST]: "zte-h188a-v6" }) });
});

afterEach(() => {
  resetStorage();
  vi.restoreAllMocks();
});

/** A console signed in from the sign-in screen with the old password. */
async function signedInFlow(): Promise<SessionFlow<SessionRouterAdapter>> {
  const flow = new SessionFlow(services);
  flow.start();
  await settle();
  const adapter = flow.state.adapter;
  adapter.gatewayIp = HOST;
  await adapter.authenticate("admin", OLD);
  await flow.onSuccess({ username: "admin", password: OLD }, { adapter, host: HOST });
  expect(flow.state.signedIn).toBe(true);
  return flow;
}

describe("admin password change and the saved credentials", () => {
  it("saves the new password only once the router accepted it, and signs in again with it", async () => {
    const flow = await signedInFlow();
    const gate = deferred<void>();
    router.changeGate = gate.promise;

    const change = flow.state.adapter.changeAdminPassword(OLD, NEW);
    await settle();
    // The router has not answered yet: the keychain still holds the password that works.
    expect(world.keychain.get(HOST)).toEqual({ username: "admin", password: OLD });

    gate.resolve();
    await change;
    expect(world.keychain.get(HOST)).toEqual({ username: "admin", password: NEW });
    // The router ended the session at the change; the console is signed in again with the new one.
    expect(router.signIns).toEqual([OLD, NEW]);
    expect(router.signedIn).toBe(true);
    expect(flow.state.signedIn).toBe(true);
  });

  it("leaves the saved password and the session alone when the router refuses the current one", async () => {
    const flow = await signedInFlow();
    await expect(flow.state.adapter.changeAdminPassword("not-the-password", NEW)).rejects.toMatchObject({
      name: "InvalidCredentialsException",
    });
    expect(world.keychain.get(HOST)).toEqual({ username: "admin", password: OLD });
    expect(router.password).toBe(OLD);
    expect(router.signIns).toEqual([OLD]);
  });

  it("the next start signs in silently with the new password, never trying the old one", async () => {
    const flow = await signedInFlow();
    await flow.state.adapter.changeAdminPassword(OLD, NEW);
    flow.state.adapter.onAdminPasswordChanged = null;

    // The router forgets every session (an expiry, a reboot); a new console starts.
    router.signedIn = false;
    router.signIns = [];
    const next = new SessionFlow(services);
    next.start();
    await settle();
    await vi.waitFor(() => expect(next.state.bootDone).toBe(true));
    expect(next.state.signedIn).toBe(true);
    expect(router.signIns).toEqual([NEW]);
    expect(router.wrongInARow).toBe(0);
  });

  it("still signs in again when the keychain refuses the write, and logs no password", async () => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const flow = await signedInFlow();
    world.failKeychainWrites = true;

    await flow.state.adapter.changeAdminPassword(OLD, NEW);
    expect(router.signIns).toEqual([OLD, NEW]);
    expect(router.signedIn).toBe(true);
    expect(errors).toHaveBeenCalledTimes(1);
    expect(String(errors.mock.calls[0]?.[0])).not.toContain(NEW);
  });

  it("takes the user name the console signed in with", async () => {
    const flow = new SessionFlow(services);
    flow.start();
    await settle();
    const adapter = flow.state.adapter;
    await adapter.authenticate("root", OLD);
    await flow.onSuccess({ username: "root", password: OLD }, { adapter, host: HOST });

    await adapter.changeAdminPassword(OLD, NEW);
    expect(world.keychain.get(HOST)).toEqual({ username: "root", password: NEW });
    expect(router.signIns).toEqual([OLD, NEW]);
  });

  it("does nothing after sign-out: a change that ends later does not save a password for a signed-out console", async () => {
    const flow = await signedInFlow();
    const adapter = flow.state.adapter;
    const gate = deferred<void>();
    router.changeGate = gate.promise;
    const change = adapter.changeAdminPassword(OLD, NEW);
    flow.onLogout();
    await flow.afterSignOut();
    gate.resolve();
    await change;
    expect(world.keychain.has(HOST)).toBe(false);
    expect(router.signIns).toEqual([OLD]);
  });
});
