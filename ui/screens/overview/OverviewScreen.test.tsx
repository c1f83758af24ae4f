import { focusManager } from "@tanstack/react-query";
import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";

import { renderWithKit, startTestLanguage } from "../../platform/kit/testing";
import { createQueryCache } from "../../platform/kit";
import type { ConnectedDevice, DslInfo, WifiNetwork } from "../../platform/router";
import { appendAudit, readAudit, setAlias } from "../../platform/storage";
import { resetStorage, storage } from "../../platform/storage/backing";
import { routerInfo } from "../../platform/routerInfo/testing";
import { fakeSystem } from "../../platform/wifi/testing";
import { OverviewScreen } from "./OverviewScreen";

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
});

afterEach(() => vi.useRealTimers());

function net(overrides: Partial<WifiNetwork> = {}): WifiNetwork {
  return { ssid: "Home", password: "abc", band: "ghz24", enabled: true, security: "wpa2", ...overrides };
}

function device(n: number, overrides: Partial<ConnectedDevice> = {}): ConnectedDevice {
  const hex = n.toString(16).padStart(2, "0");
  return { mac: `00:00:5e:00:53:${hex}`, ip: `192.0.2.${n}`, hostname: `host-${n}`, connectionType: "ethernet", isOnline: true, ...overrides };
}

interface Reads {
  networks?: WifiNetwork[] | Error;
  devices?: ConnectedDevice[] | Error;
  dsl?: DslInfo;
  readDsl?: boolean;
}

function fakeAdapter(reads: Reads = {}) {
  const answer = <T,>(value: T | Error) => (value instanceof Error ? Promise.reject(value) : Promise.resolve(value));
  const info = routerInfo();
  info.capabilities.readDsl = reads.readDsl ?? true;
  const ops = {
    detectRouter: vi.fn(() => Promise.resolve(info)),
    getAllWifiNetworks: vi.fn(() => answer(reads.networks ?? [net()])),
    getConnectedDevices: vi.fn(() => answer(reads.devices ?? [])),
    getDslInfo: vi.fn(() => Promise.resolve(reads.dsl ?? { lineStatus: "Up", downstreamMbps: 40, upstreamMbps: 10, uptime: 90061 })),
    changeWifiSsid: vi.fn(() => Promise.resolve()),
    changeWifiPassword: vi.fn(() => Promise.resolve()),
  };
  return ops;
}

/** A cache that gives up at once, so a failed read shows its fallback without waiting for retries. */
function impatientCache() {
  const client = createQueryCache();
  client.setDefaultOptions({ queries: { ...client.getDefaultOptions().queries, retry: false } });
  return client;
}

function draw(reads: Reads = {}) {
  const ops = fakeAdapter(reads);
  const selectSection = vi.fn();
  const client = impatientCache();
  const view = renderWithKit(
    <OverviewScreen adapter={ops as never} selectSection={selectSection} system={fakeSystem("Home")} />,
    client,
  );
  return { ops, selectSection, ...view };
}

const text = (testId: string) => screen.getByTestId(testId).textContent;

