// The LAN screen against a stand-in adapter: the figures drawn from the configuration and the
// devices list, and the edit dialog's refusals, its gateway confirmation and what it sends.

import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";

import { createQueryCache } from "../../platform/kit";
import { adapterError, renderWithKit, setWindowWidth, startTestLanguage } from "../../platform/kit/testing";
import type { ConnectedDevice, LanIpv4Config } from "../../platform/router";
import type { ShellAdapter } from "../../platform/sections";
import { readAudit, resetStorage } from "../../platform/storage";
import { LanScreen } from "./LanScreen";

const CONFIG: LanIpv4Config = {
  gatewayIp: "192.168.1.1",
  subnetMask: "255.255.254.0",
  dhcpEnabled: true,
  dhcpStart: "192.168.1.100",
  dhcpEnd: "192.168.1.199",
  leaseSeconds: 86400,
};

const device = (ip: string, isOnline = true): ConnectedDevice => ({
  mac: `aa:bb:cc:00:00:${ip.split(".").pop()?.padStart(2, "0")}`,
  ip,
  connectionType: "wifi",
  isOnline,
});

function fakeAdapter(config: LanIpv4Config = CONFIG, devices = [device("192.168.1.100"), device("192.168.1.150", false), device("192.168.1.7")]) {
  const router = { config: { ...config } };
  const ops = {
    getLanIpv4Config: vi.fn(() => Promise.resolve({ ...router.config })),
    setLanIpv4Config: vi.fn((next: LanIpv4Config) => {
      router.config = { ...next };
      return Promise.resolve();
    }),
    getConnectedDevices: vi.fn(() => Promise.resolve(devices)),
  };
  return { ops, router, adapter: ops as unknown as ShellAdapter };
}

async function draw(fake = fakeAdapter()) {
  const client = createQueryCache();
  const view = renderWithKit(<LanScreen adapter={fake.adapter} />, client);
  await screen.findByTestId(window.innerWidth < 768 ? "lan-dhcp-tile" : "lan-figures");
  // The pool's usage arrives with the devices list.
  await waitFor(() => expect(fake.ops.getConnectedDevices).toHaveBeenCalled());
  return { ...fake, ...view };
}

const text = (id: string) => screen.getByTestId(id).textContent;

async function openDialog() {
  fireEvent.click(screen.getByTestId("lan-edit-dhcp"));
  return screen.findByTestId("lan-dialog");
}

const type = (id: string, value: string) => fireEvent.change(screen.getByTestId(id), { target: { value } });
const submitButton = () => screen.getByTestId("lan-dialog-submit") as HTMLButtonElement;

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
  setWindowWidth(1280);
});

describe("figures", () => {
  it("show the gateway's prefix, the /24 network whatever the mask, the pool with its usage and the lease", async () => {
    await draw();
    expect(text("lan-kpi-gateway-value")).toBe("192.168.1.1");
    expect(text("lan-kpi-gateway-sub")).toBe("Router LAN IP · /23");
    expect(text("lan-kpi-network-value")).toBe("192.168.1.0");
    expect(text("lan-kpi-network-sub")).toBe("Broadcast 192.168.1.255");
    expect(text("lan-kpi-pool-value")).toBe("100 – 199");
    // An offline device still holds its lease; 192.168.1.7 is outside the pool.
    await waitFor(() => expect(text("lan-kpi-pool-sub")).toBe("2 / 100 leased"));
    expect(screen.getByTestId("lan-kpi-pool").dataset.tone).toBe("success");
    expect(text("lan-kpi-lease-value")).toBe("1 day");
    expect(text("lan-kpi-lease-sub")).toMatch(/^86.?400 s$/);
    expect(text("lan-network")).toBe("192.168.1.0 / 23");
    expect(text("lan-in-use")).toBe("2 / 100");
    expect(screen.getByTestId("lan-pool-usage").dataset.usage).toBe("2");
    expect(text("lan-lease")).toMatch(/^86.?400 s · 1 day$/);
    expect(within(screen.getByTestId("lan-dhcp-card")).getByTestId("lan-dhcp-state").textContent).toBe("Active");
  });

  it("a backwards pool has no bar, a bare count, and DHCP off loses the success tone", async () => {
    await draw(fakeAdapter({ ...CONFIG, dhcpEnabled: false, dhcpStart: "192.168.1.100", dhcpEnd: "192.168.1.50", leaseSeconds: 0 }));
    expect(text("lan-in-use")).toBe("0");
    expect(screen.queryByTestId("lan-pool-usage")).toBeNull();
    expect(screen.getByTestId("lan-kpi-pool").dataset.tone).toBeUndefined();
    expect(text("lan-kpi-lease-value")).toBe("—");
    expect(text("lan-dhcp-state")).toBe("Off");
  });

  it("narrow windows offer a DHCP switch that opens the dialog and writes nothing itself", async () => {
    setWindowWidth(700);
    const { ops } = await draw();
    expect(text("lan-dhcp-tile")).toContain("Enabled");
    fireEvent.click(within(screen.getByTestId("lan-dhcp-switch")).getByRole("switch"));
    await screen.findByTestId("lan-dialog");
    expect(ops.setLanIpv4Config).not.toHaveBeenCalled();
    expect(screen.getByTestId("lan-router-warning")).toBeTruthy();
  });

  it("reads in Arabic with the values kept whole", async () => {
    startTestLanguage("ar");
    await draw();
    expect(text("lan-kpi-lease-value")).toBe("1 يوم");
    await waitFor(() => expect(text("lan-kpi-pool-sub")).toBe("2 / 100 مؤجَّر"));
    // Each number of the sentence sits in its own isolate.
    expect([...screen.getByTestId("lan-kpi-pool-sub").querySelectorAll("bdi")].map((b) => b.textContent)).toEqual(["2", "100"]);
  });
});

