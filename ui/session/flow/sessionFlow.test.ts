import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { resetStorage, storage } from "../../platform/storage";
import { SessionFlow } from "./sessionFlow";
import { identityNotice } from "../reconnect/identityNotice";
import { FakeAdapter, HOME_IDENTITY, ROWS, fakeWorld, recordedIdentity, settle, type FakeWorld } from "./testing";

const H188A = ROWS[0]!;
const HG8145 = ROWS[1]!;
const OPENWRT = ROWS[2]!;

let world: FakeWorld;

function startFlow(): SessionFlow<FakeAdapter> {
  const flow = new SessionFlow(world.services);
  flow.start();
  return flow;
}

beforeEach(() => {
  world = fakeWorld();
});

afterEach(() => {
  resetStorage();
  vi.restoreAllMocks();
});

describe("start-up", () => {
  it("first start: searches, takes the address found, detects its model and ends on the sign-in screen", async () => {
    resetStorage({ "brivane:onboarded": "1" });
    const flow = startFlow();
    expect(flow.state).toMatchObject({ host: "192.168.1.1", scanning: true, onboarded: true });
    await settle();
    // No remembered address: the silent reconnect has nothing to do.
    expect(flow.state.bootDone).toBe(true);

    world.scan.resolve("192.168.8.1");
    await settle();
    expect(flow.state).toMatchObject({ host: "192.168.8.1", scanning: false, detectStatus: "detecting" });
    expect([...world.detections.keys()]).toEqual(["192.168.1.1", "192.168.8.1"]);

    world.detections.get("192.168.8.1")?.resolve({ result: "matched", id: HG8145.id });
    await settle();
    expect(flow.state).toMatchObject({ modelChoice: HG8145, detectStatus: "detected", signedIn: false });
    expect(flow.state.adapter.adapterId).toBe(HG8145.id);
  });

  it("ends the search even when it fails, keeping the default address", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const flow = startFlow();
    world.scan.reject(new Error("no probe command"));
    await settle();
    expect(flow.state).toMatchObject({ scanning: false, host: "192.168.1.1" });
  });

  it("takes the stored model choice for the address without fetching its page", async () => {
    resetStorage({ "brivane:last-host": "192.168.1.1", "brivane:adapter-pick": JSON.stringify({ "192.168.1.1": OPENWRT.id }) });
    const flow = startFlow();
    await settle();
    expect(flow.state).toMatchObject({ scanning: false, modelChoice: OPENWRT, detectStatus: "detected" });
    expect(flow.state.adapter.adapterId).toBe(OPENWRT.id);
    expect(FakeAdapter.created).toHaveLength(1);
    expect(world.detections.size).toBe(0);
  });

  it("ignores a stored choice naming a model the registry no longer has", async () => {
    resetStorage({ "brivane:last-host": "192.168.1.1", "brivane:adapter-pick": JSON.stringify({ "192.168.1.1": "gone-model" }) });
    const flow = startFlow();
    await settle();
    expect(flow.state).toMatchObject({ modelChoice: null, detectStatus: "detected" });
    expect(flow.state.adapter.adapterId).toBe(H188A.id);
  });
});

