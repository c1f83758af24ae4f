import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { ChannelFailure, hostEventsArrive, onHostEvent, resetCommandSocket, sendCommand, type HostEvent } from "./channel";

/** A Host command socket in the page: records what the page sends, answers when the test says. */
class FakeSocket extends EventTarget {
  static last: FakeSocket | undefined;
  readonly sent: unknown[] = [];
  constructor(readonly url: string) {
    super();
    FakeSocket.last = this;
    queueMicrotask(() => this.dispatchEvent(new Event("open")));
  }
  send(text: string): void {
    const message = JSON.parse(text) as Record<string, unknown>;
    this.sent.push(message);
    if ("token" in message) this.answer({ ready: true });
  }
  answer(envelope: unknown): void {
    queueMicrotask(() => this.dispatchEvent(new MessageEvent("message", { data: JSON.stringify(envelope) })));
  }
  close(): void {
    this.dispatchEvent(new Event("close"));
  }
}

const invoked: string[] = [];

beforeEach(() => {
  resetCommandSocket();
  FakeSocket.last = undefined;
  invoked.length = 0;
  window.location.hash = "#token=0123456789abcdef0123456789abcdef";
  vi.stubGlobal("WebSocket", FakeSocket);
  vi.stubGlobal(
    "fetch",
    vi.fn((url: string) => {
      if (url === "/socket") return Promise.resolve(new Response(JSON.stringify({ port: 4711 }), { status: 200 }));
      invoked.push(url);
      return Promise.resolve(new Response(JSON.stringify({ ok: true, value: "over http" }), { status: 200 }));
    }),
  );
});

afterEach(() => {
  vi.unstubAllGlobals();
});

/** Waits until the fake socket has received `count` commands (after the token). */
async function commandsSent(count: number): Promise<Record<string, unknown>[]> {
  await vi.waitFor(() => expect((FakeSocket.last?.sent.length ?? 0) - 1).toBeGreaterThanOrEqual(count));
  return FakeSocket.last!.sent.slice(1) as Record<string, unknown>[];
}

describe("the command socket", () => {
  it("carries every command with its own id and settles each by its answer, in any order", async () => {
    const slow = sendCommand("router_call", { session: "s1", op: "getDslInfo" });
    const quick = sendCommand("store_set", { key: "k", value: "v" });
    const [first, second] = await commandsSent(2);
    expect(FakeSocket.last!.url).toBe("ws://127.0.0.1:4711/");
    expect(FakeSocket.last!.sent[0]).toEqual({ token: "0123456789abcdef0123456789abcdef" });
    expect(first).toMatchObject({ command: "router_call", args: { session: "s1", op: "getDslInfo" } });
    expect(second).toMatchObject({ command: "store_set" });

    // The storage write is answered while the router call still waits.
    FakeSocket.last!.answer({ id: second!.id, ok: true, value: null });
    await expect(quick).resolves.toBeNull();
    FakeSocket.last!.answer({ id: first!.id, ok: false, error: { name: "OperationFailedException" } });
    await expect(slow).rejects.toBeInstanceOf(ChannelFailure);
    expect(invoked).toEqual([]);
  });

  it("fails the commands still waiting when it closes, and opens again for the next one", async () => {
    const waiting = sendCommand("router_call", {});
    await commandsSent(1);
    const closed = FakeSocket.last!;
    closed.close();
    await expect(waiting).rejects.toBeInstanceOf(ChannelFailure);

    const next = sendCommand("ping");
    const reopened = await vi.waitFor(() => {
      const socket = FakeSocket.last!;
      expect(socket).not.toBe(closed);
      expect(socket.sent).toHaveLength(2);
      return socket;
    });
    reopened.answer({ id: (reopened.sent[1] as { id: number }).id, ok: true, value: "pong" });
    await expect(next).resolves.toBe("pong");
  });

  it("gives up an aborted command at once", async () => {
    const abort = new AbortController();
    const pending = sendCommand("system_ping", { host: "127.0.0.1" }, { signal: abort.signal });
    await commandsSent(1);
    abort.abort();
    await expect(pending).rejects.toMatchObject({ name: "AbortError" });
  });

  it("leaves the page on HTTP where the Host has no socket", async () => {
    vi.stubGlobal(
      "fetch",
      vi.fn((url: string) => {
        invoked.push(url);
        const body = url === "/socket" ? { port: null } : { ok: true, value: "over http" };
        return Promise.resolve(new Response(JSON.stringify(body), { status: 200 }));
      }),
    );
    await expect(sendCommand("ping")).resolves.toBe("over http");
    expect(invoked).toEqual(["/socket", "/invoke/ping"]);
  });

  it("hands the Host's own messages to the listeners without disturbing the commands waiting", async () => {
    const heard: HostEvent[] = [];
    onHostEvent((event) => heard.push(event));
    const waiting = sendCommand("store_get", { key: "brivane:audit-log" });
    const [command] = await commandsSent(1);
    const socket = FakeSocket.last!;
    socket.answer({ event: "store_changed", key: "brivane:audit-log" });
    socket.answer({ event: "store_changed", key: 5 });
    socket.answer({ id: command!.id, ok: true, value: "[]" });
    await expect(waiting).resolves.toBe("[]");
    expect(heard).toEqual([{ event: "store_changed", key: "brivane:audit-log" }, { event: "store_changed" }]);
    expect(hostEventsArrive()).toBe(true);
  });

  it("a listening page opens a lost socket again by itself and says so, as notices were missed", async () => {
    const heard: HostEvent[] = [];
    onHostEvent((event) => heard.push(event));
    const first = await vi.waitFor(() => {
      expect(FakeSocket.last?.sent).toHaveLength(1);
      return FakeSocket.last!;
    });
    await vi.waitFor(() => expect(hostEventsArrive()).toBe(true));
    first.close();
    expect(hostEventsArrive()).toBe(false);
    await vi.waitFor(() => expect(heard).toEqual([{ event: "channel_reopened" }]), { timeout: 3000 });
    expect(FakeSocket.last).not.toBe(first);
    expect(hostEventsArrive()).toBe(true);
  });
});
