import { BridgeError } from "../bridge/bridgeError";
import { dictionaries } from "../i18n/areas";
import { routerError } from "../router/errors";
import { describeError, errorNoticeText, withoutOperationName } from "./errorText";
import { startTestLanguage } from "./testing";

const { en, ar } = dictionaries;

/** An error as the engine sends it, turned back into its class like every router call does. */
const fromEngine = (record: Record<string, unknown>) => routerError(record);
const failed = (extra: Record<string, unknown>) =>
  fromEngine({ name: "OperationFailedException", message: "English developer text", ...extra });

describe("the text of a failed router operation", () => {
  it.each([
    ["NotOnLocalNetworkException", fromEngine({ name: "NotOnLocalNetworkException", message: "m" }), "err_kind_not_local"],
    ["FingerprintMismatchException", fromEngine({ name: "FingerprintMismatchException", message: "m" }), "err_kind_wrong_model"],
    ["RouterUnreachableException", fromEngine({ name: "RouterUnreachableException", message: "m" }), "err_kind_unreachable"],
    ["AuthenticationFailedException", fromEngine({ name: "AuthenticationFailedException", message: "m" }), "err_kind_auth_failed"],
    ["InvalidCredentialsException", fromEngine({ name: "InvalidCredentialsException", message: "m" }), "err_kind_invalid_credentials"],
    ["NotAuthenticatedException", fromEngine({ name: "NotAuthenticatedException", message: "m" }), "err_kind_signed_out"],
    ["CapabilityNotSupportedException", fromEngine({ name: "CapabilityNotSupportedException", message: "m" }), "err_kind_not_supported"],
    [
      "AdapterNotImplementedException",
      fromEngine({ name: "AdapterNotImplementedException", message: "m", adapterId: "x", vendor: "V", model: "M" }),
      "err_kind_not_implemented",
    ],
    ["kind invalidValue without a field", failed({ kind: "invalidValue" }), "err_kind_invalid_value"],
    ["kind invalidValue of a field without its own text", failed({ kind: "invalidValue", field: "minutes" }), "err_kind_invalid_value"],
    ["kind invalidValue of the Wi-Fi name", failed({ kind: "invalidValue", field: "ssid" }), "err_invalid_ssid"],
    ["kind invalidValue of the Wi-Fi password", failed({ kind: "invalidValue", field: "password" }), "err_invalid_password"],
    ["kind invalidValue of a MAC", failed({ kind: "invalidValue", field: "mac" }), "err_invalid_mac"],
    ["kind invalidValue of an address", failed({ kind: "invalidValue", field: "ip" }), "err_invalid_ip"],
    ["kind notFound", failed({ kind: "notFound", field: "id" }), "err_kind_not_found"],
    ["kind duplicate", failed({ kind: "duplicate", field: "mac" }), "err_kind_duplicate"],
    ["kind refused without a code", failed({ kind: "refused" }), "err_kind_refused"],
    ["kind unreadable", failed({ kind: "unreadable" }), "err_kind_unreadable"],
    ["kind cipherMismatch", failed({ kind: "cipherMismatch", field: "password" }), "err_kind_cipher_mismatch"],
    ["kind failed", failed({ kind: "failed" }), "err_kind_failed"],
    ["an unknown kind", failed({ kind: "meltdown" }), "err_kind_failed"],
    ["no kind", failed({}), "err_kind_failed"],
    ["a plain error outside the family", fromEngine({ name: "AbortError", message: "ping cancelled" }), "err_kind_failed"],
    ["a plain Error", new Error("socket hang up"), "err_kind_failed"],
    ["a bare string", "refused", "err_kind_failed"],
    ["a bridge timeout", new BridgeError("Timeout", "30000"), "err_bridge_timeout"],
    ["a bridge network failure", new BridgeError("Network", "connection refused"), "err_bridge_network"],
    ["a bridge TLS failure", new BridgeError("Tls", "handshake"), "err_bridge_tls"],
    ["another bridge failure", new BridgeError("Internal", "oops"), "err_bridge_other"],
  ])("%s reads as its own text in both languages", (_what, error, key) => {
    startTestLanguage("en");
    expect(describeError(error).text).toBe(en[key]);
    startTestLanguage("ar");
    expect(describeError(error).text).toBe(ar[key]);
  });

  it("names the router's own code of a refusal", () => {
    startTestLanguage("en");
    expect(describeError(failed({ kind: "refused", code: "-1007" })).text).toBe("The router refused the request (its code: -1007).");
  });

  it("gives the locking time of rejected credentials", () => {
    startTestLanguage("en");
    const error = fromEngine({ name: "InvalidCredentialsException", message: "Invalid router credentials", lockingTime: 60 });
    expect(describeError(error).text).toBe("The router refused the user name or password and is locked for 60 s.");
  });

  it("tells what to configure when the router cannot decrypt", () => {
    startTestLanguage("en");
    expect(describeError(failed({ kind: "cipherMismatch" })).text).toContain("QUORVEL_H188A_PUBKEY_FILE");
    startTestLanguage("ar");
    expect(describeError(failed({ kind: "cipherMismatch" })).text).toContain("QUORVEL_H188A_PUBKEY_FILE");
  });
});

describe("the adapter's English message", () => {
  it("is kept as details in the English interface", () => {
    startTestLanguage("en");
    expect(describeError(failed({ kind: "invalidValue", field: "ssid" }))).toEqual({
      text: "The router accepts a network name of 1 to 32 characters.",
      details: "English developer text",
    });
    expect(errorNoticeText(failed({ kind: "unreadable" }))).toBe("The router's answer could not be read. (English developer text)");
  });

  it("leaves out the name of the operation the message comes from", () => {
    expect(withoutOperationName("removeDhcpBinding: no binding for AA:BB:CC:00:11:22")).toBe("no binding for AA:BB:CC:00:11:22");
    expect(withoutOperationName("applyPostRaw(accessmgr.lua): rejected errId=-1")).toBe("rejected errId=-1");
    expect(withoutOperationName("SSID must be 1-32 chars (got 33)")).toBe("SSID must be 1-32 chars (got 33)");
    expect(withoutOperationName("Not authenticated \u2014 call authenticate() first")).toBe("Not authenticated \u2014 call authenticate() first");
  });

  it("never reaches the Arabic interface", () => {
    startTestLanguage("ar");
    expect(describeError(failed({ kind: "refused", code: "7" }))).toEqual({ text: "رفض الراوتر الطلب (رمزه: 7)." });
    expect(errorNoticeText(new Error("socket hang up"))).toBe(ar.err_kind_failed);
  });

  it("is left out when it is empty", () => {
    startTestLanguage("en");
    expect(describeError(failed({ message: "" }))).toEqual({ text: en.err_kind_failed });
  });
});