describe("Wi-Fi card and figures", () => {
  it("without networks: no primary network, 0 / 0 without a hint, no security", async () => {
    draw({ networks: [] });
    expect(await screen.findByTestId("overview-no-primary")).toBeTruthy();
    expect(text("overview-no-primary")).toBe("No primary network");
    expect(text("overview-kpi-wifi-value")).toBe("0 / 0");
    expect(screen.queryByTestId("overview-kpi-wifi-hint")).toBeNull();
    expect(text("overview-kpi-security-value")).toBe("—");
  });

  it("with every network disabled the first one is still the card's network", async () => {
    draw({ networks: [net({ ssid: "First", band: "ghz5", enabled: false }), net({ ssid: "Second", enabled: false })] });
    expect(await screen.findByText("First")).toBeTruthy();
    expect(text("overview-wifi-band")).toBe("5 GHz · primary");
  });

  it("prefers the first enabled 2.4 GHz network and shows its security as strong", async () => {
    draw({
      networks: [
        net({ ssid: "Five", band: "ghz5", apInstId: "DEV.WIFI.AP5" }),
        net({ ssid: "Two", apInstId: "DEV.WIFI.AP1", security: "wpa3" }),
      ],
    });
    expect(await screen.findByText("Two")).toBeTruthy();
    expect(text("overview-kpi-wifi-value")).toBe("2 / 2");
    expect(text("overview-kpi-wifi-hint")).toBe("SSIDs 5 · 1");
    expect(text("overview-kpi-security-value")).toBe("Strong");
    expect(text("overview-kpi-security-hint")).toBe("wpa3");
  });

  it.each([
    ["abc", 8],
    ["p".repeat(20), 20],
  ])("masks %j with %i dots and reveals it on a press", async (password, dots) => {
    draw({ networks: [net({ password })] });
    await screen.findByTestId("overview-wifi-password");
    expect(text("overview-wifi-password")).toBe("•".repeat(dots));
    fireEvent.click(screen.getByTestId("overview-wifi-password-toggle"));
    expect(text("overview-wifi-password")).toBe(password);
  });

  it("reveals an empty password as (empty)", async () => {
    draw({ networks: [net({ password: "" })] });
    fireEvent.click(await screen.findByTestId("overview-wifi-password-toggle"));
    expect(text("overview-wifi-password")).toBe("(empty)");
  });

  it("opens the rename and password dialogs for the card's network and logs a password change", async () => {
    const { ops } = draw({ networks: [net({ ssid: "Five", band: "ghz5" })] });
    fireEvent.click(await screen.findByTestId("overview-wifi-rename"));
    expect(screen.getByRole("dialog").textContent).toContain("Rename 5 GHz network");
    fireEvent.keyDown(document, { key: "Escape" });

    expect(screen.queryByTestId("overview-activity")).toBeNull();
    fireEvent.click(screen.getByTestId("overview-wifi-pwd"));
    fireEvent.change(screen.getByTestId("wifi-pwd-new"), { target: { value: "new-pass-1" } });
    fireEvent.change(screen.getByTestId("wifi-pwd-confirm"), { target: { value: "new-pass-1" } });
    fireEvent.click(screen.getByTestId("wifi-password-dialog-submit"));
    await screen.findByTestId("wifi-rejoin-dialog");
    expect(ops.changeWifiPassword).toHaveBeenCalledWith("new-pass-1", "ghz5");
    fireEvent.click(screen.getByTestId("wifi-rejoin-dialog-submit"));
    // Saving from the card re-reads the networks, and the change shows in the recent activity.
    await waitFor(() => expect(ops.getAllWifiNetworks).toHaveBeenCalledTimes(2));
    expect(within(screen.getByTestId("overview-activity")).getByText("WiFi password")).toBeTruthy();
  });

  it("opens the join code of the card's network", async () => {
    draw({ networks: [net({ ssid: "Home" })] });
    fireEvent.click(await screen.findByTestId("overview-wifi-qr"));
    expect(await screen.findByTestId("wifi-qr-image")).toBeTruthy();
  });
});

describe("internet card", () => {
  it("shows a line that is up with its figures and facts", async () => {
    draw({ dsl: { lineStatus: "Up", downstreamMbps: 71.4, upstreamMbps: 20, uptime: 90061, snrMargin: 9, profile: "198.51.100.7", mode: "VDSL2" } });
    await waitFor(() => expect(text("overview-internet-status")).toBe("Connected · DSL Up"));
    expect(text("overview-down")).toBe("71.4 Mbps");
    expect(text("overview-up")).toBe("20 Mbps");
    const facts = within(screen.getByTestId("overview-facts")).getAllByRole("listitem");
    expect(facts.map((fact) => fact.textContent)).toEqual(["Uptime 1d 1h 1m", "SNR 9 dB", "IP 198.51.100.7", "VDSL2"]);
    expect(text("overview-kpi-uptime-value")).toBe("1d 1h 1m");
    expect(text("overview-kpi-uptime-hint")).toBe("DSL up");
    expect(screen.getByTestId("overview-kpi-uptime").dataset.tone).toBeUndefined();
  });

  it("shows a line that is down by its own word, with the unknown-status hint in the warning tone", async () => {
    draw({ dsl: { lineStatus: "Down" } });
    await waitFor(() => expect(text("overview-internet-status")).toBe("Down"));
    expect(text("overview-down")).toBe("— Mbps");
    expect(screen.queryByTestId("overview-facts")).toBeNull();
    expect(text("overview-kpi-uptime-value")).toBe("—");
    expect(text("overview-kpi-uptime-hint")).toBe("DSL status unknown");
    expect(screen.getByTestId("overview-kpi-uptime").dataset.tone).toBe("warning");
  });

  it("never reads the line of a router without line information", async () => {
    const { ops } = draw({ readDsl: false });
    await waitFor(() => expect(text("overview-internet-status")).toBe("Unknown"));
    expect(text("overview-down")).toBe("— Mbps");
    expect(ops.getDslInfo).not.toHaveBeenCalled();
  });

  it("re-reads the line on every visit and when the window regains focus", async () => {
    const ops = fakeAdapter();
    const client = impatientCache();
    const first = renderWithKit(<OverviewScreen adapter={ops as never} selectSection={vi.fn()} />, client);
    await waitFor(() => expect(ops.getDslInfo).toHaveBeenCalledTimes(1));
    first.unmount();
    renderWithKit(<OverviewScreen adapter={ops as never} selectSection={vi.fn()} />, client);
    await waitFor(() => expect(ops.getDslInfo).toHaveBeenCalledTimes(2));
    // The networks are still fresh and are not asked again.
    expect(ops.getAllWifiNetworks).toHaveBeenCalledTimes(1);
    try {
      act(() => {
        focusManager.setFocused(false);
        focusManager.setFocused(true);
      });
      await waitFor(() => expect(ops.getDslInfo).toHaveBeenCalledTimes(3));
      expect(ops.getAllWifiNetworks).toHaveBeenCalledTimes(1);
    } finally {
      focusManager.setFocused(undefined);
    }
  });
});

