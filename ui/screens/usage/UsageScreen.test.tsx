import { act, fireEvent, screen, waitFor } from "@testing-library/react";

import { renderWithKit, startTestLanguage } from "../../platform/kit/testing";
import { readDataPlan, readUsageStore, saveDataPlan } from "../../platform/storage";
import { resetStorage } from "../../platform/storage/backing";
import { UsageScreen } from "./UsageScreen";
import { createUsageSource, type UsageSource } from "./usageSource";

const GB = 1024 ** 3;
let sources: UsageSource[] = [];

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
});

afterEach(() => {
  for (const source of sources) source.stop();
  sources = [];
});

/** A source whose counters answer the given readings in turn (an Error fails that read). */
function sourceReading(readings: ({ rx: number; tx: number } | Error)[]) {
  let index = 0;
  const readCounters = vi.fn(async () => {
    const reading = readings[Math.min(index, readings.length - 1)];
    index += 1;
    if (reading instanceof Error || reading === undefined) throw reading ?? new Error("none");
    return reading;
  });
  const source = createUsageSource({ readCounters, hostPresent: true });
  sources.push(source);
  return { source, readCounters };
}

const text = (testId: string) => screen.getByTestId(testId).textContent;

describe("the sampler", () => {
  it("samples at once, counts the next read's growth, skips a failed read and ignores a reset", async () => {
    const { source, readCounters } = sourceReading([
      { rx: 1000, tx: 500 },
      { rx: 3000, tx: 800 },
      new Error("Host busy"),
      { rx: 4000, tx: 800 },
      { rx: 100, tx: 0 },
    ]);
    await waitFor(() => expect(readCounters).toHaveBeenCalledTimes(1));
    const day = async () => (await source.querySummary("day")).wifiTotal;
    expect(await day()).toBe(2300);
    expect(await day()).toBe(2300); // the failed read loses nothing…
    expect(await day()).toBe(3300); // …the next one counts the whole difference
    expect(await day()).toBe(3300); // a reset counts nothing
    expect(readUsageStore().last).toStrictEqual({ rx: 100, tx: 0 });
  });

  it("answers empty summaries without a Host and reads nothing", async () => {
    const readCounters = vi.fn(async () => ({ rx: 1, tx: 1 }));
    const source = createUsageSource({ readCounters, hostPresent: false });
    expect(await source.querySummary("month")).toStrictEqual({ range: "month", buckets: [], wifiTotal: 0 });
    expect(readCounters).not.toHaveBeenCalled();
  });
});

describe("the data-usage screen", () => {
  it("starts on the month, shows the total and asks for a plan", async () => {
    const { source } = sourceReading([{ rx: 0, tx: 0 }, { rx: 150 * 1024 ** 2, tx: 0 }]);
    renderWithKit(<UsageScreen source={source} />);
    await waitFor(() => expect(text("usage-total")).toBe("150 MB"));
    expect(screen.getByTestId("usage-range-month").getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByText("Used this month")).toBeTruthy();
    expect(screen.getByTestId("usage-set-plan")).toBeTruthy();
    expect(text("usage-stat-avg")).toBe("5.0 MB");
    expect(text("usage-stat-proj")).toBe("~150 MB");
    fireEvent.click(screen.getByTestId("usage-range-day"));
    await waitFor(() => expect(screen.getByText("Used today")).toBeTruthy());
  });

  it("tells that usage builds up while nothing is counted yet", async () => {
    const { source } = sourceReading([{ rx: 5, tx: 5 }]);
    renderWithKit(<UsageScreen source={source} />);
    expect(await screen.findByTestId("usage-building")).toBeTruthy();
  });

  it.each([
    [9, "90%", "warning", "1.0 GB left"],
    [12, "100%", "danger", "0.0 GB left"],
  ])("with a 10 GB plan, %d GB used reads %s in the %s colour", async (usedGb, percent, tone, left) => {
    saveDataPlan({ quotaGb: 10, resetDay: 1 });
    const { source } = sourceReading([{ rx: 0, tx: 0 }, { rx: usedGb * GB, tx: 0 }]);
    renderWithKit(<UsageScreen source={source} />);
    await waitFor(() => expect(text("usage-quota-percent")).toBe(percent));
    expect(screen.getByTestId("usage-quota").dataset.tone).toBe(tone);
    expect(text("usage-plan-line")).toBe(`of 10 GB plan · ${left}`);
    expect(text("usage-reset")).toMatch(/^\d+ days to reset$/);
  });

  it("saves a plan only when it is valid, and a press outside closes the dialog", async () => {
    const { source } = sourceReading([{ rx: 0, tx: 0 }]);
    renderWithKit(<UsageScreen source={source} />);
    fireEvent.click(await screen.findByTestId("usage-set-plan"));
    expect((screen.getByTestId("usage-plan-quota") as HTMLInputElement).value).toBe("200");
    expect((screen.getByTestId("usage-plan-reset") as HTMLInputElement).value).toBe("1");
    fireEvent.change(screen.getByTestId("usage-plan-reset"), { target: { value: "29" } });
    expect((screen.getByTestId("usage-plan-dialog-submit") as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(screen.getByTestId("usage-plan-reset"), { target: { value: "15" } });
    fireEvent.change(screen.getByTestId("usage-plan-quota"), { target: { value: "50" } });
    fireEvent.click(screen.getByTestId("usage-plan-dialog-submit"));
    expect(readDataPlan()).toStrictEqual({ quotaGb: 50, resetDay: 15 });
    await waitFor(() => expect(screen.queryByTestId("usage-plan-dialog")).toBeNull());
    expect(text("usage-plan-line")).toContain("of 50 GB plan");

    fireEvent.click(screen.getByTestId("usage-quota"));
    const backdrop = document.querySelector(".kit-dialog-backdrop");
    if (!backdrop) throw new Error("no backdrop");
    act(() => {
      fireEvent.mouseDown(backdrop);
    });
    expect(screen.queryByTestId("usage-plan-dialog")).toBeNull();
  });
});
