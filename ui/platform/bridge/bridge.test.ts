import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { BridgeError, rethrowAsBridgeError, toBridgeError } from "./bridgeError";
import { hostProbe, systemPing, systemTraceroute } from "./commands";
import { invoke } from "./invoke";
import { createDesktopPlatform, createStubPlatform } from "./platform";

interface SentCommand {
  command: string;
  args: Record<string, unknown>;
}

/** Replaces the channel's transport: each command answers with `answer(command, args)`'s envelope. */
function fakeHost(answer: (sent: SentCommand) => { ok: boolean; value?: unknown; error?: unknown }): SentCommand[] {
  const sent: SentCommand[] = [];
  vi.stubGlobal(
    "fetch",
    vi.fn((url: string, init: RequestInit) => {
      const command = decodeURIComponent(url.replace("/invoke/", ""));
      const call = { command, args: JSON.parse(String(init.body)) as Record<string, unknown> };
      sent.push(call);
      return Promise.resolve(new Response(JSON.stringify(answer(call)), { status: 200 }));
    }),
  );
  return sent;
}

afterEach(() => {
  vi.unstubAllGlobals();
});

describe("rethrowAsBridgeError", () => {
  it.each([
    ["a Timeout keeps its milliseconds as text", { kind: "Timeout", message: 10000 }, "Timeout", "10000"],
    ["a record without message uses the kind", { kind: "Keychain" }, "Keychain", "Keychain"],
    ["a null message uses the kind", { kind: "Network", message: null }, "Network", "Network"],
    ["a text message is kept", { kind: "Probe", message: "resolve: no such host" }, "Probe", "resolve: no such host"],
    ["plain text is Internal", "system_ping: empty host", "Internal", "system_ping: empty host"],
    ["a transport error is Internal with its text", new TypeError("Failed to fetch"), "Internal", "TypeError: Failed to fetch"],
  ])("%s", (_name, rejection, kind, message) => {
    let caught: unknown;
    try {
      rethrowAsBridgeError(rejection);
    } catch (e) {
      caught = e;
    }
    expect(caught).toBeInstanceOf(BridgeError);
    expect(caught).toMatchObject({ name: "BridgeError", kind, message });
  });

  it("passes a BridgeError through unchanged", () => {
    const original = new BridgeError("Tls", "certificate expired");
    expect(toBridgeError(original)).toBe(original);
  });
});

describe("invoke", () => {
  it("resolves with the value and rejects with the Host's raw error value", async () => {
    const sent = fakeHost(({ command }) =>
      command === "ping" ? { ok: true, value: "pong" } : { ok: false, error: { kind: "Timeout", message: 10000 } },
    );
    await expect(invoke("ping")).resolves.toBe("pong");
    await expect(invoke("router_view_eval", { viewId: "v" })).rejects.toEqual({ kind: "Timeout", message: 10000 });
    expect(sent[1]).toEqual({ command: "router_view_eval", args: { viewId: "v" } });
  });

  it("turns a refusal that is not an envelope into a failure naming the status", async () => {
    vi.stubGlobal("fetch", vi.fn(() => Promise.resolve(new Response("forbidden host", { status: 403 }))));
    await expect(invoke("ping")).rejects.toMatch(/HTTP 403: forbidden host/);
  });
});

describe("command wrappers", () => {
  it("reject only with BridgeError, also for plain-text system failures", async () => {
    fakeHost(() => ({ ok: false, error: "system_ping: empty host" }));
    await expect(systemPing(" ")).rejects.toMatchObject({ name: "BridgeError", kind: "Internal", message: "system_ping: empty host" });
  });

  it("send the documented defaults", async () => {
    const sent = fakeHost(({ command }) => ({ ok: true, value: command === "host_probe" ? { reachable: true } : "" }));
    await hostProbe("192.168.1.1");
    await systemPing("192.168.1.1");
    await systemTraceroute("192.168.1.1");
    expect(sent).toEqual([
      { command: "host_probe", args: { host: "192.168.1.1", port: 80, timeoutMs: 2000 } },
      { command: "system_ping", args: { host: "192.168.1.1", count: 4 } },
      { command: "system_traceroute", args: { host: "192.168.1.1", maxHops: 30 } },
    ]);
  });
});

