import { fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { startTestLanguage } from "../../platform/kit/testing";
import { DrawingGuard } from "./DrawingGuard";

let failing = true;
function Fragile() {
  if (failing) throw new Error("cannot read 'ssid' of undefined");
  return <p data-testid="fragile">drawn</p>;
}

beforeEach(() => {
  startTestLanguage("en");
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

describe("the drawing guard", () => {
  it("replaces a screen that fails to draw with the failure screen, logs it, and draws again on Try again", () => {
    failing = true;
    render(
      <DrawingGuard>
        <Fragile />
      </DrawingGuard>,
    );
    expect(screen.getByText("Something broke.")).toBeTruthy();
    expect(screen.getByTestId("drawing-failure-message").textContent).toBe("cannot read 'ssid' of undefined");
    expect(screen.getByTestId("drawing-failure-reload").textContent).toBe("Reload app");
    expect(vi.mocked(console.error).mock.calls.some((call) => call[0] === "A screen failed to draw:")).toBe(true);

    failing = false;
    fireEvent.click(screen.getByTestId("drawing-failure-retry"));
    expect(screen.getByTestId("fragile").textContent).toBe("drawn");
  });
});
