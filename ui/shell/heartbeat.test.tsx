// The heartbeat, the health banner it feeds, and the session countdown, on a fake clock.

import { act, fireEvent, screen } from "@testing-library/react";

import { adapterError, startTestLanguage } from "../platform/kit/testing";
import type { FirmwareInfo } from "../platform/router";
import { resetStorage } from "../platform/storage";
import { AppShell } from "./AppShell";
import { fakeAdapter, firmwareInfo, renderShell } from "./testing";

const MIN = 60_000;

beforeEach(() => {
  vi.useFakeTimers({ shouldAdvanceTime: false });
  resetStorage();
  startTestLanguage("en");
});
afterEach(() => {
  vi.useRealTimers();
});

async function advance(ms: number) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

/** A firmware read whose answers the test switches between success and failure. */
function switchableRouter() {
  const state = { up: true, calls: 0 };
  const getFirmwareInfo = (): Promise<FirmwareInfo> => {
    state.calls++;
    return state.up ? Promise.resolve(firmwareInfo()) : Promise.reject(adapterError("RouterUnreachableException", "no answer"));
  };
  return { state, adapter: fakeAdapter({ getFirmwareInfo }) };
}

const routerWarning = () => document.querySelector("[data-health='router']");

describe("heartbeat", () => {
  it("asks the router every 240 s and moves the activity clock on each answer", async () => {
    const { state, adapter } = switchableRouter();
    const { session } = renderShell({ adapter });
    await advance(10);
    // The header's firmware read and the first heartbeat.
    expect(state.calls).toBe(2);
    expect(session.onActivity).toHaveBeenCalledTimes(1);

    await advance(239_000);
    expect(state.calls).toBe(2);
    await advance(1_000);
    expect(state.calls).toBe(3);
    expect(session.onActivity).toHaveBeenCalledTimes(2);
    await advance(240_000);
    expect(session.onActivity).toHaveBeenCalledTimes(3);
  });

  it("counts a failure only after its one retry, warns from the second, and clears on a success", async () => {
    const { state, adapter } = switchableRouter();
    const { session } = renderShell({ adapter });
    await advance(10);
    state.up = false;

    await advance(240_000);
    const beforeRetry = state.calls;
    await advance(1_000);
    // The retry ran; one failed heartbeat is not yet a warning.
    expect(state.calls).toBe(beforeRetry + 1);
    expect(routerWarning()).toBeNull();

    // The next beat comes 240 s after the last attempt settled.
    await advance(241_000);
    expect(routerWarning()?.textContent).toContain("Heartbeat has failed 2× in a row.");
    await advance(241_000);
    expect(routerWarning()?.textContent).toContain("Heartbeat has failed 3× in a row.");
    expect(session.onActivity).toHaveBeenCalledTimes(1);
    expect(session.onLogout).not.toHaveBeenCalled();

    state.up = true;
    await advance(240_000);
    expect(routerWarning()).toBeNull();
    expect(session.onActivity).toHaveBeenCalledTimes(2);
  });

  it("'Retry now' runs the heartbeat at once", async () => {
    const { state, adapter } = switchableRouter();
    renderShell({ adapter });
    await advance(10);
    state.up = false;
    await advance(2 * 241_000);
    expect(routerWarning()).not.toBeNull();

    state.up = true;
    const before = state.calls;
    fireEvent.click(screen.getByRole("button", { name: "Retry now" }));
    await advance(10);
    expect(state.calls).toBe(before + 1);
    expect(routerWarning()).toBeNull();
  });

  it("keeps beating, retrying and counting while the window is hidden", async () => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    try {
      const { state, adapter } = switchableRouter();
      renderShell({ adapter });
      await advance(10);
      state.up = false;
      await advance(2 * 241_000);
      expect(routerWarning()?.textContent).toContain("Heartbeat has failed 2× in a row.");
    } finally {
      delete (document as { visibilityState?: string }).visibilityState;
    }
  });

  it("stops when the shell closes", async () => {
    const { state, adapter } = switchableRouter();
    const { unmount } = renderShell({ adapter });
    await advance(10);
    unmount();
    const before = state.calls;
    await advance(3 * 240_000);
    expect(state.calls).toBe(before);
  });
});

describe("session countdown", () => {
  const pill = () => screen.getByTestId("session-countdown");

  it.each([
    { name: "26 minutes ago", ago: 26 * MIN, text: "Session: 4m left", tone: "warning" },
    { name: "31 minutes ago", ago: 31 * MIN, text: "Session expired", tone: "danger" },
    { name: "5 minutes ago", ago: 5 * MIN, text: "Session: 25m left", tone: "success" },
  ])("activity $name reads $text in the $tone tone", ({ ago, text, tone }) => {
    renderShell({ lastActivity: Date.now() - ago, adapter: fakeAdapter({ getFirmwareInfo: () => new Promise(() => undefined) }) });
    expect(pill().textContent).toBe(text);
    expect(pill().dataset.tone).toBe(tone);
  });

  it("is recomputed every 30 s and follows the activity clock", async () => {
    const adapter = fakeAdapter({ getFirmwareInfo: () => new Promise(() => undefined) });
    const session = { lastActivity: Date.now() - (23 * MIN + 50_000), adapter };
    const { rerender, session: full } = renderShell(session);
    expect(pill().textContent).toBe("Session: 6m left");
    await advance(29_000);
    expect(pill().textContent).toBe("Session: 6m left");
    await advance(1_000);
    expect(pill().textContent).toBe("Session: 5m left");
    expect(pill().dataset.tone).toBe("warning");

    rerender(<AppShell session={{ ...full, lastActivity: Date.now() }} />);
    expect(pill().textContent).toBe("Session: 30m left");
    expect(pill().dataset.tone).toBe("success");
  });
});
