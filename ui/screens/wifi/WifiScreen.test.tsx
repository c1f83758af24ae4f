import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";

import { renderWithKit, startTestLanguage } from "../../platform/kit/testing";
import { resetStorage, storage } from "../../platform/storage/backing";
import { setWindowWidth } from "../../platform/kit/testing";
import { routerError } from "../../platform/router";
import { fakeClipboard, network, wifiAdapter } from "../../platform/wifi/testing";
import { WifiScreen } from "./WifiScreen";

const AP1 = network({ ssid: "Home", band: "ghz24", apInstId: "DEV.WIFI.AP1", password: "abc" });
const AP2 = network({ ssid: "Guest", band: "ghz24", apInstId: "DEV.WIFI.AP2", enabled: false });
const AP5 = network({ ssid: "Home-5G", band: "ghz5", apInstId: "DEV.WIFI.AP5", password: "p".repeat(20), hidden: true });

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
  setWindowWidth(1280);
});

async function draw(networks = [AP1, AP2, AP5]) {
  const fake = wifiAdapter({ networks });
  const view = renderWithKit(<WifiScreen adapter={fake.adapter} />);
  await screen.findByTestId("wifi-card-0");
  return { ...fake, ...view };
}

function switchIn(container: HTMLElement, testId: string): HTMLElement {
  return within(within(container).getByTestId(testId)).getByRole("switch");
}

describe("band tiles", () => {
  it("show only the bands that have networks", async () => {
    await draw([AP5]);
    expect(screen.queryByTestId("wifi-band-tile-ghz24")).toBeNull();
    const tile = screen.getByTestId("wifi-band-tile-ghz5");
    expect(tile.dataset.state).toBe("on");
    expect(tile.textContent).toContain("5 GHz");
    expect(tile.textContent).toContain("5");
  });

  it("turn a radio off with the opposite state, busy while writing, then re-read the list", async () => {
    let finish!: () => void;
    const { ops } = await draw();
    ops.setWifiBandEnabled.mockImplementationOnce(() => new Promise<void>((resolve) => (finish = resolve)));
    const tile = screen.getByTestId("wifi-band-tile-ghz24");
    expect(tile.dataset.state).toBe("on");
    const control = within(tile).getByRole("switch");
    fireEvent.click(control);
    // Writes start on the next tick of the cache, not inside the click.
    await waitFor(() => expect(ops.setWifiBandEnabled).toHaveBeenCalledWith("ghz24", false));
    await waitFor(() => expect(control.getAttribute("aria-busy")).toBe("true"));
    expect(ops.getAllWifiNetworks).toHaveBeenCalledTimes(1);
    await act(async () => finish());
    await waitFor(() => expect(ops.getAllWifiNetworks).toHaveBeenCalledTimes(2));
    expect(control.getAttribute("aria-busy")).toBeNull();
  });

  it("report a failed radio write and keep the list as read", async () => {
    const { ops } = await draw();
    ops.setWifiBandEnabled.mockRejectedValueOnce(new Error("router said no"));
    fireEvent.click(within(screen.getByTestId("wifi-band-tile-ghz5")).getByRole("switch"));
    expect(await screen.findByText("Radio toggle failed: The router could not complete the request. (router said no)")).toBeTruthy();
    expect(ops.getAllWifiNetworks).toHaveBeenCalledTimes(1);
  });
});

describe("a failed write in Arabic", () => {
  it("reports the router's refusal by its kind, without the router's English", async () => {
    const { ops } = await draw();
    startTestLanguage("ar");
    ops.setWifiBandEnabled.mockRejectedValueOnce(
      routerError({ name: "OperationFailedException", message: "wlan radio busy", kind: "refused", code: "-3" }),
    );
    fireEvent.click(within(screen.getByTestId("wifi-band-tile-ghz5")).getByRole("switch"));
    const notice = await screen.findByText("تعذّر تبديل الموجة: رفض الراوتر الطلب (رمزه: -3).");
    expect(notice.textContent).not.toContain("wlan radio busy");
  });
});

