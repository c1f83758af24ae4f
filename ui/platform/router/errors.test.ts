import { OperationFailedException, routerError } from "./errors";

describe("an OperationFailedException from the engine", () => {
  it.each([
    [
      "kind, code and field",
      { kind: "refused", code: "-2", field: "ssid" },
      { kind: "refused", code: "-2", field: "ssid" },
    ],
    ["a value refused before sending", { kind: "invalidValue", field: "password" }, { kind: "invalidValue", field: "password" }],
    ["a cipher mismatch", { kind: "cipherMismatch" }, { kind: "cipherMismatch" }],
    ["no kind at all", {}, { kind: "failed" }],
    ["a kind this console does not know", { kind: "exploded" }, { kind: "failed" }],
    ["a kind that is not text", { kind: 7 }, { kind: "failed" }],
    ["empty code and field", { kind: "notFound", code: "", field: "" }, { kind: "notFound" }],
  ])("keeps %s", (_what, extra, expected) => {
    const error = routerError({ name: "OperationFailedException", message: "Wi-Fi write refused", ...extra });
    expect(error).toBeInstanceOf(OperationFailedException);
    const failed = error as OperationFailedException;
    expect(failed.message).toBe("Wi-Fi write refused");
    expect({ kind: failed.kind, code: failed.code, field: failed.field }).toEqual({ code: undefined, field: undefined, ...expected });
  });

  it("reads as failed when built without details", () => {
    expect(new OperationFailedException("x").kind).toBe("failed");
  });
});