describe("silent reconnect", () => {
  beforeEach(() => {
    resetStorage({
      "brivane:last-host": "192.168.1.1",
      "brivane:adapter-pick": JSON.stringify({ "192.168.1.1": H188A.id }),
      ...recordedIdentity("192.168.1.1"),
    });
    world.keychain.set("192.168.1.1", { username: "root", password: "pw" });
  });

  it("signs in with the saved credentials when the computer is on the router's network", async () => {
    world.gateway.value = "192.168.1.1";
    const flow = startFlow();
    await settle();
    const adapter = flow.state.adapter;
    expect(adapter.signIns.map(({ gatewayIp, username, password }) => [gatewayIp, username, password])).toEqual([["192.168.1.1", "root", "pw"]]);
    expect(flow.state.bootDone).toBe(false);
    world.clock.now = 2_000_000;
    adapter.accept();
    await settle();
    expect(flow.state).toMatchObject({ signedIn: true, bootDone: true, host: "192.168.1.1", lastActivity: 2_000_000 });
    expect(storage.getItem("brivane:last-username")).toBe("root");
  });

  it.each([
    ["the default gateway is another address", () => (world.gateway.value = "10.0.0.138")],
    ["no credentials are saved", () => world.keychain.clear()],
  ])("does not sign in when %s", async (_name, arrange) => {
    arrange();
    const flow = startFlow();
    await settle();
    expect(flow.state.adapter.signIns).toEqual([]);
    expect(flow.state).toMatchObject({ bootDone: true, signedIn: false });
  });

  it("goes on when the gateway cannot be read, and swallows a refused sign-in", async () => {
    world.gateway.value = new Error("route tool missing");
    const flow = startFlow();
    await settle();
    flow.state.adapter.refuse(Object.assign(new Error("nope"), { name: "InvalidCredentialsException" }));
    await settle();
    expect(flow.state).toMatchObject({ bootDone: true, signedIn: false });
  });

  it("is cancelled by an adapter change: the older attempt's answer is ignored and the new adapter signs in", async () => {
    resetStorage({ "brivane:last-host": "192.168.1.1", ...recordedIdentity("192.168.1.1") });
    const flow = startFlow();
    await settle();
    const first = flow.state.adapter;
    expect(first.adapterId).toBe(H188A.id);
    expect(first.signIns).toHaveLength(1);

    // Detection finds another model while the default adapter's sign-in is on its way.
    world.detections.get("192.168.1.1")?.resolve({ result: "matched", id: HG8145.id });
    await settle();
    const second = flow.state.adapter;
    expect(second).not.toBe(first);
    expect(second.signIns).toHaveLength(1);

    first.accept();
    await settle();
    expect(flow.state).toMatchObject({ signedIn: false, bootDone: false });

    second.accept();
    await settle();
    expect(flow.state).toMatchObject({ signedIn: true, bootDone: true });
    expect(flow.state.adapter).toBe(second);
    expect([first.discarded, second.discarded]).toEqual([true, false]);
  });

  it("a cancelled attempt that fails does not end the start-up wait either", async () => {
    resetStorage({ "brivane:last-host": "192.168.1.1", ...recordedIdentity("192.168.1.1") });
    const flow = startFlow();
    await settle();
    const first = flow.state.adapter;
    world.detections.get("192.168.1.1")?.resolve({ result: "matched", id: OPENWRT.id });
    await settle();
    first.refuse(new Error("refused"));
    await settle();
    expect(flow.state.bootDone).toBe(false);
    flow.state.adapter.refuse(new Error("refused too"));
    await settle();
    expect(flow.state).toMatchObject({ bootDone: true, signedIn: false });
  });
});

