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

/** Sends one command; resolves with its value, rejects with ChannelFailure or a transport error. */
export async function sendCommand(command: string, args: Record<string, unknown> = {}): Promise<unknown> {
  const response = await fetch(`/invoke/${encodeURIComponent(command)}`, {
    method: "POST",
    headers: { "content-type": "application/json", "x-quorvel-token": channelToken() },
    body: JSON.stringify(args),
  });
  const envelope = (await response.json()) as { ok: boolean; value?: unknown; error?: unknown };
  if (!envelope.ok) throw new ChannelFailure(envelope.error);
  return envelope.value ?? null;
}
