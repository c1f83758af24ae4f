import { describe, expect, it } from "vitest";

import { BridgeError } from "../../platform/bridge";
import {
  AuthenticationFailedException,
  FingerprintMismatchException,
  InvalidCredentialsException,
  OperationFailedException,
  RouterUnreachableException,
} from "../../platform/router";
import { startTestLanguage } from "../../platform/kit/testing";
import { signInErrorMessage } from "./signInErrorMessage";
import { sanitizeAddressInput } from "./addressInput";
import { parseCredentials } from "../flow/credentials";

/** An error that crossed the command channel as a record: known only by its name. */
function named(name: string, message: string): Error {
  return Object.assign(new Error(message), { name });
}

describe("signInErrorMessage", () => {
  it.each<[string, unknown, string, string]>([
    [
      "rejected credentials, also with a lock time",
      new InvalidCredentialsException("Invalid router credentials", 60),
      "Wrong username or password",
      "Router rejected those credentials.",
    ],
    [
      "an unreachable router",
      new RouterUnreachableException(),
      "Cannot reach router",
      "Tried https://192.168.1.1/ — check the IP and that you're on the same network.",
    ],
    [
      "another model",
      new FingerprintMismatchException(),
      "Different router model detected",
      "This app currently supports ZTE H188A only.",
    ],
    ["a failed sign-in chain", new AuthenticationFailedException("login page had no token"), "Login failed", "login page had no token"],
    ["a Host failure", new BridgeError("Tls", "certificate verify failed"), "Connection problem (Tls)", "certificate verify failed"],
    ["an error known only by its name", named("InvalidCredentialsException", "x"), "Wrong username or password", "Router rejected those credentials."],
    ["a bridge record known by its name", Object.assign(named("BridgeError", "10000"), { kind: "Timeout" }), "Connection problem (Timeout)", "10000"],
    ["any other adapter error", new OperationFailedException("bad answer"), "Unexpected error", "OperationFailedException: bad answer"],
    ["a plain error", new TypeError("x is undefined"), "Unexpected error", "TypeError: x is undefined"],
    ["a thrown text", "boom", "Unexpected error", "boom"],
  ])("%s", (_name, error, title, detail) => {
    startTestLanguage("en");
    expect(signInErrorMessage(error, "192.168.1.1")).toEqual({ title, detail });
  });

  it("speaks Arabic when the interface does", () => {
    startTestLanguage("ar");
    expect(signInErrorMessage(new InvalidCredentialsException(), "192.168.1.1").title).toBe("اسم المستخدم أو كلمة المرور غير صحيحة");
    startTestLanguage("en");
  });
});

describe("the address field's rule", () => {
  it.each([
    ["192.168.1.1a", "192.168.1.1"],
    ["10.0.0.138.5", "10.0.0.138"],
    ["1921.168.1.1", "192.168.1.1"],
    [" 192.168.1.1 ", "192.168.1.1"],
    ["https://192.168.1.1/", "192.168.1.1"],
    ["192.168.", "192.168."],
    ["router", ""],
    ["192..168", "192..168"],
  ])("%j keeps %j", (typed, kept) => {
    expect(sanitizeAddressInput(typed)).toBe(kept);
  });
});

describe("saved credentials", () => {
  it.each<[string | null, ReturnType<typeof parseCredentials>]>([
    ["admin\nsecret", { username: "admin", password: "secret" }],
    ["admin\nline1\nline2", { username: "admin", password: "line1\nline2" }],
    ["\n", { username: "", password: "" }],
    ["admin-only", null],
    [null, null],
  ])("%j reads as %j", (secret, expected) => {
    expect(parseCredentials(secret)).toEqual(expected);
  });
});