describe("the router's identity", () => {
  const STRANGER = { mac: "02:5a:00:00:00:66", certificate: "cd".repeat(32) };

  beforeEach(() => {
    world.keychain.set("192.168.1.1", { username: "root", password: "pw" });
    world.gateway.value = "192.168.1.1";
  });

  it.each([
    ["another box answers at the address", { ...STRANGER }, "different"],
    ["the same hardware address presents another certificate", { ...HOME_IDENTITY, certificate: STRANGER.certificate }, "different"],
    ["the router's hardware address cannot be read", { ...HOME_IDENTITY, mac: null }, "unconfirmed"],
  ])("keeps the password back when %s, and says why on the sign-in screen", async (_name, seen, reason) => {
    resetStorage({ "brivane:last-host": "192.168.1.1", ...recordedIdentity("192.168.1.1") });
    world.identities.set("192.168.1.1", seen);
    const flow = startFlow();
    await settle();
    expect(flow.state.adapter.signIns).toEqual([]);
    expect(flow.state).toMatchObject({ bootDone: true, signedIn: false });
    expect(identityNotice()).toEqual({ host: "192.168.1.1", reason });
    // A replaced adapter tries again, and keeps it back again.
    world.detections.get("192.168.1.1")?.resolve({ result: "matched", id: OPENWRT.id });
    await settle();
    expect(flow.state.adapter.adapterId).toBe(OPENWRT.id);
    expect(flow.state.adapter.signIns).toEqual([]);
  });

  it("a router remembered before identities were kept is asked for once, then recognised", async () => {
    resetStorage({ "brivane:last-host": "192.168.1.1" });
    const flow = startFlow();
    await settle();
    const adapter = flow.state.adapter;
    expect(adapter.signIns).toEqual([]);
    expect(identityNotice()).toEqual({ host: "192.168.1.1", reason: "unconfirmed" });

    // The user signs in from the screen: the box that accepted the password is recorded.
    await flow.onSuccess({ username: "root", password: "pw" }, { adapter, host: "192.168.1.1" });
    expect(identityNotice()).toBeNull();
    expect(JSON.parse(storage.getItem("brivane:router-identity:192.168.1.1") ?? "")).toEqual(HOME_IDENTITY);

    // The next start sends the password back to it.
    const next = startFlow();
    await settle();
    expect(next.state.adapter.signIns.map((s) => s.password)).toEqual(["pw"]);
  });

  it("records the identity of the address signed in to, not of the remembered one", async () => {
    resetStorage({ "brivane:last-host": "192.168.1.1" });
    world.identities.set("192.168.8.1", STRANGER);
    const flow = startFlow();
    await settle();
    flow.onHostChange("192.168.8.1");
    await flow.onSuccess({ username: "admin", password: "x" }, { adapter: flow.state.adapter, host: "192.168.8.1" });
    expect(JSON.parse(storage.getItem("brivane:router-identity:192.168.8.1") ?? "")).toEqual(STRANGER);
    expect(storage.getItem("brivane:router-identity:192.168.1.1")).toBeNull();
  });

  it("asks nothing of the network before it knows there is a password to protect", async () => {
    resetStorage({ "brivane:last-host": "192.168.1.1" });
    world.keychain.clear();
    startFlow();
    await settle();
    expect(world.identityReads).toEqual([]);
    expect(identityNotice()).toBeNull();
  });

  it("a loopback router (the demo's) reconnects by its address alone, whatever the computer's gateway", async () => {
    resetStorage({ "brivane:last-host": "127.0.0.2" });
    world.keychain.set("127.0.0.2", { username: "admin", password: "demo" });
    const flow = startFlow();
    await settle();
    expect(flow.state.adapter.signIns.map((s) => [s.gatewayIp, s.password])).toEqual([["127.0.0.2", "demo"]]);
    flow.state.adapter.accept();
    await settle();
    expect(flow.state.signedIn).toBe(true);
    expect(world.identityReads).toEqual([]);
  });
});

