import { afterEach, describe, expect, it, vi } from "vitest";

import { BridgeError } from "../bridge/bridgeError";
import {
  AdapterException,
  AdapterNotImplementedException,
  AuthenticationFailedException,
  CapabilityNotSupportedException,
  FingerprintMismatchException,
  InvalidCredentialsException,
  NotAuthenticatedException,
  NotOnLocalNetworkException,
  OperationFailedException,
  RouterUnreachableException,
  routerError,
} from "./errors";
import { normalizeGatewayIp, RouterAdapter } from "./routerAdapter";

interface SentCommand {
  command: string;
  args: Record<string, unknown>;
}

type Envelope = { ok: boolean; value?: unknown; error?: unknown };

/** Stands in for the Host: each command answers `answer(sent)`'s envelope, or never (a pending call). */
function fakeHost(answer: (sent: SentCommand) => Envelope | Promise<Envelope>): SentCommand[] {
  const sent: SentCommand[] = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit) => {
      const call = {
        command: decodeURIComponent(url.replace("/invoke/", "")),
        args: JSON.parse(String(init.body)) as Record<string, unknown>,
      };
      sent.push(call);
      return new Response(JSON.stringify(await answer(call)), { status: 200 });
    }),
  );
  return sent;
}

async function openedAdapter(answer: (sent: SentCommand) => Envelope | Promise<Envelope>) {
  const sent = fakeHost((call) => (call.command === "router_open" ? { ok: true, value: "s-1" } : answer(call)));
  const adapter = await RouterAdapter.open("zte-h188a-v6", "HTTPS://192.168.1.1//");
  return { adapter, sent };
}

async function rejectionOf(promise: Promise<unknown>): Promise<unknown> {
  try {
    await promise;
  } catch (e) {
    return e;
  }
  throw new Error("the call did not fail");
}

afterEach(() => {
  vi.unstubAllGlobals();
});

describe("routerError", () => {
  it.each([
    [NotOnLocalNetworkException, { name: "NotOnLocalNetworkException", message: "no private address" }],
    [FingerprintMismatchException, { name: "FingerprintMismatchException", message: "server: x, title: y" }],
    [RouterUnreachableException, { name: "RouterUnreachableException", message: "Router unreachable" }],
    [AuthenticationFailedException, { name: "AuthenticationFailedException", message: "token fetch failed" }],
    [NotAuthenticatedException, { name: "NotAuthenticatedException", message: "Not authenticated" }],
    [OperationFailedException, { name: "OperationFailedException", message: "SSID must be 1-32 chars (got 40)" }],
  ])("rebuilds %o from its record", (cls, record) => {
    const error = routerError(record);
    expect(error).toBeInstanceOf(cls);
    expect(error).toBeInstanceOf(AdapterException);
    expect(error).toBeInstanceOf(Error);
    expect(error.name).toBe(record.name);
    expect(error.message).toBe(record.message);
  });

  it("keeps the locking time without adding the notice twice", () => {
    const error = routerError({
      name: "InvalidCredentialsException",
      message: "Invalid router credentials (router locked for 60s)",
      lockingTime: 60,
    });
    expect(error).toBeInstanceOf(InvalidCredentialsException);
    expect(error).toMatchObject({ lockingTime: 60, message: "Invalid router credentials (router locked for 60s)" });
    const plain = routerError({ name: "InvalidCredentialsException", message: "Invalid router credentials" });
    expect((plain as InvalidCredentialsException).lockingTime).toBeUndefined();
  });

  it("gives the scaffold's error its identity fields and the capability error its capability", () => {
    const scaffold = routerError({
      name: "AdapterNotImplementedException",
      message: 'Adapter scaffold "zte-h168n" recognized your ZTE H168N but does not yet implement the protocol.',
      adapterId: "zte-h168n",
      vendor: "ZTE",
      model: "H168N",
    });
    expect(scaffold).toBeInstanceOf(AdapterNotImplementedException);
    expect(scaffold).toMatchObject({ adapterId: "zte-h168n", vendor: "ZTE", model: "H168N" });

    const capability = routerError({
      name: "CapabilityNotSupportedException",
      message: "Capability not supported on this router: getDslInfo",
    });
    expect(capability).toBeInstanceOf(CapabilityNotSupportedException);
    expect(capability).toMatchObject({ capability: "getDslInfo", message: "Capability not supported on this router: getDslInfo" });
  });

  it("names other errors as the record does, outside the family", () => {
    const error = routerError({ name: "AbortError", message: "Aborted" });
    expect(error.name).toBe("AbortError");
    expect(error.message).toBe("Aborted");
    expect(error).not.toBeInstanceOf(AdapterException);
  });

  it("turns Host records and unreachable Host into BridgeError, and engine refusals into plain errors", () => {
    expect(routerError({ kind: "Network", message: "connection refused" })).toMatchObject({
      name: "BridgeError",
      kind: "Network",
      message: "connection refused",
    });
    expect(routerError(new TypeError("Failed to fetch"))).toBeInstanceOf(BridgeError);
    const refusal = routerError('router_call: unknown session "x" (never opened, or closed)');
    expect(refusal.name).toBe("Error");
    expect(refusal.message).toBe('router_call: unknown session "x" (never opened, or closed)');
  });

  it("builds the contract's default messages", () => {
    expect(new InvalidCredentialsException(undefined, 60).message).toBe(
      "Invalid router credentials (router locked for 60s)",
    );
    expect(new InvalidCredentialsException(undefined, 0).message).toBe("Invalid router credentials");
    expect(new NotAuthenticatedException().message).toBe("Not authenticated \u2014 call authenticate() first");
    expect(new AdapterNotImplementedException({ adapterId: "a", vendor: "V", model: "M" }).message).toBe(
      'Adapter scaffold "a" recognized your V M but does not yet implement the protocol. See EGYPT_ROUTERS.md for status + how to help.',
    );
  });
});

