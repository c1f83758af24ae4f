// The devices screen against a stand-in adapter: what is listed and how it is named, the search,
// the actions menu, and each dialog's validation, router call, audit entry and cache invalidation.

import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";

import { adapterError, renderWithKit, startTestLanguage } from "../../platform/kit/testing";
import { RefreshAllButton, createQueryCache } from "../../platform/kit";
import type { ConnectedDevice } from "../../platform/router";
import { readAliases, readAudit, resetStorage, setAlias } from "../../platform/storage";
import { setWindowWidth } from "../../platform/kit/testing";
import type { ShellAdapter } from "../../platform/sections";
import { DevicesScreen } from "./DevicesScreen";
import { loadVendorTable } from "../../platform/devices";

// A small registry in place of the generated one: 00:1A:2B is deliberately not in it.
vi.mock("virtual:oui-vendors", () => ({
  default: { f0189e: "Apple, Inc.", "3c22fb": "Xiaomi Communications Co Ltd", "001132": "Synology Incorporated" },
}));

const LAPTOP: ConnectedDevice = {
  mac: "F0:18:9E:00:00:01",
  ip: "192.168.1.10",
  connectionType: "wifi",
  isOnline: true,
};
const NAS: ConnectedDevice = {
  mac: "00:11:32:AA:BB:CC",
  ip: "192.168.1.7",
  hostname: "nas",
  connectionType: "ethernet",
  isOnline: true,
};
const PRIVATE_PHONE: ConnectedDevice = {
  mac: "DA:A1:19:00:00:01",
  ip: "192.168.1.22",
  connectionType: "wifi",
  isOnline: false,
  lastSeen: Math.floor(Date.now() / 1000) - 2 * 3600,
};
const UNKNOWN: ConnectedDevice = {
  mac: "00:1A:2B:33:44:55",
  ip: "192.168.1.30",
  connectionType: "unknown",
  isOnline: false,
};
const STALE: ConnectedDevice = {
  mac: "3C:22:FB:99:99:99",
  ip: "0.0.0.0",
  hostname: "ghost",
  connectionType: "wifi",
  isOnline: true,
};
const DEVICES = [LAPTOP, NAS, PRIVATE_PHONE, UNKNOWN, STALE];

function fakeAdapter(devices: ConnectedDevice[] = DEVICES) {
  return {
    getConnectedDevices: vi.fn(() => Promise.resolve(devices)),
    addDhcpBinding: vi.fn(() => Promise.resolve()),
    addMacFilterEntry: vi.fn(() => Promise.resolve()),
    addParentalEntry: vi.fn(() => Promise.resolve()),
  };
}

async function renderScreen(adapter = fakeAdapter()) {
  const client = createQueryCache();
  // Keys other screens read: the writes must mark them stale.
  for (const key of ["bindings", "mac", "parental"]) client.setQueryData([key], []);
  const view = renderWithKit(<DevicesScreen adapter={adapter as unknown as ShellAdapter} />, client);
  await screen.findByTestId("devices-rows");
  return { ...view, adapter, client };
}

const row = (mac: string) => screen.getByTestId(`device-row-${mac.toLowerCase()}`);
const shownMacs = () => screen.queryAllByTestId("device-mac").map((cell) => cell.textContent);
const isStale = (client: ReturnType<typeof createQueryCache>, key: string) => client.getQueryState([key])?.isInvalidated === true;

async function openAction(mac: string, action: "rename" | "reserve" | "parental" | "block") {
  fireEvent.click(within(row(mac)).getByTestId("device-actions"));
  fireEvent.click(screen.getByTestId(`device-actions-menu-${action}`));
  return screen.findByRole("dialog");
}

beforeAll(async () => {
  await loadVendorTable();
});

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
  setWindowWidth(1280);
});