describe("desktop platform", () => {
  it("probes with port 80 and 2000 ms unless told otherwise", async () => {
    const sent = fakeHost(() => ({ ok: true, value: { reachable: false, latencyMs: 3, host: "h", port: 80 } }));
    const platform = createDesktopPlatform();
    await platform.probe.hostProbe("192.168.1.1");
    await platform.probe.hostProbe("192.168.1.1", 443, 1500);
    expect(sent.map((s) => s.args)).toEqual([
      { host: "192.168.1.1", port: 80, timeoutMs: 2000 },
      { host: "192.168.1.1", port: 443, timeoutMs: 1500 },
    ]);
  });

  it("answers the link type without contacting the Host", async () => {
    const sent = fakeHost(() => ({ ok: true, value: null }));
    await expect(createDesktopPlatform().probe.getLinkType()).resolves.toBe("unknown");
    expect(sent).toEqual([]);
  });

  it("maps http, keychain and openUrl onto their commands", async () => {
    const sent = fakeHost(({ command }) => ({ ok: true, value: command === "keychain_delete" ? true : null }));
    const platform = createDesktopPlatform();
    await platform.http.fetch({ method: "GET", url: "http://127.0.0.1:9/" });
    await platform.store.set("svc", "acct", "secret");
    await expect(platform.store.delete("svc", "acct")).resolves.toBe(true);
    await platform.openUrl("https://example.invalid/help");
    expect(sent).toEqual([
      { command: "http_request", args: { req: { method: "GET", url: "http://127.0.0.1:9/" } } },
      { command: "keychain_set", args: { service: "svc", account: "acct", secret: "secret" } },
      { command: "keychain_delete", args: { service: "svc", account: "acct" } },
      { command: "plugin:shell|open", args: { path: "https://example.invalid/help" } },
    ]);
  });
});

describe("stub platforms and the registry", () => {
  beforeEach(() => {
    vi.resetModules();
  });

  it("fail every operation with an ordinary error naming the platform and the operation", () => {
    const stub = createStubPlatform("web");
    const operations: [string, () => unknown][] = [
      ["http.fetch", () => stub.http.fetch({ method: "GET", url: "http://127.0.0.1/" })],
      ["store.set", () => stub.store.set("s", "a", "x")],
      ["store.get", () => stub.store.get("s", "a")],
      ["store.delete", () => stub.store.delete("s", "a")],
      ["probe.hostProbe", () => stub.probe.hostProbe("h")],
      ["probe.getDefaultGateway", () => stub.probe.getDefaultGateway()],
      ["probe.getLinkType", () => stub.probe.getLinkType()],
    ];
    for (const [name, run] of operations) {
      let caught: unknown;
      try {
        run();
      } catch (e) {
        caught = e;
      }
      expect(caught).toBeInstanceOf(Error);
      expect(caught).not.toBeInstanceOf(BridgeError);
      expect((caught as Error).message).toBe(`Platform "web" doesn't implement ${name} yet — native bridge not wired in this build.`);
    }
  });

  it("opens links of a stub platform in a new browser window", async () => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    await createStubPlatform("mobile-shell").openUrl("https://example.invalid/");
    expect(open).toHaveBeenCalledWith("https://example.invalid/", "_blank");
  });

  it("answers a stub for the detected kind until a platform is set, then the one that was set", async () => {
    const fresh = await import("./platform");
    expect(fresh.getPlatform().name).toBe("web");
    const desktop = fresh.createDesktopPlatform();
    fresh.setPlatform(desktop);
    expect(fresh.getPlatform()).toBe(desktop);
  });

  it.each([
    ["a page without the Host's token is a plain browser", {}, "web"],
    ["a page holding the Host's token is the desktop Host", { token: "0a1b" }, "desktop-host"],
    ["a mobile shell reporting its platform", { mobile: "android" }, "mobile-shell"],
    ["a mobile shell that reports web", { mobile: "web" }, "web"],
  ])("detects %s", async (_name, page: { token?: string; mobile?: string }, kind) => {
    window.sessionStorage.clear();
    if (page.token) window.sessionStorage.setItem("quorvel:channel-token", page.token);
    if (page.mobile) vi.stubGlobal("Capacitor", { getPlatform: () => page.mobile });
    const fresh = await import("./platform");
    expect(fresh.detectPlatformKind()).toBe(kind);
    window.sessionStorage.clear();
  });
});
