// What the user reads when a router operation fails. Adapters write their messages in English
// for developers; the screen shows a dictionary text chosen by the error's class name and, for
// OperationFailedException, by its kind (and the field, where a field's own text reads better).
// The adapter's English message is kept as a secondary detail, shown in the English interface only.

import { currentLanguage, hasText, t } from "../i18n";
import { errorMessage, errorName } from "./errors";

export interface ErrorText {
  /** The translated explanation. */
  text: string;
  /** The adapter's own English message, when the interface is in English and it adds something. */
  details?: string;
}

function field(error: unknown, name: string): unknown {
  return typeof error === "object" && error !== null ? (error as Record<string, unknown>)[name] : undefined;
}

function textField(error: unknown, name: string): string | undefined {
  const value = field(error, name);
  return typeof value === "string" && value !== "" ? value : undefined;
}

const OPERATION_KIND_KEYS: Readonly<Record<string, string>> = {
  invalidValue: "err_kind_invalid_value",
  notFound: "err_kind_not_found",
  duplicate: "err_kind_duplicate",
  refused: "err_kind_refused",
  unreadable: "err_kind_unreadable",
  cipherMismatch: "err_kind_cipher_mismatch",
  failed: "err_kind_failed",
};

/**
 * An OperationFailedException's text. A refused value has a text of its own per field when a
 * dictionary area defines `err_invalid_` + field (the Wi-Fi name and password say their lengths);
 * a refusal names the router's code when it gave one.
 */
function operationFailedText(error: unknown): string {
  const kind = textField(error, "kind");
  const fieldName = textField(error, "field");
  if (kind === "invalidValue" && fieldName !== undefined && hasText(`err_invalid_${fieldName}`)) return t(`err_invalid_${fieldName}`);
  if (kind === "refused") {
    const code = textField(error, "code");
    if (code !== undefined) return t("err_kind_refused_code", { code });
  }
  return t(OPERATION_KIND_KEYS[kind ?? "failed"] ?? "err_kind_failed");
}

const BRIDGE_KIND_KEYS: Readonly<Record<string, string>> = {
  Network: "err_bridge_network",
  Timeout: "err_bridge_timeout",
  Tls: "err_bridge_tls",
};

function translatedText(error: unknown): string {
  switch (errorName(error)) {
    case "NotOnLocalNetworkException":
      return t("err_kind_not_local");
    case "FingerprintMismatchException":
      return t("err_kind_wrong_model");
    case "RouterUnreachableException":
      return t("err_kind_unreachable");
    case "AuthenticationFailedException":
      return t("err_kind_auth_failed");
    case "InvalidCredentialsException": {
      const lockingTime = field(error, "lockingTime");
      return typeof lockingTime === "number" && lockingTime > 0
        ? t("err_kind_locked", { seconds: lockingTime })
        : t("err_kind_invalid_credentials");
    }
    case "NotAuthenticatedException":
      return t("err_kind_signed_out");
    case "CapabilityNotSupportedException":
      return t("err_kind_not_supported");
    case "AdapterNotImplementedException":
      return t("err_kind_not_implemented");
    case "BridgeError":
      return t(BRIDGE_KIND_KEYS[String(field(error, "kind"))] ?? "err_bridge_other");
    default:
      // The family's OperationFailedException, and the plain errors a few operations fail with
      // (a cancelled ping, a failed token fetch), which the console treats the same way.
      return operationFailedText(error);
  }
}

// Adapters start their messages with the operation that failed ("removeDhcpBinding: …",
// "applyPostRaw(tag): …"); that is for the log, not for the person reading the screen.
const OPERATION_PREFIX = /^[A-Za-z_][A-Za-z0-9_]*(\([^)]*\))?:\s*/;

/** An adapter message without the name of the operation it comes from. */
export function withoutOperationName(message: string): string {
  return message.replace(OPERATION_PREFIX, "");
}

/** The translated text of a failed router operation, with the English details in English only. */
export function describeError(error: unknown): ErrorText {
  const text = translatedText(error);
  if (currentLanguage() !== "en") return { text };
  const details = withoutOperationName(errorMessage(error).trim());
  return details !== "" && details !== text ? { text, details } : { text };
}

/** The same as one line, for notices: the text, then the English details in brackets. */
export function errorNoticeText(error: unknown): string {
  const { text, details } = describeError(error);
  return details === undefined ? text : `${text} (${details})`;
}
