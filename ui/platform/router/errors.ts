// The router adapter error family. The engine sends each failure as a record
// {"name": <class name>, "message": …, …extra fields}; `routerError` turns it back into an
// instance of the class of that name, so both `err.name === "InvalidCredentialsException"` and
// `err instanceof InvalidCredentialsException` hold.

import { toBridgeError } from "../bridge/bridgeError";
import type { AdapterMeta } from "./types";

export class AdapterException extends Error {
  constructor(message: string) {
    super(message);
    this.name = "AdapterException";
  }
}

export class NotOnLocalNetworkException extends AdapterException {
  constructor(message = "Not on a local (RFC1918) network") {
    super(message);
    this.name = "NotOnLocalNetworkException";
  }
}

export class FingerprintMismatchException extends AdapterException {
  constructor(message = "Router fingerprint did not match H188A V6.0") {
    super(message);
    this.name = "FingerprintMismatchException";
  }
}

export class RouterUnreachableException extends AdapterException {
  constructor(message = "Router unreachable") {
    super(message);
    this.name = "RouterUnreachableException";
  }
}

export class AuthenticationFailedException extends AdapterException {
  constructor(message = "Authentication failed") {
    super(message);
    this.name = "AuthenticationFailedException";
  }
}

export class InvalidCredentialsException extends AdapterException {
  /** Seconds the router stays locked, when it said so. */
  readonly lockingTime?: number;

  constructor(message = "Invalid router credentials", lockingTime?: number) {
    super(lockingTime !== undefined && lockingTime > 0 ? `${message} (router locked for ${lockingTime}s)` : message);
    this.name = "InvalidCredentialsException";
    if (lockingTime !== undefined) this.lockingTime = lockingTime;
  }
}

export class NotAuthenticatedException extends AdapterException {
  constructor(message = "Not authenticated \u2014 call authenticate() first") {
    super(message);
    this.name = "NotAuthenticatedException";
  }
}

const CAPABILITY_PREFIX = "Capability not supported on this router: ";

export class CapabilityNotSupportedException extends AdapterException {
  readonly capability: string;

  constructor(capability: string) {
    super(CAPABILITY_PREFIX + capability);
    this.name = "CapabilityNotSupportedException";
    this.capability = capability;
  }
}

/** What went wrong in a refused or failed operation; the console picks its text by it. */
export const OPERATION_FAILURE_KINDS = [
  "invalidValue",
  "notFound",
  "duplicate",
  "refused",
  "unreadable",
  "cipherMismatch",
  "failed",
] as const;

export type OperationFailureKind = (typeof OPERATION_FAILURE_KINDS)[number];

export function isOperationFailureKind(value: unknown): value is OperationFailureKind {
  return typeof value === "string" && (OPERATION_FAILURE_KINDS as readonly string[]).includes(value);
}

export interface OperationFailureDetails {
  /** Unknown or missing kinds read as "failed": an older engine, or a kind newer than this console. */
  kind?: OperationFailureKind;
  /** The router's own error code, as it wrote it. */
  code?: string;
  /** The contract argument or record field concerned ("ssid", "password", "mac", …). */
  field?: string;
}

export class OperationFailedException extends AdapterException {
  readonly kind: OperationFailureKind;
  readonly code?: string;
  readonly field?: string;

  constructor(message: string, details: OperationFailureDetails = {}) {
    super(message);
    this.name = "OperationFailedException";
    this.kind = details.kind ?? "failed";
    if (details.code !== undefined) this.code = details.code;
    if (details.field !== undefined) this.field = details.field;
  }
}

export class AdapterNotImplementedException extends AdapterException {
  readonly adapterId: string;
  readonly vendor: string;
  readonly model: string;

