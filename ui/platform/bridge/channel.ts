// Transport of the Host's command channel. Commands travel over the Host's command socket (one
// WebSocket, each command with an id, answers in any order), so a storage write or a cancel never
// waits behind router calls for one of the six HTTP connections a browser opens per host. Until the
// socket is open, or where it cannot be, each command is a POST /invoke/<command> on the page's
// own origin. Both carry the per-launch token that the Host hands over in the address fragment.

const TOKEN_KEY = "quorvel:channel-token";

/** The raw error value of a failed command, exactly as the Host serialised it. */
export class ChannelFailure extends Error {
  constructor(readonly error: unknown) {
    super(typeof error === "string" ? error : JSON.stringify(error));
    this.name = "ChannelFailure";
  }
}

function readToken(): string {
  if (typeof window === "undefined") return "";
  const match = /(?:^#|&)token=([0-9a-fA-F]+)/.exec(window.location.hash);
  if (match?.[1]) {
    window.sessionStorage.setItem(TOKEN_KEY, match[1]);
    // Keep the token out of the visible address and of anything that copies it.
    window.history.replaceState(null, "", window.location.pathname + window.location.search);
    return match[1];
  }
  return window.sessionStorage.getItem(TOKEN_KEY) ?? "";
}

let token: string | undefined;

export function channelToken(): string {
  token ??= readToken();
  return token;
}

/** True when the page was opened by the Host, which hands every page it serves a token. */
export function hasHostChannel(): boolean {
  return channelToken() !== "";
}

export interface SendOptions {
  signal?: AbortSignal;
  /** Lets the request finish after the page has gone (a goodbye sent while unloading). */
  keepalive?: boolean;
}

interface Envelope {
  id?: unknown;
  ok?: unknown;
  value?: unknown;
  error?: unknown;
}

function envelopeValue(envelope: Envelope, command: string): unknown {
  if (envelope.ok !== true) throw new ChannelFailure(envelope.error ?? `command ${command} failed`);
  return envelope.value ?? null;
}

/**
 * A message the Host sends on its own, without a command: `store_changed` names a stored key that
 * some page (this one included) or script changed. `channel_reopened` is raised here, not by the
 * Host: the socket was lost and is open again, so anything may have changed meanwhile.
 */
export interface HostEvent {
  event: string;
  key?: string;
}

type HostEventListener = (event: HostEvent) => void;

const hostEventListeners = new Set<HostEventListener>();

function announce(event: HostEvent): void {
  for (const listener of [...hostEventListeners]) {
    try {
      listener(event);
    } catch (e) {
      console.error("host event listener failed", e);
    }
  }
}

interface Waiting {
  command: string;
  resolve: (value: unknown) => void;
  reject: (reason: unknown) => void;
}

/** The open command socket: every command gets an id, and its answer settles that command. */
export class CommandSocket {
  private nextId = 1;
  private readonly waiting = new Map<number, Waiting>();

  constructor(
    private readonly socket: WebSocket,
    onClosed: () => void,
  ) {
    socket.addEventListener("message", (event: MessageEvent) => this.settle(String(event.data)));
    socket.addEventListener("close", () => {
      onClosed();
      for (const waiting of this.waiting.values()) {
        waiting.reject(new ChannelFailure("the command socket closed before the answer"));
      }
      this.waiting.clear();
    });
  }

  send(command: string, args: Record<string, unknown>, signal?: AbortSignal): Promise<unknown> {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      if (signal?.aborted) {
        reject(new DOMException("Aborted", "AbortError"));
        return;
      }
      // An abandoned command still runs in the Host (router_cancel stops one); its late answer is
      // dropped here.
      signal?.addEventListener("abort", () => {
        if (this.waiting.delete(id)) reject(new DOMException("Aborted", "AbortError"));
      });
      this.waiting.set(id, { command, resolve, reject });
      this.socket.send(JSON.stringify({ id, command, args }));
    });
  }

  private settle(text: string): void {
    let envelope: Envelope;
    try {
      envelope = JSON.parse(text) as Envelope;
    } catch {
      return;
    }
    if (envelope !== null && typeof envelope === "object" && !("id" in envelope)) {
      const { event, key } = envelope as { event?: unknown; key?: unknown };
      if (typeof event === "string") announce({ event, ...(typeof key === "string" ? { key } : {}) });
      return;
    }
    if (typeof envelope?.id !== "number") return;
    const waiting = this.waiting.get(envelope.id);
    if (!waiting) return;
    this.waiting.delete(envelope.id);
    try {
      waiting.resolve(envelopeValue(envelope, waiting.command));
    } catch (failure) {
      waiting.reject(failure);
    }
  }
}

