import { fireEvent, screen, waitFor, within } from "@testing-library/react";

import { renderWithKit, startTestLanguage } from "../../platform/kit/testing";
import { resetStorage } from "../../platform/storage/backing";
import type { WlanAdvanced } from "../../platform/router";
import { RadioSettingsScreen } from "./RadioSettingsScreen";
import { wifiAdapter } from "../../platform/wifi/testing";

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
});

async function draw(wlan: WlanAdvanced) {
  const fake = wifiAdapter({ wlan });
  renderWithKit(<RadioSettingsScreen adapter={fake.adapter} />);
  await screen.findByTestId("radio-panel-ghz24");
  return fake;
}

const apply = () => screen.getByTestId("radio-apply") as HTMLButtonElement;
const discard = () => screen.getByTestId("radio-discard") as HTMLButtonElement;

describe("radio settings", () => {
  it("shows the router's channels, and the default widths when the router names none", async () => {
    await draw({ channel24: 0, channel5: 44, bandSteering: false });
    expect(screen.getByTestId("radio-badge-ghz24").textContent).toBe("Auto · Width 20MHz");
    expect(screen.getByTestId("radio-badge-ghz5").textContent).toBe("Channel 44 · Width 80MHz");
    expect(screen.getByTestId("radio-channel-ghz24-0").getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByTestId("radio-channel-ghz24-0").textContent).toBe("Auto");
    expect(screen.getByTestId("radio-channel-ghz5-44").textContent).toBe("44");
    expect(within(screen.getByTestId("radio-panel-ghz24")).getAllByRole("button")).toHaveLength(14 + 2);
    expect(within(screen.getByTestId("radio-panel-ghz5")).getAllByRole("button")).toHaveLength(21 + 3);
    expect(screen.getByTestId("radio-steering-tile").textContent).toContain("Off · bands behave independently");
    expect(apply().disabled).toBe(true);
    expect(discard().disabled).toBe(true);
  });

  it("sends the whole draft on Apply, then re-reads and drops the draft", async () => {
    const read = { channel24: 6, channel5: 36, bandwidth24: "20MHz", bandwidth5: "80MHz", bandSteering: false };
    const { ops, router } = await draw(read);
    fireEvent.click(screen.getByTestId("radio-channel-ghz24-11"));
    fireEvent.click(screen.getByTestId("radio-width-ghz5-40MHz"));
    fireEvent.click(within(screen.getByTestId("radio-steering-switch")).getByRole("switch"));
    expect(screen.getByTestId("radio-steering-tile").textContent).toContain("On · both bands share one SSID");
    expect(apply().disabled).toBe(false);
    const sent = { ...read, channel24: 11, bandwidth5: "40MHz", bandSteering: true };
    ops.setWlanAdvanced.mockImplementationOnce((settings) => {
      router.wlan = settings;
      return Promise.resolve();
    });
    fireEvent.click(apply());
    await waitFor(() => expect(ops.setWlanAdvanced).toHaveBeenCalledWith(sent));
    await waitFor(() => expect(ops.getWlanAdvanced).toHaveBeenCalledTimes(2));
    await waitFor(() => expect(apply().disabled).toBe(true));
    expect(screen.getByTestId("radio-badge-ghz24").textContent).toBe("Channel 11 · Width 20MHz");
  });

  it("treats a change back to the read value as no change", async () => {
    await draw({ channel24: 6, channel5: 0, bandSteering: false });
    fireEvent.click(screen.getByTestId("radio-channel-ghz24-1"));
    expect(apply().disabled).toBe(false);
    fireEvent.click(screen.getByTestId("radio-channel-ghz24-6"));
    expect(apply().disabled).toBe(true);
  });

  it("counts choosing the shown default width as a change when the router named none", async () => {
    await draw({ channel24: 6, channel5: 0, bandSteering: false });
    fireEvent.click(screen.getByTestId("radio-width-ghz24-20MHz"));
    expect(apply().disabled).toBe(false);
  });

  it("Discard returns to the read settings", async () => {
    const { ops } = await draw({ channel24: 6, channel5: 0, bandSteering: false });
    fireEvent.click(screen.getByTestId("radio-channel-ghz5-149"));
    expect(screen.getByTestId("radio-badge-ghz5").textContent).toBe("Channel 149 · Width 80MHz");
    fireEvent.click(discard());
    expect(screen.getByTestId("radio-badge-ghz5").textContent).toBe("Auto · Width 80MHz");
    expect(ops.setWlanAdvanced).not.toHaveBeenCalled();
  });

  it("reports a refused Apply and keeps the draft", async () => {
    const { ops } = await draw({ channel24: 6, channel5: 0, bandSteering: false });
    ops.setWlanAdvanced.mockRejectedValueOnce(new Error("channel not allowed"));
    fireEvent.click(screen.getByTestId("radio-channel-ghz24-13"));
    fireEvent.click(apply());
    expect(await screen.findByText("The router could not complete the request. (channel not allowed)")).toBeTruthy();
    expect(apply().disabled).toBe(false);
    expect(screen.getByTestId("radio-badge-ghz24").textContent).toBe("Channel 13 · Width 20MHz");
  });
});
