import { act, fireEvent, screen, waitFor } from "@testing-library/react";

import { adapterError, renderWithKit, startTestLanguage } from "../../platform/kit/testing";
import { resetStorage } from "../../platform/storage/backing";
import { DiagScreen } from "./DiagScreen";

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
});

const PING_OK = `PING 1.1.1.1 (1.1.1.1) 56(84) bytes of data.

--- 1.1.1.1 ping statistics ---
4 packets transmitted, 4 received, 0% packet loss, time 3005ms
rtt min/avg/max/mdev = 9.1/10.4/12.0/0.9 ms
`;

const PING_LOSSY = "4 packets transmitted, 3 packets received, 25.0% packet loss\n";

const TRACE = `traceroute to 1.1.1.1 (1.1.1.1), 30 hops max, 60 byte packets
 1  192.168.1.1  0.512 ms
 2  10.0.0.1  4.1 ms 3.9 ms 4.0 ms
 3  * * *
`;

interface Pending {
  target: string;
  signal: AbortSignal | undefined;
  resolve: (text: string) => void;
  reject: (error: unknown) => void;
}

/** An adapter whose calls wait until the test settles them. */
function waitingAdapter() {
  const calls: { tool: string; pending: Pending }[] = [];
  const call = (tool: string) => (target: string, signal?: AbortSignal) =>
    new Promise<string>((resolve, reject) => {
      calls.push({ tool, pending: { target, signal, resolve, reject } });
    });
  return { adapter: { pingHost: vi.fn(call("ping")), tracerouteHost: vi.fn(call("traceroute")) }, calls };
}

const text = (testId: string) => screen.getByTestId(testId).textContent;

async function runAndAnswer(answer: (pending: Pending) => void) {
  const fake = waitingAdapter();
  renderWithKit(<DiagScreen adapter={fake.adapter} />);
  fireEvent.click(screen.getByTestId("diag-run"));
  await waitFor(() => expect(fake.calls).toHaveLength(1));
  const pending = fake.calls[0]?.pending;
  if (!pending) throw new Error("no call");
  await act(async () => answer(pending));
  return fake;
}