describe("devices card", () => {
  it("lists the first five online devices while the count says six", async () => {
    const devices = [1, 2, 3, 4, 5, 6].map((n) => device(n));
    devices.splice(2, 0, device(9, { isOnline: false }));
    draw({ devices });
    await screen.findByTestId("overview-device-0");
    expect(text("overview-devices-count")).toBe("6 currently active");
    expect(screen.getAllByTestId(/^overview-device-\d$/)).toHaveLength(5);
    expect(within(screen.getByTestId("overview-device-2")).getByTestId("overview-device-name").textContent).toBe("host-3");
    expect(text("overview-kpi-devices-value")).toBe("6");
    expect(text("overview-kpi-devices-hint")).toBe("7 known");
  });

  it("names a device by its alias and redraws when an alias changes", async () => {
    draw({ devices: [device(1, { connectionType: "wifi" })] });
    const row = await screen.findByTestId("overview-device-0");
    expect(within(row).getByTestId("overview-device-name").textContent).toBe("host-1");
    expect(within(row).getByTestId("overview-device-tag").textContent).toBe("WIFI");
    act(() => setAlias("00:00:5E:00:53:01", "Kitchen tablet"));
    expect(within(screen.getByTestId("overview-device-0")).getByTestId("overview-device-name").textContent).toBe("Kitchen tablet");
  });

  it("says so when nothing is online", async () => {
    draw({ devices: [device(1, { isOnline: false })] });
    expect((await screen.findByTestId("overview-no-online")).textContent).toBe("No devices online right now.");
  });

  it("a failed device read leaves the other cards working", async () => {
    draw({ devices: new Error("router timeout"), networks: [net({ ssid: "StillHere" })] });
    expect(await screen.findByTestId("overview-no-online")).toBeTruthy();
    expect(screen.getByText("StillHere")).toBeTruthy();
    expect(text("overview-kpi-devices-value")).toBe("0");
  });

  it("a failed network read shows no primary network", async () => {
    draw({ networks: new Error("boom") });
    expect(await screen.findByTestId("overview-no-primary")).toBeTruthy();
  });
});

describe("header and recent activity", () => {
  it("greets the remembered user by name and shows when the data was read", async () => {
    storage.setItem("brivane:last-username", "sara");
    vi.useFakeTimers({ shouldAdvanceTime: true, now: new Date(2026, 0, 5, 9, 0, 0) });
    draw();
    expect(text("overview-greeting")).toBe("Good morning, sara.");
    await waitFor(() => expect(text("overview-updated")).toBe("Updated just now"));
    await act(async () => vi.advanceTimersByTime(90_000));
    expect(text("overview-updated")).toBe("Updated 2m ago");
  });

  it("greets Admin plainly", () => {
    storage.setItem("brivane:last-username", "Admin");
    vi.useFakeTimers({ shouldAdvanceTime: true, now: new Date(2026, 0, 5, 18, 0, 0) });
    draw();
    expect(text("overview-greeting")).toBe("Good evening.");
  });

  it("shows the last five audit entries newest first, and nothing with an empty log", async () => {
    const { unmount } = draw();
    await screen.findByTestId("overview-wifi-band");
    expect(screen.queryByTestId("overview-activity")).toBeNull();
    unmount();
    for (let i = 1; i <= 8; i++) appendAudit({ action: `custom.${i}` }, 1_000 * i);
    expect(readAudit()).toHaveLength(8);
    draw();
    const items = within(screen.getByTestId("overview-activity-list")).getAllByRole("listitem");
    expect(items.map((item) => item.querySelector(".audit-body")?.textContent)).toEqual([
      "custom.8",
      "custom.7",
      "custom.6",
      "custom.5",
      "custom.4",
    ]);
  });

  it.each([
    ["overview-qa-devices", "devices"],
    ["overview-qa-parental", "parental"],
    ["overview-qa-reboot", "system"],
    ["overview-line-details", "dsl"],
    ["overview-speedtest", "speedtest"],
    ["overview-kpi-devices", "devices"],
    ["overview-kpi-wifi", "wifi"],
    ["overview-kpi-uptime", "dsl"],
    ["overview-kpi-security", "admin"],
    ["overview-view-all", "devices"],
  ])("%s opens %s", async (testId, section) => {
    const { selectSection } = draw();
    fireEvent.click(await screen.findByTestId(testId));
    expect(selectSection).toHaveBeenCalledWith(section);
  });

  it("the audit link opens the settings", () => {
    appendAudit({ action: "reboot" });
    const { selectSection } = draw();
    fireEvent.click(screen.getByTestId("overview-audit-link"));
    expect(selectSection).toHaveBeenCalledWith("settings");
  });
});