describe("model choice", () => {
  beforeEach(() => resetStorage({ "brivane:last-host": "192.168.1.1" }));

  it.each([
    ["unreachable", { result: "unreachable", error: "timeout" } as const, "unreachable"],
    ["no-match", { result: "no-match", text: "<html></html>" } as const, "unknown"],
    ["a match of an unknown row", { result: "matched", id: "future-model" } as const, "unknown"],
  ])("keeps the adapter and the choice on %s", async (_name, answer, status) => {
    const flow = startFlow();
    await settle();
    const adapter = flow.state.adapter;
    world.detections.get("192.168.1.1")?.resolve(answer);
    await settle();
    expect(flow.state).toMatchObject({ detectStatus: status, modelChoice: null });
    expect(flow.state.adapter).toBe(adapter);
  });

  it("drops the answer for an address that is no longer current", async () => {
    const flow = startFlow();
    await settle();
    flow.onHostChange("192.168.0.1");
    world.detections.get("192.168.1.1")?.resolve({ result: "matched", id: OPENWRT.id });
    await settle();
    expect(flow.state).toMatchObject({ host: "192.168.0.1", detectStatus: "detecting", modelChoice: null });
    world.detections.get("192.168.0.1")?.resolve({ result: "no-match", text: "" });
    await settle();
    expect(flow.state.detectStatus).toBe("unknown");
  });

  it("fetches nothing for an address still being typed, and detects host names", async () => {
    const flow = startFlow();
    await settle();
    for (const typed of ["1", "19", "192.168", "192.168.1", "192.168.1."]) flow.onHostChange(typed);
    expect(flow.state.detectStatus).toBe("idle");
    // The first address's answer is dropped: the address changed.
    world.detections.get("192.168.1.1")?.resolve({ result: "matched", id: OPENWRT.id });
    await settle();
    expect(flow.state.adapter.adapterId).toBe(H188A.id);
    flow.onHostChange("router.lan");
    expect([...world.detections.keys()]).toEqual(["192.168.1.1", "router.lan"]);
    expect(flow.state.detectStatus).toBe("detecting");
  });

  it("replaces the adapter when the address changes to one with a stored choice", async () => {
    storage.setItem("brivane:adapter-pick", JSON.stringify({ "10.0.0.1": HG8145.id }));
    const flow = startFlow();
    await settle();
    flow.onHostChange("10.0.0.1");
    expect(flow.state).toMatchObject({ modelChoice: HG8145, detectStatus: "detected" });
    expect(flow.state.adapter.adapterId).toBe(HG8145.id);
    expect(world.detections.has("10.0.0.1")).toBe(false);
  });

  it("a manual choice replaces the adapter, is stored for the address and wins over a running detection", async () => {
    const flow = startFlow();
    await settle();
    flow.onAdapterChange("no-such-model");
    expect(flow.state.adapter.adapterId).toBe(H188A.id);

    flow.onAdapterChange(OPENWRT.id);
    expect(flow.state).toMatchObject({ modelChoice: OPENWRT, detectStatus: "detected" });
    expect(flow.state.adapter.adapterId).toBe(OPENWRT.id);
    expect(JSON.parse(storage.getItem("brivane:adapter-pick") ?? "{}")).toEqual({ "192.168.1.1": OPENWRT.id });

    world.detections.get("192.168.1.1")?.resolve({ result: "matched", id: HG8145.id });
    await settle();
    expect(flow.state.adapter.adapterId).toBe(OPENWRT.id);
  });
});