describe("the diagnostics screen", () => {
  it("starts empty, then runs a ping to the trimmed target and shows its summary", async () => {
    const fake = waitingAdapter();
    renderWithKit(<DiagScreen adapter={fake.adapter} />);
    expect(screen.getByTestId("diag-empty")).toBeTruthy();
    fireEvent.change(screen.getByTestId("diag-target"), { target: { value: "  1.1.1.1  " } });
    fireEvent.click(screen.getByTestId("diag-run"));
    await waitFor(() => expect(fake.calls).toHaveLength(1));
    expect(fake.calls[0]?.pending.target).toBe("1.1.1.1");
    expect(text("diag-waiting")).toContain("Pinging 1.1.1.1…");
    expect(text("diag-run")).toBe("Stop");
    expect((screen.getByTestId("diag-target") as HTMLInputElement).disabled).toBe(true);
    expect((screen.getByTestId("diag-tool-traceroute") as HTMLButtonElement).disabled).toBe(true);

    await act(async () => fake.calls[0]?.pending.resolve(PING_OK));
    expect(text("diag-health")).toBe("Healthy");
    expect(text("diag-lost")).toBe("0 / 4");
    expect(text("diag-avg")).toBe("10.4 ms");
    expect(text("diag-range")).toBe("9 – 12 ms");
    expect(text("diag-raw-text")).toBe(PING_OK);
    expect(text("diag-run")).toBe("Run ping");
  });

  it("shows high loss with the bar at the received share", async () => {
    await runAndAnswer((pending) => pending.resolve(PING_LOSSY));
    expect(text("diag-health")).toBe("High loss");
    expect(screen.getByTestId("diag-bar").dataset.percent).toBe("75");
    expect(text("diag-lost")).toBe("1 / 4");
    expect(text("diag-avg")).toBe("—");
  });

  it("shows (no output) and no summary for an empty answer", async () => {
    await runAndAnswer((pending) => pending.resolve(""));
    expect(text("diag-raw-text")).toBe("(no output)");
    expect(screen.queryByTestId("diag-health")).toBeNull();
    expect(text("diag-sent")).toBe("—");
  });

  it("turns a failure into the output and an error notice", async () => {
    await runAndAnswer((pending) => pending.reject(adapterError("CapabilityNotSupportedException", "Capability not supported on this router: pingHost")));
    expect(text("diag-raw-text")).toBe("Error: Capability not supported on this router: pingHost");
    expect(screen.getByRole("alert").textContent).toBe("Error: Capability not supported on this router: pingHost");
  });

  it("lists the hops of a traceroute", async () => {
    const fake = waitingAdapter();
    renderWithKit(<DiagScreen adapter={fake.adapter} />);
    fireEvent.click(screen.getByTestId("diag-tool-traceroute"));
    expect(text("diag-run")).toBe("Run traceroute");
    fireEvent.click(screen.getByTestId("diag-run"));
    await waitFor(() => expect(fake.calls).toHaveLength(1));
    expect(fake.calls[0]?.tool).toBe("traceroute");
    await act(async () => fake.calls[0]?.pending.resolve(TRACE));
    expect(text("diag-hop-count")).toBe("3 hops");
    expect(screen.getAllByTestId("diag-hop-host").map((host) => host.textContent)).toEqual(["192.168.1.1", "10.0.0.1", "* * *"]);
    expect(screen.getAllByTestId("diag-hop-time").map((time) => time.textContent)).toEqual(["1 ms", "4 ms", "—"]);
  });

  it("Stop raises the run's signal and the screen is idle again once the call settles", async () => {
    const fake = waitingAdapter();
    renderWithKit(<DiagScreen adapter={fake.adapter} />);
    fireEvent.click(screen.getByTestId("diag-tool-traceroute"));
    fireEvent.click(screen.getByTestId("diag-run"));
    await waitFor(() => expect(fake.calls).toHaveLength(1));
    const pending = fake.calls[0]?.pending;
    pending?.signal?.addEventListener("abort", () => pending.reject(adapterError("AbortError", "Aborted")));
    fireEvent.click(screen.getByTestId("diag-run"));
    expect(pending?.signal?.aborted).toBe(true);
    await waitFor(() => expect(text("diag-run")).toBe("Run traceroute"));
    expect(text("diag-raw-text")).toBe("Error: Aborted");
    // A new run gets a fresh signal.
    fireEvent.click(screen.getByTestId("diag-run"));
    await waitFor(() => expect(fake.calls).toHaveLength(2));
    expect(fake.calls[1]?.pending.signal?.aborted).toBe(false);
  });

  it("fills the target from a quick button, marks it, and refuses a blank target", async () => {
    const fake = waitingAdapter();
    renderWithKit(<DiagScreen adapter={fake.adapter} />);
    expect(screen.getByTestId("diag-quick-1.1.1.1").getAttribute("aria-pressed")).toBe("true");
    fireEvent.click(screen.getByTestId("diag-quick-8.8.8.8"));
    expect((screen.getByTestId("diag-target") as HTMLInputElement).value).toBe("8.8.8.8");
    expect(screen.getByTestId("diag-quick-8.8.8.8").getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByTestId("diag-quick-1.1.1.1").getAttribute("aria-pressed")).toBe("false");
    fireEvent.change(screen.getByTestId("diag-target"), { target: { value: "   " } });
    expect((screen.getByTestId("diag-run") as HTMLButtonElement).disabled).toBe(true);
  });

  it("Clear returns to the empty view", async () => {
    await runAndAnswer((pending) => pending.resolve(PING_OK));
    fireEvent.click(screen.getByTestId("diag-clear"));
    expect(screen.getByTestId("diag-empty")).toBeTruthy();
    expect(screen.queryByTestId("diag-raw")).toBeNull();
  });
});
