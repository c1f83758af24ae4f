// The one error type of every Host command wrapper; callers branch on `kind`.

export type BridgeErrorKind = "InvalidRequest" | "Network" | "Timeout" | "Tls" | "Keychain" | "Probe" | "Internal";

export class BridgeError extends Error {
  readonly kind: BridgeErrorKind;

  constructor(kind: BridgeErrorKind, message?: string) {
    super(message ?? kind);
    this.name = "BridgeError";
    this.kind = kind;
  }
}

export function isBridgeError(e: unknown): e is BridgeError {
  return e instanceof BridgeError;
}

/**
 * Turns whatever a command rejected with into a BridgeError: a Host error record keeps its kind
 * (a Timeout's number of milliseconds becomes its text), anything else is an Internal failure
 * carrying the rejection's text.
 */
export function toBridgeError(e: unknown): BridgeError {
  if (e instanceof BridgeError) return e;
  if (typeof e === "object" && e !== null && "kind" in e) {
    const record = e as { kind: unknown; message?: unknown };
    const kind = String(record.kind) as BridgeErrorKind;
    const message = record.message === undefined || record.message === null ? kind : String(record.message);
    return new BridgeError(kind, message);
  }
  return new BridgeError("Internal", String(e));
}

export function rethrowAsBridgeError(e: unknown): never {
  throw toBridgeError(e);
}