describe("network switches", () => {
  it("enable sends the network's apInstId with the opposite state", async () => {
    const { ops } = await draw();
    fireEvent.click(switchIn(screen.getByTestId("wifi-card-1"), "wifi-enable-switch"));
    await waitFor(() => expect(ops.setSsidEnabled).toHaveBeenCalledWith("DEV.WIFI.AP2", true));
    await waitFor(() => expect(ops.getAllWifiNetworks).toHaveBeenCalledTimes(2));
  });

  it("enable without an apInstId sends band-position from the grid and an empty name from the table", async () => {
    const bare = network({ ssid: "Bare", band: "ghz5" });
    const { ops } = await draw([AP1, bare]);
    fireEvent.click(switchIn(screen.getByTestId("wifi-card-1"), "wifi-enable-switch"));
    await waitFor(() => expect(ops.setSsidEnabled).toHaveBeenLastCalledWith("ghz5-1", false));
    await waitFor(() => expect(ops.getAllWifiNetworks).toHaveBeenCalledTimes(2));

    fireEvent.click(screen.getByTestId("wifi-view-table"));
    fireEvent.click(switchIn(screen.getByTestId("wifi-row-1"), "wifi-enable-switch"));
    await waitFor(() => expect(ops.setSsidEnabled).toHaveBeenLastCalledWith("", false));
  });

  it("grid positions count in the filtered list", async () => {
    const bare = network({ ssid: "Bare", band: "ghz5" });
    const { ops } = await draw([AP1, AP2, bare]);
    fireEvent.click(screen.getByTestId("wifi-filter-ghz5"));
    fireEvent.click(switchIn(screen.getByTestId("wifi-card-0"), "wifi-enable-switch"));
    await waitFor(() => expect(ops.setSsidEnabled).toHaveBeenCalledWith("ghz5-0", false));
  });

  it("hide applies to the band and is disabled while the network is off", async () => {
    const { ops } = await draw();
    const hideOff = switchIn(screen.getByTestId("wifi-card-1"), "wifi-hide-switch");
    expect((hideOff as HTMLButtonElement).disabled).toBe(true);
    const hide5 = switchIn(screen.getByTestId("wifi-card-2"), "wifi-hide-switch");
    expect(hide5.getAttribute("aria-checked")).toBe("true");
    fireEvent.click(hide5);
    await waitFor(() => expect(ops.setSsidHidden).toHaveBeenCalledWith("ghz5", false));
  });

  it("a running hide write marks every hide switch of that band busy", async () => {
    const second24 = network({ ssid: "Second", band: "ghz24", apInstId: "DEV.WIFI.AP3" });
    const { ops } = await draw([AP1, second24, AP5]);
    ops.setSsidHidden.mockImplementationOnce(() => new Promise<void>(() => undefined));
    fireEvent.click(switchIn(screen.getByTestId("wifi-card-0"), "wifi-hide-switch"));
    await waitFor(() => expect(switchIn(screen.getByTestId("wifi-card-1"), "wifi-hide-switch").getAttribute("aria-busy")).toBe("true"));
    expect(switchIn(screen.getByTestId("wifi-card-2"), "wifi-hide-switch").getAttribute("aria-busy")).toBeNull();
    expect(switchIn(screen.getByTestId("wifi-card-1"), "wifi-enable-switch").getAttribute("aria-busy")).toBeNull();
  });

  it("a failed enable write sends its error notice", async () => {
    const { ops } = await draw();
    ops.setSsidEnabled.mockRejectedValueOnce(new Error("busy"));
    fireEvent.click(switchIn(screen.getByTestId("wifi-card-0"), "wifi-enable-switch"));
    expect(await screen.findByText("Enable toggle failed: The router could not complete the request. (busy)")).toBeTruthy();
  });
});