/** Opens the Host's command socket and signs in with the token; null where there is none. */
export async function openCommandSocket(onClosed: () => void): Promise<CommandSocket | null> {
  if (typeof WebSocket === "undefined" || channelToken() === "") return null;
  try {
    const answer = await fetch("/socket", { headers: { "x-quorvel-token": channelToken() } });
    if (!answer.ok) return null;
    const { port } = (await answer.json()) as { port?: unknown };
    if (typeof port !== "number") return null;
    const socket = new WebSocket(`ws://127.0.0.1:${port}/`);
    await new Promise<void>((resolve, reject) => {
      socket.addEventListener("open", () => resolve(), { once: true });
      socket.addEventListener("error", () => reject(new Error("command socket")), { once: true });
    });
    const ready = new Promise<void>((resolve, reject) => {
      socket.addEventListener(
        "message",
        (event: MessageEvent) => (String(event.data).includes('"ready":true') ? resolve() : reject(new Error("refused"))),
        { once: true },
      );
      socket.addEventListener("close", () => reject(new Error("refused")), { once: true });
    });
    socket.send(JSON.stringify({ token: channelToken() }));
    await ready;
    return new CommandSocket(socket, onClosed);
  } catch {
    return null;
  }
}

let commandSocket: Promise<CommandSocket | null> | undefined;
let socketOpen = false;
let reopenTimer: ReturnType<typeof setTimeout> | undefined;
/** How long a page that listens waits before it opens a lost socket again. */
const REOPEN_DELAY_MS = 1000;

function currentSocket(): Promise<CommandSocket | null> {
  // A closed socket is opened again for the next command; one that cannot open leaves HTTP.
  if (commandSocket === undefined) {
    const opening = openCommandSocket(() => {
      commandSocket = undefined;
      socketOpen = false;
      // A page that listens would miss every notice until its next command: open it again soon,
      // and tell the listeners to catch up on what they missed.
      if (hostEventListeners.size > 0 && reopenTimer === undefined) {
        reopenTimer = setTimeout(() => {
          reopenTimer = undefined;
          void currentSocket().then((socket) => {
            if (socket) announce({ event: "channel_reopened" });
          });
        }, REOPEN_DELAY_MS);
      }
    });
    commandSocket = opening;
    void opening.then((socket) => {
      if (commandSocket === opening) socketOpen = socket !== null;
    });
  }
  return commandSocket;
}

/** Forgets the socket and the listeners (tests). */
export function resetCommandSocket(): void {
  commandSocket = undefined;
  socketOpen = false;
  if (reopenTimer !== undefined) clearTimeout(reopenTimer);
  reopenTimer = undefined;
  hostEventListeners.clear();
}

/**
 * Listens to the Host's own messages, opening the command socket that carries them when it is not
 * open yet. Answers the unsubscribe function.
 */
export function onHostEvent(listener: HostEventListener): () => void {
  hostEventListeners.add(listener);
  void currentSocket();
  return () => {
    hostEventListeners.delete(listener);
  };
}

/** True while the command socket is open, so the Host's notices reach this page. */
export function hostEventsArrive(): boolean {
  return socketOpen;
}

/** Sends one command; resolves with its value, rejects with ChannelFailure or a transport error. */
export async function sendCommand(
  command: string,
  args: Record<string, unknown> = {},
  options: SendOptions = {},
): Promise<unknown> {
  // A request that must outlive the page (its goodbye on unload) goes as a kept-alive HTTP request:
  // the socket closes with the page.
  const socket = options.keepalive === true ? null : await currentSocket();
  if (socket) return socket.send(command, args, options.signal);
  const response = await fetch(`/invoke/${encodeURIComponent(command)}`, {
    method: "POST",
    headers: { "content-type": "application/json", "x-quorvel-token": channelToken() },
    body: JSON.stringify(args),
    signal: options.signal,
    ...(options.keepalive === true ? { keepalive: true } : {}),
  });
  const text = await response.text();
  let envelope: Envelope;
  try {
    envelope = JSON.parse(text) as typeof envelope;
  } catch {
    // Refusals before the dispatcher (a foreign Host header) answer plain text, not an envelope.
    throw new ChannelFailure(`command channel answered HTTP ${response.status}: ${text.slice(0, 200)}`);
  }
  if (envelope === null || typeof envelope !== "object") {
    throw new ChannelFailure(`command channel answered HTTP ${response.status} without an envelope`);
  }
  return envelopeValue(envelope, command);
}