describe("RouterAdapter", () => {
  it("opens a session at the normalised address and sends operations with their arguments in order", async () => {
    const { adapter, sent } = await openedAdapter(() => ({ ok: true, value: null }));
    expect(adapter.gatewayIp).toBe("192.168.1.1");
    expect(sent[0]).toEqual({
      command: "router_open",
      args: { adapterId: "zte-h188a-v6", gatewayIp: "192.168.1.1", pageId: expect.stringMatching(/^[0-9a-f]{32}$/) },
    });

    await adapter.changeWifiPassword("secret");
    await adapter.changeWifiPassword("secret", "ghz5");
    await adapter.addDohBlockRule("AA:BB", undefined, ["x.example"]);
    await adapter.close();
    expect(sent.slice(1)).toEqual([
      { command: "router_call", args: { session: "s-1", op: "changeWifiPassword", args: ["secret"] } },
      { command: "router_call", args: { session: "s-1", op: "changeWifiPassword", args: ["secret", "ghz5"] } },
      { command: "router_call", args: { session: "s-1", op: "addDohBlockRule", args: ["AA:BB", null, ["x.example"]] } },
      { command: "router_close", args: { session: "s-1" } },
    ]);
  });

  it("closes the page's sessions when the page goes away, but not when it is only put aside", async () => {
    const requests: { command: string; args: Record<string, unknown>; keepalive: boolean }[] = [];
    vi.stubGlobal(
      "fetch",
      vi.fn(async (url: string, init: RequestInit) => {
        const command = decodeURIComponent(url.replace("/invoke/", ""));
        requests.push({ command, args: JSON.parse(String(init.body)) as Record<string, unknown>, keepalive: init.keepalive === true });
        const value = command === "router_open" ? "s-1" : 0;
        return new Response(JSON.stringify({ ok: true, value }), { status: 200 });
      }),
    );
    await RouterAdapter.open("zte-h188a-v6", "192.168.1.1");
    await RouterAdapter.open("zte-h188a-v6", "192.168.1.1");
    const pageIds = new Set(requests.map((r) => r.args.pageId));
    expect(pageIds.size).toBe(1);

    // Kept in the back-forward cache: the page may come back and use its sessions.
    window.dispatchEvent(new PageTransitionEvent("pagehide", { persisted: true }));
    expect(requests.filter((r) => r.command === "router_close_page")).toEqual([]);

    window.dispatchEvent(new PageTransitionEvent("pagehide", { persisted: false }));
    await vi.waitFor(() => expect(requests.filter((r) => r.command === "router_close_page")).toHaveLength(1));
    expect(requests.find((r) => r.command === "router_close_page")).toEqual({
      command: "router_close_page",
      args: { pageId: [...pageIds][0] },
      keepalive: true,
    });
  });

  it("sends a new address before the operations that follow it", async () => {
    const { adapter, sent } = await openedAdapter(() => ({ ok: true, value: null }));
    adapter.gatewayIp = "http://127.0.0.2/";
    expect(adapter.gatewayIp).toBe("127.0.0.2");
    await adapter.authenticate("admin", "pw");
    expect(sent.slice(1).map((s) => s.args)).toEqual([
      { session: "s-1", op: "setGatewayIp", args: ["127.0.0.2"] },
      { session: "s-1", op: "authenticate", args: ["admin", "pw"] },
    ]);
  });

  it("fails the next operation when the address could not be moved, until a new address is set", async () => {
    let refuse = true;
    const { adapter } = await openedAdapter(({ args }) =>
      args.op === "setGatewayIp" && refuse ? { ok: false, error: "router_call: unknown session" } : { ok: true, value: true },
    );
    adapter.gatewayIp = "127.0.0.2";
    await expect(adapter.isAuthenticated()).rejects.toThrow("router_call: unknown session");
    refuse = false;
    adapter.gatewayIp = "127.0.0.3";
    await expect(adapter.isAuthenticated()).resolves.toBe(true);
  });

  it("answers the engine's record", async () => {
    const record = { ssid: "Home", password: "", band: "ghz5", enabled: true, security: "wpa2" };
    const { adapter } = await openedAdapter(() => ({ ok: true, value: record }));
    await expect(adapter.getWifiInfo()).resolves.toEqual(record);
  });

  it("fails with the error class the engine names", async () => {
    const { adapter } = await openedAdapter(() => ({
      ok: false,
      error: { name: "InvalidCredentialsException", message: "Invalid router credentials" },
    }));
    const error = await rejectionOf(adapter.authenticate("admin", "wrong"));
    expect(error).toBeInstanceOf(InvalidCredentialsException);
    expect((error as Error).name).toBe("InvalidCredentialsException");
  });

  it("sends the cancellation of a ping when its signal is aborted", async () => {
    let finishPing: (envelope: Envelope) => void = () => undefined;
    const { adapter, sent } = await openedAdapter(({ command }) =>
      command === "router_call"
        ? new Promise<Envelope>((resolve) => {
            finishPing = resolve;
          })
        : { ok: true, value: null },
    );
    const controller = new AbortController();
    const ping = adapter.pingHost("127.0.0.1", controller.signal);
    await vi.waitFor(() => expect(sent.some((s) => s.command === "router_call")).toBe(true));
    controller.abort();
    await vi.waitFor(() => expect(sent.some((s) => s.command === "router_cancel")).toBe(true));
    finishPing({ ok: false, error: { name: "AbortError", message: "Aborted" } });
    const error = await rejectionOf(ping);
    expect((error as Error).name).toBe("AbortError");

    const call = sent.find((s) => s.command === "router_call");
    const cancel = sent.find((s) => s.command === "router_cancel");
    expect(call?.args).toMatchObject({ op: "pingHost", args: ["127.0.0.1"] });
    expect(typeof call?.args.callId).toBe("string");
    expect(cancel?.args).toEqual({ callId: call?.args.callId });
  });

  it("cancels before sending when the signal is already aborted", async () => {
    const { adapter, sent } = await openedAdapter(({ command }) =>
      command === "router_call" ? { ok: false, error: { name: "AbortError", message: "Aborted" } } : { ok: true, value: null },
    );
    await rejectionOf(adapter.tracerouteHost("127.0.0.1", AbortSignal.abort()));
    expect(sent.slice(1).map((s) => s.command)).toEqual(["router_cancel", "router_call"]);
    expect(sent[1]?.args.callId).toBe(sent[2]?.args.callId);
  });
});

describe("normalizeGatewayIp", () => {
  it.each([
    ["HTTPS://192.168.1.1//", "192.168.1.1"],
    ["http://router.lan/", "router.lan"],
    ["https://http://x/", "http://x"],
    ["192.168.1.1", "192.168.1.1"],
  ])("%s -> %s", (input, expected) => {
    expect(normalizeGatewayIp(input)).toBe(expected);
  });
});