describe("signing in from the screen", () => {
  async function signedInFlow() {
    resetStorage({ "brivane:last-host": "192.168.1.1", "brivane:section": "wifi" });
    const flow = startFlow();
    await settle();
    world.detections.get("192.168.1.1")?.resolve({ result: "matched", id: HG8145.id });
    await settle();
    const adapter = flow.state.adapter;
    return { flow, adapter };
  }

  it("stores the credentials, address, user name and model choice in that order, then shows the shell", async () => {
    const { flow, adapter } = await signedInFlow();
    const writes: string[] = [];
    const setItem = vi.spyOn(storage, "setItem").mockImplementation(function (this: unknown, key: string) {
      writes.push(`${key}`);
    });
    const save = world.services.credentials.save;
    world.services.credentials.save = async (host, credentials) => {
      writes.push(`keychain ${host}`);
      await save(host, credentials);
    };
    world.clock.now = 5_000_000;
    await flow.onSuccess({ username: "admin", password: "s3cret" }, { adapter, host: "192.168.1.1" });
    setItem.mockRestore();
    // The router's identity is recorded last, once the shell shows.
    expect(writes).toEqual([
      "keychain 192.168.1.1",
      "brivane:last-host",
      "brivane:last-username",
      "brivane:adapter-pick",
      "brivane:router-identity:192.168.1.1",
    ]);
    expect(world.keychain.get("192.168.1.1")).toEqual({ username: "admin", password: "s3cret" });
    expect(flow.state).toMatchObject({ signedIn: true, lastActivity: 5_000_000 });
    expect(flow.state.adapter).toBe(adapter);
  });

  it("skips the rest of the storage at a keychain failure and shows the shell anyway", async () => {
    const { flow, adapter } = await signedInFlow();
    storage.removeItem("brivane:last-host");
    world.failKeychainWrites = true;
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    await flow.onSuccess({ username: "admin", password: "x" }, { adapter, host: "192.168.1.1" });
    expect(storage.getItem("brivane:last-host")).toBeNull();
    expect(storage.getItem("brivane:last-username")).toBeNull();
    expect(flow.state.signedIn).toBe(true);
  });

  it("sign-out logs out, forgets the credentials, user name and section, and keeps address, choice and adapter", async () => {
    const { flow, adapter } = await signedInFlow();
    await flow.onSuccess({ username: "admin", password: "x" }, { adapter, host: "192.168.1.1" });
    adapter.logout.mockRejectedValueOnce(new Error("router gone"));
    flow.onLogout();
    await flow.afterSignOut();
    expect(adapter.logout).toHaveBeenCalledTimes(1);
    expect(world.keychain.has("192.168.1.1")).toBe(false);
    expect(storage.getItem("brivane:last-username")).toBeNull();
    expect(storage.getItem("brivane:section")).toBeNull();
    expect(storage.getItem("brivane:last-host")).toBe("192.168.1.1");
    expect(JSON.parse(storage.getItem("brivane:adapter-pick") ?? "{}")).toEqual({ "192.168.1.1": HG8145.id });
    expect(flow.state).toMatchObject({ signedIn: false, host: "192.168.1.1" });
    expect(flow.state.adapter).toBe(adapter);
  });

  it("keeps the adapter that signed in when detection replaced it while the sign-in was on its way", async () => {
    resetStorage({ "brivane:last-host": "192.168.1.1" });
    const flow = startFlow();
    await settle();
    const signingIn = flow.state.adapter;
    world.detections.get("192.168.1.1")?.resolve({ result: "matched", id: OPENWRT.id });
    await settle();
    const replacement = flow.state.adapter;
    expect(replacement).not.toBe(signingIn);
    await flow.onSuccess({ username: "admin", password: "x" }, { adapter: signingIn, host: "192.168.1.1" });
    expect(flow.state.adapter).toBe(signingIn);
    expect(replacement.discarded).toBe(true);
    // The model remembered for the address is the one that signed in.
    expect(JSON.parse(storage.getItem("brivane:adapter-pick") ?? "{}")).toEqual({ "192.168.1.1": H188A.id });
    expect(flow.state.modelChoice).toEqual(H188A);
  });

  it("a new sign-in after sign-out holds the new user", async () => {
    const { flow, adapter } = await signedInFlow();
    await flow.onSuccess({ username: "admin", password: "x" }, { adapter, host: "192.168.1.1" });
    flow.onLogout();
    await flow.afterSignOut();
    await flow.onSuccess({ username: "support", password: "y" }, { adapter, host: "192.168.1.1" });
    expect(storage.getItem("brivane:last-username")).toBe("support");
    expect(world.keychain.get("192.168.1.1")).toEqual({ username: "support", password: "y" });
  });

  it("never swaps the signed-in adapter for a detection that answers late; looks again at sign-out", async () => {
    resetStorage({ "brivane:last-host": "192.168.1.1", ...recordedIdentity("192.168.1.1") });
    world.keychain.set("192.168.1.1", { username: "root", password: "pw" });
    const flow = startFlow();
    await settle();
    const adapter = flow.state.adapter;
    adapter.accept();
    await settle();
    expect(flow.state.signedIn).toBe(true);

    world.detections.get("192.168.1.1")?.resolve({ result: "matched", id: OPENWRT.id });
    await settle();
    expect(flow.state.adapter).toBe(adapter);
    expect(FakeAdapter.created).toHaveLength(1);

    flow.onLogout();
    expect(world.detections.size).toBe(1);
    await settle();
    world.detections.get("192.168.1.1")?.resolve({ result: "matched", id: OPENWRT.id });
    await settle();
    expect(flow.state.adapter.adapterId).toBe(OPENWRT.id);
    // The credentials are gone, so the reconnect that follows the replacement stays on the sign-in screen.
    await flow.afterSignOut();
    await settle();
    expect(flow.state.adapter.signIns).toEqual([]);
    expect(flow.state.signedIn).toBe(false);
  });
});
