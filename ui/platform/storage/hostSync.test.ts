import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { resetCommandSocket } from "../bridge/channel";
import { hostStore, loadStorage, resetStorage, storage } from "./backing";

/** The Host's stored values, as store_entries and store_get answer them. */
const hostValues = new Map<string, string>();
const commands: string[] = [];

function answerCommand(command: string, args: Record<string, unknown>): unknown {
  commands.push(command);
  if (command === "store_entries") return Object.fromEntries(hostValues);
  if (command === "store_get") return hostValues.get(String(args.key)) ?? null;
  return null;
}

/** The Host's command socket: answers store commands, and sends notices when the test says. */
class HostSocket extends EventTarget {
  static last: HostSocket | undefined;
  constructor(readonly url: string) {
    super();
    HostSocket.last = this;
    queueMicrotask(() => this.dispatchEvent(new Event("open")));
  }
  send(text: string): void {
    const message = JSON.parse(text) as { token?: string; id?: number; command?: string; args?: Record<string, unknown> };
    if (message.token !== undefined) this.push({ ready: true });
    else this.push({ id: message.id, ok: true, value: answerCommand(message.command ?? "", message.args ?? {}) });
  }
  push(message: unknown): void {
    queueMicrotask(() => this.dispatchEvent(new MessageEvent("message", { data: JSON.stringify(message) })));
  }
  close(): void {
    this.dispatchEvent(new Event("close"));
  }
}

function serveHost({ socket }: { socket: boolean }): void {
  vi.stubGlobal("WebSocket", HostSocket);
  vi.stubGlobal(
    "fetch",
    vi.fn((url: string, init?: { body?: string }) => {
      const body =
        url === "/socket"
          ? { port: socket ? 4711 : null }
          : { ok: true, value: answerCommand(decodeURIComponent(url.replace("/invoke/", "")), JSON.parse(init?.body ?? "{}") as Record<string, unknown>) };
      return Promise.resolve(new Response(JSON.stringify(body), { status: 200 }));
    }),
  );
}

beforeEach(() => {
  resetCommandSocket();
  HostSocket.last = undefined;
  hostValues.clear();
  commands.length = 0;
  window.location.hash = "#token=0123456789abcdef0123456789abcdef";
});

afterEach(() => {
  resetStorage();
  resetCommandSocket();
  vi.unstubAllGlobals();
});

describe("keeping the copy in step with the Host", () => {
  it("reads back a key the Host announces and redraws the alias screens", async () => {
    serveHost({ socket: true });
    hostValues.set("brivane:device-aliases", '{"aa:bb":"Phone"}');
    await loadStorage(hostStore);
    const redraw = vi.fn();
    window.addEventListener("aliases:changed", redraw);

    hostValues.set("brivane:device-aliases", '{"aa:bb":"Phone","cc:dd":"TV"}');
    HostSocket.last!.push({ event: "store_changed", key: "brivane:device-aliases" });
    await vi.waitFor(() => expect(storage.getItem("brivane:device-aliases")).toBe('{"aa:bb":"Phone","cc:dd":"TV"}'));
    expect(redraw).toHaveBeenCalledTimes(1);
    window.removeEventListener("aliases:changed", redraw);

    // Notices arrive, so coming back to the page reads nothing.
    commands.length = 0;
    window.dispatchEvent(new Event("focus"));
    await Promise.resolve();
    expect(commands).toEqual([]);
  });

  it("after losing the socket reads everything again once it is back", async () => {
    serveHost({ socket: true });
    await loadStorage(hostStore);
    const lost = HostSocket.last!;
    hostValues.set("brivane:audit-log", '[{"action":"reboot","ts":1}]');
    lost.close();
    await vi.waitFor(() => expect(storage.getItem("brivane:audit-log")).toBe('[{"action":"reboot","ts":1}]'), { timeout: 3000 });
    expect(HostSocket.last).not.toBe(lost);
  });

  it("over plain HTTP reads everything again when the page is focused or shown, not while hidden", async () => {
    serveHost({ socket: false });
    hostValues.set("brivane:isp", "we");
    await loadStorage(hostStore);
    expect(storage.getItem("brivane:isp")).toBe("we");

    hostValues.set("brivane:isp", "orange");
    const visibility = vi.spyOn(document, "visibilityState", "get").mockReturnValue("hidden");
    document.dispatchEvent(new Event("visibilitychange"));
    await Promise.resolve();
    expect(storage.getItem("brivane:isp")).toBe("we");

    visibility.mockReturnValue("visible");
    document.dispatchEvent(new Event("visibilitychange"));
    await vi.waitFor(() => expect(storage.getItem("brivane:isp")).toBe("orange"));

    hostValues.delete("brivane:isp");
    window.dispatchEvent(new Event("focus"));
    await vi.waitFor(() => expect(storage.getItem("brivane:isp")).toBeNull());
  });
});
