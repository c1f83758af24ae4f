// Transport of the Host's command channel: POST /invoke/<command> on the page's own origin, with
// the per-launch token that the Host hands over in the address fragment.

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

/** Sends one command; resolves with its value, rejects with ChannelFailure or a transport error. */
export async function sendCommand(
  command: string,
  args: Record<string, unknown> = {},
  options: SendOptions = {},
): Promise<unknown> {
  const response = await fetch(`/invoke/${encodeURIComponent(command)}`, {
    method: "POST",
    headers: { "content-type": "application/json", "x-quorvel-token": channelToken() },
    body: JSON.stringify(args),
    signal: options.signal,
    ...(options.keepalive === true ? { keepalive: true } : {}),
  });
  const text = await response.text();
  let envelope: { ok?: unknown; value?: unknown; error?: unknown };
  try {
    envelope = JSON.parse(text) as typeof envelope;
  } catch {
    // Refusals before the dispatcher (a foreign Host header) answer plain text, not an envelope.
    throw new ChannelFailure(`command channel answered HTTP ${response.status}: ${text.slice(0, 200)}`);
  }
  if (envelope === null || typeof envelope !== "object") {
    throw new ChannelFailure(`command channel answered HTTP ${response.status} without an envelope`);
  }
  if (envelope.ok !== true) throw new ChannelFailure(envelope.error ?? `command ${command} failed`);
  return envelope.value ?? null;
}
