import { fireEvent, screen, waitFor } from "@testing-library/react";

import { adapterError, renderWithKit, startTestLanguage } from "../../platform/kit/testing";
import type { DslInfo } from "../../platform/router";
import { resetStorage } from "../../platform/storage/backing";
import { DslScreen } from "./DslScreen";

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
});

const LINE: DslInfo = {
  lineStatus: "Up",
  downstreamMbps: 51.234,
  upstreamMbps: 10,
  snrMargin: 8.7,
  uptime: 90_061,
  mode: "VDSL2",
  profile: "17a",
  linkRetrains: 2,
  crcErrorsDown: 120,
  crcErrorsUp: 3,
  attenuationDown: 14.2,
  powerDown: 13.5,
};

function draw(read: () => Promise<DslInfo>) {
  const adapter = { getDslInfo: vi.fn(read) };
  const selectSection = vi.fn();
  renderWithKit(<DslScreen adapter={adapter} selectSection={selectSection} />);
  return { adapter, selectSection };
}

const text = (testId: string) => screen.getByTestId(testId).textContent;

describe("the line screen", () => {
  it("shows the line's figures, its verdict and its health", async () => {
    draw(async () => LINE);
    await screen.findByTestId("dsl-status-card");
    expect(text("dsl-state")).toBe("Up · marginal");
    expect(screen.getByTestId("dsl-state").dataset.tone).toBe("warning");
    expect(text("dsl-down")).toBe("51.234 Mbps");
    expect(text("dsl-uptime")).toBe("1d 1h 1m");
    expect(text("dsl-mode")).toBe("VDSL2 · 17a");
    expect(text("dsl-verdict")).toBe("Marginal");
    expect(text("dsl-snr-hint")).toBe("Below 12 dB, line may retrain under noise. Check phone line / micro-filter.");
    expect(text("dsl-row-down-rate")).toBe("51,234 Kbps");
    expect(text("dsl-tag")).toBe("VDSL2 · profile 17a");
    expect(screen.getByTestId("dsl-tile-retrains").dataset.tone).toBe("warning");
    expect(text("dsl-tile-retrains-sub")).toBe("Line dropped 2×");
    expect(text("dsl-tile-crc-value")).toBe("123");
    expect(text("dsl-tile-crc-sub")).toBe("Moderate");
    expect(text("dsl-tile-attenuation-value")).toBe("14.2 dB");
    expect(text("dsl-tile-attenuation-sub")).toBe("Short loop");
    expect(text("dsl-tile-power-sub")).toBe("Normal");
  });

  it("shows a line that is down in the bad tone whatever its margin, and dashes for what is missing", async () => {
    draw(async () => ({ lineStatus: "Down", snrMargin: 35 }));
    await screen.findByTestId("dsl-status-card");
    expect(text("dsl-state")).toBe("Down");
    expect(screen.getByTestId("dsl-state").dataset.tone).toBe("bad");
    expect(screen.getByTestId("dsl-marker").dataset.percent).toBe("100");
    expect(text("dsl-down")).toBe("— Mbps");
    expect(text("dsl-last-train")).toBe("—");
    expect(text("dsl-mode")).toBe("—");
    expect(text("dsl-tag")).toBe("DSL");
    expect(text("dsl-tile-retrains-sub")).toBe("No drops");
    expect(text("dsl-tile-power-value")).toBe("—");
    expect(text("dsl-tile-power-sub")).toBe("—");
  });

  it("says so when there is no margin", async () => {
    draw(async () => ({ lineStatus: "Up" }));
    expect(await screen.findByTestId("dsl-no-snr")).toBeTruthy();
    expect(text("dsl-state")).toBe("Up · Showtime");
  });

  it("shows the error panel for a router without a line, and the links open their sections", async () => {
    const { adapter, selectSection } = draw(async () => {
      throw adapterError("CapabilityNotSupportedException", "Capability not supported on this router: getDslInfo");
    });
    expect((await screen.findByRole("alert")).textContent).toContain("Couldn't load.");
    expect(adapter.getDslInfo).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByTestId("dsl-ping"));
    fireEvent.click(screen.getByTestId("dsl-speedtest"));
    expect(selectSection.mock.calls).toEqual([["diag"], ["speedtest"]]);
  });

  it("Refresh reads the line again", async () => {
    let reads = 0;
    draw(async () => ({ ...LINE, linkRetrains: reads++ }));
    await waitFor(() => expect(text("dsl-tile-retrains-value")).toBe("0"));
    fireEvent.click(screen.getByTestId("dsl-refresh"));
    await waitFor(() => expect(text("dsl-tile-retrains-value")).toBe("1"));
  });
});