describe("the list", () => {
  it("leaves out devices without a usable address, in the list and in the counts", async () => {
    await renderScreen();
    expect(shownMacs()).toEqual([LAPTOP.mac, NAS.mac, PRIVATE_PHONE.mac, UNKNOWN.mac]);
    expect(screen.queryByText("ghost")).toBeNull();
    const counts = ["all", "online", "wired", "wifi"].map((chip) => screen.getByTestId(`devices-chip-${chip}`).dataset.count);
    expect(counts).toEqual(["4", "2", "1", "2"]);
  });

  it("names devices by host name, vendor, private address or prefix", async () => {
    await renderScreen();
    const name = (mac: string) => within(row(mac)).getByTestId("device-name").textContent;
    expect(name(NAS.mac)).toBe("nas");
    expect(name(LAPTOP.mac)).toBe("Apple, Inc. device");
    expect(name(PRIVATE_PHONE.mac)).toBe("Private device");
    expect(name(UNKNOWN.mac)).toBe("Device · 00:1a:2b");
  });

  it("shows the connection and last-seen columns by state", async () => {
    await renderScreen();
    const cell = (mac: string, id: string) => within(row(mac)).getByTestId(id).textContent;
    expect([cell(NAS.mac, "device-connection"), cell(NAS.mac, "device-last-seen")]).toEqual(["ETH", "now"]);
    expect([cell(LAPTOP.mac, "device-connection"), cell(LAPTOP.mac, "device-last-seen")]).toEqual(["WIFI", "now"]);
    expect([cell(PRIVATE_PHONE.mac, "device-connection"), cell(PRIVATE_PHONE.mac, "device-last-seen")]).toEqual(["offline", "2h"]);
    expect(cell(UNKNOWN.mac, "device-last-seen")).toBe("—");
  });

  it("the search ignores the connection label and looks at names, alias, vendor, address and MAC", async () => {
    setAlias(UNKNOWN.mac, "Garage sensor");
    await renderScreen();
    const search = screen.getByTestId("devices-search");
    const cases: Array<[string, string[]]> = [
      ["ETH", []],
      ["apple", [LAPTOP.mac]],
      [" NAS ", [NAS.mac]],
      ["garage", [UNKNOWN.mac]],
      ["192.168.1.2", [PRIVATE_PHONE.mac]],
      ["da:a1", [PRIVATE_PHONE.mac]],
    ];
    for (const [text, macs] of cases) {
      fireEvent.change(search, { target: { value: text } });
      expect({ text, macs: shownMacs() }).toEqual({ text, macs });
    }
  });

  it("says why the list is empty", async () => {
    await renderScreen();
    fireEvent.change(screen.getByTestId("devices-search"), { target: { value: "nothing like this" } });
    expect(screen.getByTestId("devices-empty").textContent).toBe("No devices match that filter.");
    fireEvent.change(screen.getByTestId("devices-search"), { target: { value: "" } });
    fireEvent.click(screen.getByTestId("devices-chip-wired"));
    expect(shownMacs()).toEqual([NAS.mac]);
  });

  it("with only stale entries it says no devices were reported", async () => {
    const adapter = fakeAdapter([STALE]);
    renderWithKit(<DevicesScreen adapter={adapter as unknown as ShellAdapter} />);
    expect((await screen.findByTestId("devices-empty")).textContent).toBe("No devices reported.");
  });

  it("the shell's Refresh reads the devices again and is inactive while reading", async () => {
    const adapter = fakeAdapter();
    renderWithKit(
      <>
        <RefreshAllButton />
        <DevicesScreen adapter={adapter as unknown as ShellAdapter} />
      </>,
    );
    await screen.findByTestId("devices-rows");
    let finish: (devices: ConnectedDevice[]) => void = () => undefined;
    adapter.getConnectedDevices.mockImplementationOnce(() => new Promise((resolve) => (finish = resolve)));
    const refresh = screen.getByRole("button", { name: /Refresh/ });
    fireEvent.click(refresh);
    await waitFor(() => expect(refresh).toHaveProperty("disabled", true));
    await act(async () => finish([NAS]));
    await waitFor(() => expect(shownMacs()).toEqual([NAS.mac]));
    expect(refresh).toHaveProperty("disabled", false);
    expect(adapter.getConnectedDevices).toHaveBeenCalledTimes(2);
  });

  it("on a narrow window the alias leads and the name follows; without alias the vendor follows", async () => {
    setWindowWidth(500);
    setAlias(NAS.mac, "Backup box");
    await renderScreen();
    expect(row(NAS.mac).tagName).toBe("LI");
    expect(within(row(NAS.mac)).getByTestId("device-name").textContent).toBe("Backup box");
    expect(row(NAS.mac).textContent).toContain("nas");
    expect(row(LAPTOP.mac).textContent).toContain("Apple, Inc.");
    expect(row(PRIVATE_PHONE.mac).textContent).toContain(`${PRIVATE_PHONE.mac} · 2h`);
  });
});

