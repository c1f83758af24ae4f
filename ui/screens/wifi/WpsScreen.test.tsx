import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";

import { renderWithKit, startTestLanguage } from "../../platform/kit/testing";
import { resetStorage } from "../../platform/storage/backing";
import type { WpsConfig } from "../../platform/router";
import { fakeClipboard, wifiAdapter } from "../../platform/wifi/testing";
import { WpsScreen } from "./WpsScreen";

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
});

afterEach(() => {
  vi.useRealTimers();
});

async function draw(wps: WpsConfig) {
  const fake = wifiAdapter({ wps });
  const view = renderWithKit(<WpsScreen adapter={fake.adapter} />);
  await screen.findByTestId("wps-status-tile");
  return { ...fake, ...view };
}

const text = (testId: string) => screen.getByTestId(testId).textContent;

describe("WPS", () => {
  it("shows the idle state and the PIN masked, revealed on request", async () => {
    await draw({ enabled: true, pin: "1234", lastSession: "idle" });
    expect(text("wps-state")).toBe("Enabled · idle");
    expect(text("wps-methods-hint")).toBe("Choose one");
    expect(text("wps-pin")).toBe("••••••••");
    fireEvent.click(screen.getByTestId("wps-pin-reveal"));
    expect(text("wps-pin")).toBe("1234");
  });

  it("shows dashes without a PIN and copies nothing", async () => {
    const clipboard = fakeClipboard();
    await draw({ enabled: true, pin: "", lastSession: "idle" });
    expect(text("wps-pin")).toBe("— — — —");
    fireEvent.click(screen.getByTestId("wps-pin-copy"));
    expect(clipboard.writeText).not.toHaveBeenCalled();
  });

  it("copies a PIN", async () => {
    const clipboard = fakeClipboard();
    await draw({ enabled: true, pin: "87654321", lastSession: "idle" });
    fireEvent.click(screen.getByTestId("wps-pin-copy"));
    await waitFor(() => expect(clipboard.writeText).toHaveBeenCalledWith("87654321"));
  });

  it("while off: disabled state, off hint, no pairing or PIN regeneration", async () => {
    await draw({ enabled: false, pin: "1234", lastSession: "idle" });
    expect(text("wps-state")).toBe("disabled");
    expect(text("wps-methods-hint")).toBe("Toggle WPS on to use");
    expect((screen.getByTestId("wps-start") as HTMLButtonElement).disabled).toBe(true);
    expect((screen.getByTestId("wps-regen") as HTMLButtonElement).disabled).toBe(true);
  });

  it("the switch writes the opposite state and re-reads", async () => {
    const { ops } = await draw({ enabled: false, pin: "1234", lastSession: "idle" });
    fireEvent.click(within(screen.getByTestId("wps-switch")).getByRole("switch"));
    await waitFor(() => expect(ops.setWpsEnabled).toHaveBeenCalledWith(true));
    await waitFor(() => expect(ops.getWpsConfig).toHaveBeenCalledTimes(2));
  });

  it("a failed switch write sends its error notice", async () => {
    const { ops } = await draw({ enabled: true, pin: "1234", lastSession: "idle" });
    ops.setWpsEnabled.mockRejectedValueOnce(new Error("locked"));
    fireEvent.click(within(screen.getByTestId("wps-switch")).getByRole("switch"));
    expect(await screen.findByText("WPS toggle failed: The router could not complete the request. (locked)")).toBeTruthy();
  });

  it("push-button pairing counts 120 s down every second and clears itself at zero", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const { ops } = await draw({ enabled: true, pin: "1234", lastSession: "idle" });
    fireEvent.click(screen.getByTestId("wps-start"));
    await screen.findByTestId("wps-countdown");
    expect(ops.startWpsPbc).toHaveBeenCalledTimes(1);
    expect(text("wps-countdown")).toBe("02 : 00");
    expect(text("wps-state")).toBe("Listening · 02 : 00 left");
    expect(text("wps-methods-hint")).toBe("Push-button session active");
    await act(async () => vi.advanceTimersByTime(61_000));
    expect(text("wps-countdown")).toBe("00 : 59");
    await act(async () => vi.advanceTimersByTime(60_000));
    expect(screen.queryByTestId("wps-countdown")).toBeNull();
    expect(text("wps-state")).toBe("Enabled · idle");
    expect(screen.getByTestId("wps-start")).toBeTruthy();
  });

  it("Cancel session only clears the local countdown", async () => {
    const { ops } = await draw({ enabled: true, pin: "1234", lastSession: "idle" });
    fireEvent.click(screen.getByTestId("wps-start"));
    fireEvent.click(await screen.findByTestId("wps-cancel"));
    expect(screen.queryByTestId("wps-countdown")).toBeNull();
    expect(ops.startWpsPbc).toHaveBeenCalledTimes(1);
    expect(ops.setWpsEnabled).not.toHaveBeenCalled();
  });

  it("a window the router reports as open counts as running after the screen is reopened", async () => {
    await draw({ enabled: true, pin: "1234", lastSession: "configuring" });
    expect(text("wps-methods-hint")).toBe("Push-button session active");
    expect(text("wps-state")).toBe("Listening · 00 : 00 left");
  });

  it("leaving the screen drops the countdown", async () => {
    const { unmount } = await draw({ enabled: true, pin: "1234", lastSession: "idle" });
    fireEvent.click(screen.getByTestId("wps-start"));
    await screen.findByTestId("wps-countdown");
    unmount();
    await draw({ enabled: true, pin: "1234", lastSession: "idle" });
    expect(screen.queryByTestId("wps-countdown")).toBeNull();
  });

  it("a refused start reports the error and starts no countdown", async () => {
    const { ops } = await draw({ enabled: true, pin: "1234", lastSession: "idle" });
    ops.startWpsPbc.mockRejectedValueOnce(new Error("WPS busy"));
    fireEvent.click(screen.getByTestId("wps-start"));
    expect(await screen.findByText("The router could not complete the request. (WPS busy)")).toBeTruthy();
    expect(screen.queryByTestId("wps-countdown")).toBeNull();
  });

  it("Regenerate PIN asks the router and re-reads", async () => {
    const { ops, router } = await draw({ enabled: true, pin: "1234", lastSession: "idle" });
    ops.generateWpsPin.mockImplementationOnce(() => {
      router.wps = { ...router.wps, pin: "99887766" };
      return Promise.resolve();
    });
    fireEvent.click(screen.getByTestId("wps-regen"));
    fireEvent.click(screen.getByTestId("wps-pin-reveal"));
    await waitFor(() => expect(text("wps-pin")).toBe("99887766"));
  });
});