describe("edit dialog", () => {
  it("sends a new pool and lease without asking for the word, logs it and re-reads", async () => {
    const { ops } = await draw();
    await openDialog();
    expect(screen.queryByTestId("lan-change-warning")).toBeNull();
    type("lan-input-start", "192.168.1.20");
    type("lan-input-end", " 192.168.1.60 ");
    type("lan-input-lease", "12");
    fireEvent.click(submitButton());
    await waitFor(() =>
      expect(ops.setLanIpv4Config).toHaveBeenCalledWith({
        ...CONFIG,
        dhcpStart: "192.168.1.20",
        dhcpEnd: "192.168.1.60",
        leaseSeconds: 43200,
      }),
    );
    await waitFor(() => expect(screen.queryByTestId("lan-dialog")).toBeNull());
    await waitFor(() => expect(text("lan-kpi-pool-value")).toBe("20 – 60"));
    expect(ops.getLanIpv4Config).toHaveBeenCalledTimes(2);
    expect(readAudit()).toEqual([expect.objectContaining({ action: "lan.update", target: "192.168.1.1" })]);
  });

  it.each([
    ["lan-input-lease", "200", "lan-input-lease-problem", "Enter whole hours from 1 to 168."],
    ["lan-input-gateway", "192.168.1", "lan-input-gateway-problem", "Enter an address of four numbers separated by dots, like 192.168.1.1."],
    ["lan-input-mask", "255.255.255.0/24", "lan-input-mask-problem", "Enter an address of four numbers separated by dots, like 192.168.1.1."],
    ["lan-input-start", "", "lan-input-start-problem", "Enter an address of four numbers separated by dots, like 192.168.1.1."],
  ])("refuses %s = %j with its own message and sends nothing, not even on Enter", async (input, value, problemId, message) => {
    const { ops } = await draw();
    await openDialog();
    type(input, value);
    expect(screen.getByTestId(problemId).textContent).toBe(message);
    expect(submitButton().disabled).toBe(true);
    fireEvent.keyDown(screen.getByTestId("lan-input-end"), { key: "Enter" });
    fireEvent.click(submitButton());
    await act(async () => {});
    expect(ops.setLanIpv4Config).not.toHaveBeenCalled();
  });

  it("accepts 168 hours", async () => {
    const { ops } = await draw();
    await openDialog();
    type("lan-input-lease", "168");
    expect(screen.queryByTestId("lan-input-lease-problem")).toBeNull();
    fireEvent.click(submitButton());
    await waitFor(() => expect(ops.setLanIpv4Config).toHaveBeenCalledWith(expect.objectContaining({ leaseSeconds: 604800 })));
  });

  it("moving the gateway asks for CHANGE, refuses other spellings and turns the submit to danger", async () => {
    const { ops } = await draw();
    await openDialog();
    type("lan-input-gateway", "192.168.5.1");
    const warning = screen.getByTestId("lan-change-warning");
    expect(warning.textContent).toContain("to reach 192.168.5.1. Type CHANGE to proceed.");
    expect(submitButton().className).toContain("kit-button-danger");
    expect(submitButton().disabled).toBe(true);
    type("lan-input-confirm", "change");
    expect(text("lan-input-confirm-problem")).toBe("Type CHANGE exactly, in capital letters.");
    expect(submitButton().disabled).toBe(true);
    type("lan-input-confirm", "CHANGE");
    expect(screen.queryByTestId("lan-input-confirm-problem")).toBeNull();
    // The pool moves with the gateway, or the router refuses it.
    type("lan-input-start", "192.168.5.100");
    type("lan-input-end", "192.168.5.199");
    fireEvent.click(submitButton());
    await waitFor(() =>
      expect(ops.setLanIpv4Config).toHaveBeenCalledWith({
        ...CONFIG,
        gatewayIp: "192.168.5.1",
        dhcpStart: "192.168.5.100",
        dhcpEnd: "192.168.5.199",
      }),
    );
    await waitFor(() => expect(screen.queryByTestId("lan-dialog")).toBeNull());
  });

  it("in Arabic the confirmation word is still CHANGE", async () => {
    startTestLanguage("ar");
    const { ops } = await draw();
    await openDialog();
    type("lan-input-gateway", "10.0.0.1");
    expect((screen.getByTestId("lan-input-confirm") as HTMLInputElement).placeholder).toBe("CHANGE");
    type("lan-input-confirm", "CHANGE");
    type("lan-input-start", "10.0.0.100");
    type("lan-input-end", "10.0.0.199");
    fireEvent.click(submitButton());
    await waitFor(() => expect(ops.setLanIpv4Config).toHaveBeenCalled());
  });

  it("keeps the disabled pool fields and still sends them when DHCP is switched off", async () => {
    const { ops } = await draw();
    await openDialog();
    fireEvent.click(within(screen.getByTestId("lan-input-dhcp")).getByRole("switch"));
    expect((screen.getByTestId("lan-input-start") as HTMLInputElement).disabled).toBe(true);
    fireEvent.click(submitButton());
    await waitFor(() => expect(ops.setLanIpv4Config).toHaveBeenCalledWith({ ...CONFIG, dhcpEnabled: false }));
  });

  it.each([
    ["a router that moved before it answered", adapterError("BridgeError", "connection reset"), "Action failed"],
    ["a firmware without the operation", adapterError("CapabilityNotSupportedException", "setLanIpv4Config"), "Not supported on this firmware"],
  ])("a failed write (%s) stays in the dialog, is not logged and re-reads nothing", async (_case, error, heading) => {
    const { ops } = await draw();
    ops.setLanIpv4Config.mockRejectedValueOnce(error);
    await openDialog();
    type("lan-input-lease", "2");
    fireEvent.click(submitButton());
    const alert = await within(screen.getByTestId("lan-dialog")).findByRole("alert");
    expect(alert.textContent).toContain(heading);
    expect(screen.getByTestId("lan-dialog")).toBeTruthy();
    expect(readAudit()).toEqual([]);
    expect(ops.getLanIpv4Config).toHaveBeenCalledTimes(1);
    // The gateway did not move, so there is nothing to say about a new address.
    expect(screen.queryByTestId("lan-maybe-moved")).toBeNull();
  });

  it("a failed gateway move says the router may already answer at the new address, and reports no success", async () => {
    const { ops } = await draw();
    ops.setLanIpv4Config.mockRejectedValueOnce(adapterError("OperationFailedException", "applyPostRaw: connection reset"));
    await openDialog();
    type("lan-input-gateway", "192.168.5.1");
    type("lan-input-confirm", "CHANGE");
    type("lan-input-start", "192.168.5.100");
    type("lan-input-end", "192.168.5.199");
    fireEvent.click(submitButton());
    expect((await screen.findByTestId("lan-maybe-moved")).textContent).toBe(
      "If the router took the change before the connection dropped, it now answers at 192.168.5.1 only.",
    );
    expect(screen.getByTestId("lan-dialog")).toBeTruthy();
    expect(readAudit()).toEqual([]);
  });
});