describe("the actions menu", () => {
  function stubButtonRect(mac: string, top: number, right: number) {
    const button = within(row(mac)).getByTestId("device-actions");
    button.getBoundingClientRect = () => ({ top, bottom: top + 28, right, left: right - 28, width: 28, height: 28, x: 0, y: 0, toJSON: () => ({}) });
    return button;
  }

  it("opens below the button, or above it near the window's bottom, and only one at a time", async () => {
    await renderScreen();
    Object.defineProperty(window, "innerHeight", { configurable: true, value: 800 });
    fireEvent.click(stubButtonRect(NAS.mac, 100, 900));
    const menu = screen.getByTestId("device-actions-menu");
    expect(menu.dataset.placement).toBe("below");
    expect([menu.style.left, menu.style.top]).toEqual(["680px", "132px"]);

    fireEvent.click(stubButtonRect(LAPTOP.mac, 700, 900));
    expect(screen.getAllByRole("menu")).toHaveLength(1);
    expect(screen.getByTestId("device-actions-menu").dataset.placement).toBe("above");
  });

  it("closes on a press outside it, and its own button toggles it", async () => {
    await renderScreen();
    const button = within(row(NAS.mac)).getByTestId("device-actions");
    fireEvent.click(button);
    fireEvent.mouseDown(screen.getByTestId("devices-search"));
    expect(screen.queryByRole("menu")).toBeNull();
    fireEvent.click(button);
    fireEvent.mouseDown(button);
    fireEvent.click(button);
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("closes on Escape and gives the focus back to its button", async () => {
    await renderScreen();
    const button = within(row(NAS.mac)).getByTestId("device-actions");
    fireEvent.click(button);
    expect(document.activeElement?.getAttribute("role")).toBe("menuitem");
    fireEvent.keyDown(document.activeElement!, { key: "Escape" });
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(button);
  });

  it("moves the focus among its items with the arrow keys, Home and End", async () => {
    await renderScreen();
    fireEvent.click(within(row(NAS.mac)).getByTestId("device-actions"));
    const items = screen.getAllByRole("menuitem");
    expect(items.length).toBeGreaterThan(2);
    const focused = () => items.indexOf(document.activeElement as HTMLElement);
    const press = (key: string) => fireEvent.keyDown(document.activeElement!, { key });

    expect(focused()).toBe(0);
    press("ArrowDown");
    expect(focused()).toBe(1);
    press("End");
    expect(focused()).toBe(items.length - 1);
    press("ArrowDown");
    expect(focused()).toBe(0);
    press("ArrowUp");
    expect(focused()).toBe(items.length - 1);
    press("Home");
    expect(focused()).toBe(0);
    expect(screen.getByRole("menu")).not.toBeNull();
  });
});

describe("rename", () => {
  it("stores the alias locally, shows it in the row, and a blank name deletes it", async () => {
    const { adapter } = await renderScreen();
    const dialog = await openAction(NAS.mac, "rename");
    const input = within(dialog).getByTestId("rename-name");
    expect(input.getAttribute("placeholder")).toBe("nas");
    expect(input.getAttribute("maxlength")).toBe("64");
    expect(within(dialog).getByTestId("rename-mac")).toHaveProperty("readOnly", true);
    fireEvent.change(input, { target: { value: "  Backup box " } });
    fireEvent.click(within(dialog).getByTestId("rename-dialog-submit"));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(within(row(NAS.mac)).getByTestId("device-alias").textContent).toBe("Backup box");
    expect(readAliases()).toEqual({ "00:11:32:aa:bb:cc": "Backup box" });

    const again = await openAction(NAS.mac, "rename");
    expect(within(again).getByTestId("rename-name")).toHaveProperty("value", "Backup box");
    fireEvent.change(within(again).getByTestId("rename-name"), { target: { value: "   " } });
    fireEvent.click(within(again).getByTestId("rename-dialog-submit"));
    expect(readAliases()).toEqual({});
    expect(within(row(NAS.mac)).getByTestId("device-add-alias")).toBeTruthy();
    // Aliases never reach the router.
    expect([adapter.addDhcpBinding, adapter.addMacFilterEntry, adapter.addParentalEntry].every((op) => op.mock.calls.length === 0)).toBe(true);
  });

  it("Add alias in the row opens the same dialog", async () => {
    await renderScreen();
    fireEvent.click(within(row(LAPTOP.mac)).getByTestId("device-add-alias"));
    expect(screen.getByTestId("rename-dialog")).toBeTruthy();
  });
});

describe("reserve IP", () => {
  it("keeps digits and dots, needs a dotted quad, and leaves the value range to the router", async () => {
    setAlias(NAS.mac, "Backup box");
    const { adapter, client } = await renderScreen();
    const dialog = await openAction(NAS.mac, "reserve");
    const ip = within(dialog).getByTestId("reserve-ip");
    const submit = within(dialog).getByTestId("reserve-dialog-submit");
    expect(ip).toHaveProperty("value", "192.168.1.7");
    expect(within(dialog).getByTestId("reserve-name")).toHaveProperty("value", "Backup box");

    fireEvent.change(ip, { target: { value: "192.168.1" } });
    expect(submit).toHaveProperty("disabled", true);
    fireEvent.change(ip, { target: { value: "192.168.1.x3 00" } });
    expect(ip).toHaveProperty("value", "192.168.1.300");
    expect(submit).toHaveProperty("disabled", false);

    fireEvent.click(submit);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(adapter.addDhcpBinding).toHaveBeenCalledWith({ mac: NAS.mac, ip: "192.168.1.300", alias: "Backup box" });
    expect(readAudit()).toEqual([expect.objectContaining({ action: "binding.add", target: NAS.mac, detail: "192.168.1.300" })]);
    expect(isStale(client, "bindings")).toBe(true);
    expect(isStale(client, "mac")).toBe(false);
  });

  it("sends no alias for a blank name, the host name being the first suggestion", async () => {
    const { adapter } = await renderScreen();
    const dialog = await openAction(LAPTOP.mac, "reserve");
    expect(within(dialog).getByTestId("reserve-name")).toHaveProperty("value", "");
    fireEvent.click(within(dialog).getByTestId("reserve-dialog-submit"));
    await waitFor(() => expect(adapter.addDhcpBinding).toHaveBeenCalledWith({ mac: LAPTOP.mac, ip: LAPTOP.ip }));
  });

  it("a refusal stays in the dialog and writes no audit entry", async () => {
    const adapter = fakeAdapter();
    adapter.addDhcpBinding.mockRejectedValueOnce(adapterError("CapabilityNotSupportedException", "Capability not supported on this router: addDhcpBinding"));
    const { client } = await renderScreen(adapter);
    const dialog = await openAction(NAS.mac, "reserve");
    fireEvent.click(within(dialog).getByTestId("reserve-dialog-submit"));
    const alert = await within(dialog).findByRole("alert");
    expect(alert.textContent).toContain("Not supported on this firmware");
    expect(screen.getByRole("dialog")).toBeTruthy();
    expect(readAudit()).toEqual([]);
    expect(isStale(client, "bindings")).toBe(false);
  });
});

describe("block", () => {
  it("lists the MAC on both bands with the alias, audits it and refreshes the MAC filter", async () => {
    setAlias(NAS.mac, "Backup box");
    const { adapter, client } = await renderScreen();
    const dialog = await openAction(NAS.mac, "block");
    expect(within(dialog).getByTestId("block-device").textContent).toContain("Backup box");
    fireEvent.click(within(dialog).getByTestId("block-dialog-submit"));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(adapter.addMacFilterEntry).toHaveBeenCalledWith({ mac: NAS.mac, band: "both", alias: "Backup box" });
    expect(readAudit()).toEqual([expect.objectContaining({ action: "mac.add", target: NAS.mac, detail: "Backup box" })]);
    expect(isStale(client, "mac")).toBe(true);
  });

  it("a device without alias or host name is unnamed, and the entry has no alias or detail", async () => {
    const { adapter } = await renderScreen();
    const dialog = await openAction(UNKNOWN.mac, "block");
    expect(within(dialog).getByTestId("block-device").textContent).toContain("(unnamed device)");
    fireEvent.click(within(dialog).getByTestId("block-dialog-submit"));
    await waitFor(() => expect(adapter.addMacFilterEntry).toHaveBeenCalledWith({ mac: UNKNOWN.mac, band: "both" }));
    await waitFor(() => expect(readAudit()).toHaveLength(1));
    expect(readAudit()[0]).not.toHaveProperty("detail");
  });
});

describe("parental rule", () => {
  it("starts Monday to Friday 22:00–07:00 blocking, and choosing Sunday sends day 0 first", async () => {
    const { adapter, client } = await renderScreen();
    const dialog = await openAction(NAS.mac, "parental");
    expect(within(dialog).getByTestId("parental-label")).toHaveProperty("value", "nas");
    const pressed = [0, 1, 2, 3, 4, 5, 6].filter((day) => within(dialog).getByTestId(`parental-day-${day}`).getAttribute("aria-pressed") === "true");
    expect(pressed).toEqual([1, 2, 3, 4, 5]);
    fireEvent.click(within(dialog).getByTestId("parental-day-0"));
    fireEvent.click(within(dialog).getByTestId("parental-day-3"));
    fireEvent.click(within(dialog).getByTestId("parental-action-allow"));
    fireEvent.change(within(dialog).getByTestId("parental-label"), { target: { value: " School hours " } });
    fireEvent.click(within(dialog).getByTestId("parental-dialog-submit"));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(adapter.addParentalEntry).toHaveBeenCalledWith({
      id: "",
      targetMac: NAS.mac,
      daysOfWeek: [0, 1, 2, 4, 5],
      startTime: "22:00",
      endTime: "07:00",
      action: "allow",
      label: "School hours",
    });
    expect(readAudit()).toEqual([expect.objectContaining({ action: "parental.add", target: NAS.mac, detail: "School hours" })]);
    expect(isStale(client, "parental")).toBe(true);
  });

  it("needs a day and two clock times; the device line follows the label", async () => {
    const { adapter } = await renderScreen();
    const dialog = await openAction(UNKNOWN.mac, "parental");
    const submit = within(dialog).getByTestId("parental-dialog-submit");
    expect(within(dialog).getByTestId("parental-device").textContent).toContain("(unnamed device)");
    fireEvent.change(within(dialog).getByTestId("parental-label"), { target: { value: "Kids" } });
    expect(within(dialog).getByTestId("parental-device").textContent).toContain("Kids");

    for (const day of [1, 2, 3, 4, 5]) fireEvent.click(within(dialog).getByTestId(`parental-day-${day}`));
    expect(submit).toHaveProperty("disabled", true);
    fireEvent.click(within(dialog).getByTestId("parental-day-6"));
    expect(submit).toHaveProperty("disabled", false);
    fireEvent.change(within(dialog).getByTestId("parental-end"), { target: { value: "" } });
    expect(submit).toHaveProperty("disabled", true);
    fireEvent.change(within(dialog).getByTestId("parental-end"), { target: { value: "06:30" } });
    fireEvent.click(submit);
    await waitFor(() =>
      expect(adapter.addParentalEntry).toHaveBeenCalledWith(expect.objectContaining({ daysOfWeek: [6], endTime: "06:30", action: "block", label: "Kids" })),
    );
  });
});