describe("list", () => {
  it("labels a network by its AP number, and leaves the label out when the router's name has none", async () => {
    const tr069 = network({ ssid: "Fibre", band: "ghz24", apInstId: "InternetGatewayDevice.LANDevice.1.WLANConfiguration.1", security: "wpa2" });
    await draw([AP1, tr069]);
    expect(screen.getByTestId("wifi-card-0").textContent).toContain("AP 1");
    const card = screen.getByTestId("wifi-card-1");
    expect(card.textContent).not.toContain("AP");
    expect(card.textContent).toContain("wpa2");
    expect(screen.getByTestId("wifi-band-tile-ghz24").querySelector(".wifi-tile-aps")?.textContent).toBe("1");
    fireEvent.click(screen.getByTestId("wifi-view-table"));
    expect(screen.getByTestId("wifi-row-1").textContent).not.toContain("AP?");
    expect(screen.getByTestId("wifi-row-0").textContent).toContain("AP1");
  });

  it("marks the first card primary only when it is an enabled 2.4 GHz network", async () => {
    await draw([AP1, AP5]);
    expect(within(screen.getByTestId("wifi-card-0")).getByTestId("wifi-primary-mark").textContent).toBe("primary");
    fireEvent.click(screen.getByTestId("wifi-filter-ghz5"));
    expect(within(screen.getByTestId("wifi-card-0")).queryByTestId("wifi-primary-mark")).toBeNull();
  });

  it("counts the chips and filters; an empty filter says so", async () => {
    await draw([AP2]);
    expect(screen.getByTestId("wifi-filter-all").textContent).toBe("All 1");
    expect(screen.getByTestId("wifi-filter-enabled").textContent).toBe("Enabled 0");
    fireEvent.click(screen.getByTestId("wifi-filter-enabled"));
    expect(screen.getByTestId("wifi-empty").textContent).toBe("No WiFi networks configured.");
  });

  it("masks the password with at least 8 dots, reveals it and copies it", async () => {
    const clipboard = fakeClipboard();
    await draw();
    const card = screen.getByTestId("wifi-card-0");
    expect(within(card).getByTestId("wifi-password").textContent).toBe("••••••••");
    expect(within(screen.getByTestId("wifi-card-2")).getByTestId("wifi-password").textContent).toBe("•".repeat(20));
    fireEvent.click(within(card).getByRole("button", { name: "Show password" }));
    expect(within(card).getByTestId("wifi-password").textContent).toBe("abc");
    fireEvent.click(within(card).getByTestId("wifi-copy"));
    await waitFor(() => expect(clipboard.writeText).toHaveBeenCalledWith("abc"));
    // Nothing on the screen changes, so a notice confirms the copy.
    expect((await screen.findByRole("status")).textContent).toBe("Password copied to clipboard");
  });

  it("reveals an empty password as (empty)", async () => {
    await draw([network({ password: "" })]);
    fireEvent.click(screen.getByTestId("wifi-reveal"));
    expect(screen.getByTestId("wifi-password").textContent).toBe("(empty)");
  });

  it("shows a disabled network's banner instead of its password and buttons", async () => {
    await draw();
    const card = screen.getByTestId("wifi-card-1");
    expect(within(card).getByTestId("wifi-disabled-banner").textContent).toBe("SSID disabled — turn on to edit settings");
    expect(within(card).queryByTestId("wifi-password")).toBeNull();
    expect(within(card).queryByTestId("wifi-rename-button")).toBeNull();
  });

  it("stores the view, and windows under 768 px always show the grid", async () => {
    const { unmount } = await draw();
    fireEvent.click(screen.getByTestId("wifi-view-table"));
    expect(storage.getItem("brivane:wifi-view")).toBe("table");
    expect(screen.getByTestId("wifi-table")).toBeTruthy();
    const row = screen.getByTestId("wifi-row-1");
    expect(within(row).getByTestId("wifi-password").textContent).toBe("••••••••");
    expect(within(row).queryByTestId("wifi-reveal")).toBeNull();
    expect(within(row).queryByTestId("wifi-qr-button")).toBeNull();
    unmount();

    setWindowWidth(600);
    await draw();
    expect(screen.queryByTestId("wifi-table")).toBeNull();
    expect(screen.getByTestId("wifi-grid")).toBeTruthy();
  });

  it("opens the dialogs of the network whose button was pressed", async () => {
    await draw();
    fireEvent.click(within(screen.getByTestId("wifi-card-2")).getByTestId("wifi-rename-button"));
    expect(screen.getByRole("dialog").textContent).toContain("Rename 5 GHz network");
    expect((screen.getByTestId("wifi-ssid-input") as HTMLInputElement).value).toBe("Home-5G");
    fireEvent.keyDown(document, { key: "Escape" });
    fireEvent.click(within(screen.getByTestId("wifi-card-0")).getByTestId("wifi-pwd-button"));
    expect(screen.getByRole("dialog").textContent).toContain("Change 2.4 GHz password");
    fireEvent.keyDown(document, { key: "Escape" });
    fireEvent.click(within(screen.getByTestId("wifi-card-0")).getByTestId("wifi-qr-button"));
    expect(screen.getByRole("dialog").textContent).toContain("Join Home");
  });
});