  constructor(meta: AdapterMeta) {
    super(
      `Adapter scaffold "${meta.adapterId}" recognized your ${meta.vendor} ${meta.model} but does not yet ` +
        "implement the protocol. See EGYPT_ROUTERS.md for status + how to help.",
    );
    this.name = "AdapterNotImplementedException";
    this.adapterId = meta.adapterId;
    this.vendor = meta.vendor;
    this.model = meta.model;
  }
}

/** The family's class names, as the engine writes them in `name`. */
export type AdapterExceptionName =
  | "NotOnLocalNetworkException"
  | "FingerprintMismatchException"
  | "RouterUnreachableException"
  | "AuthenticationFailedException"
  | "InvalidCredentialsException"
  | "NotAuthenticatedException"
  | "CapabilityNotSupportedException"
  | "OperationFailedException"
  | "AdapterNotImplementedException";

interface ErrorRecord {
  name: string;
  message?: unknown;
  [field: string]: unknown;
}

const text = (value: unknown): string => (typeof value === "string" ? value : "");
const optionalNumber = (value: unknown): number | undefined => (typeof value === "number" ? value : undefined);
const optionalText = (value: unknown): string | undefined => (typeof value === "string" && value !== "" ? value : undefined);

/** Builds the instance of each class from its record; the record's message then replaces the default. */
const REBUILDERS: Record<AdapterExceptionName, (record: ErrorRecord) => AdapterException> = {
  NotOnLocalNetworkException: () => new NotOnLocalNetworkException(),
  FingerprintMismatchException: () => new FingerprintMismatchException(),
  RouterUnreachableException: () => new RouterUnreachableException(),
  AuthenticationFailedException: () => new AuthenticationFailedException(),
  InvalidCredentialsException: (r) => new InvalidCredentialsException(undefined, optionalNumber(r.lockingTime)),
  NotAuthenticatedException: () => new NotAuthenticatedException(),
  CapabilityNotSupportedException: (r) => {
    const message = text(r.message);
    return new CapabilityNotSupportedException(
      message.startsWith(CAPABILITY_PREFIX) ? message.slice(CAPABILITY_PREFIX.length) : message,
    );
  },
  OperationFailedException: (r) => {
    const code = optionalText(r.code);
    const field = optionalText(r.field);
    return new OperationFailedException(text(r.message), {
      kind: isOperationFailureKind(r.kind) ? r.kind : "failed",
      ...(code !== undefined ? { code } : {}),
      ...(field !== undefined ? { field } : {}),
    });
  },
  AdapterNotImplementedException: (r) =>
    new AdapterNotImplementedException({ adapterId: text(r.adapterId), vendor: text(r.vendor), model: text(r.model) }),
};

function isErrorRecord(value: unknown): value is ErrorRecord {
  return typeof value === "object" && value !== null && typeof (value as { name?: unknown }).name === "string";
}

function isAdapterExceptionName(name: string): name is AdapterExceptionName {
  return Object.prototype.hasOwnProperty.call(REBUILDERS, name);
}

/**
 * Turns whatever a router command rejected with into an error object:
 * - an adapter error record becomes an instance of its class, with the record's message;
 * - a record of another name (a model's plain error such as "AbortError") becomes an Error whose
 *   `name` is that name and which keeps the record's extra fields;
 * - a Host error record ({kind, message}) and a failure to reach the Host become a BridgeError;
 * - the engine's plain-text refusals (unknown session, bad arguments) become an Error with that text.
 */
export function routerError(value: unknown): Error {
  if (value instanceof Error) return value instanceof AdapterException ? value : toBridgeError(value);
  if (isErrorRecord(value)) {
    if (isAdapterExceptionName(value.name)) {
      const error = REBUILDERS[value.name](value);
      if (typeof value.message === "string") error.message = value.message;
      return error;
    }
    const { name, message, ...extra } = value;
    const error = Object.assign(new Error(text(message)), extra);
    error.name = name;
    return error;
  }
  if (typeof value === "object" && value !== null && "kind" in value) return toBridgeError(value);
  return new Error(typeof value === "string" ? value : JSON.stringify(value));
}
