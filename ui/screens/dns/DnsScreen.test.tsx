// The DNS screen against a stand-in adapter: the status card per choice, one-press presets, the
// custom row and pencil, the edit dialog, and the DNS-bypass card with its dialog.

import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";

import { createQueryCache } from "../../platform/kit";
import { adapterError, renderWithKit, setWindowWidth, startTestLanguage } from "../../platform/kit/testing";
import type { ConnectedDevice, DnsConfig } from "../../platform/router";
import type { ShellAdapter } from "../../platform/sections";
import { addBlockedUrl, listBlockedUrls, readAudit, resetStorage, saveBlockedUrls, setAlias } from "../../platform/storage";
import { DnsScreen } from "./DnsScreen";

function fakeAdapter(config: DnsConfig = { useIsp: true }) {
  const router = { config: { ...config } };
  const ops = {
    getDnsConfig: vi.fn(() => Promise.resolve({ ...router.config })),
    setDnsConfig: vi.fn((next: DnsConfig) => {
      router.config = { ...next };
      return Promise.resolve();
    }),
  };
  return { ops, router, adapter: ops as unknown as ShellAdapter };
}

const TABLET: ConnectedDevice = { mac: "aa:00:00:00:00:01", ip: "192.168.1.20", hostname: "tab", connectionType: "wifi", isOnline: true };
const PHONE: ConnectedDevice = { mac: "00:1a:2b:00:00:02", ip: "", connectionType: "wifi", isOnline: true };
const OFFLINE: ConnectedDevice = { mac: "00:1a:2b:00:00:03", ip: "192.168.1.40", hostname: "laptop", connectionType: "ethernet", isOnline: false };

/** The DNS router with devices and the block-rule write, for the DNS-bypass card and dialog. */
function withDevices(devices: ConnectedDevice[] = [TABLET, OFFLINE, PHONE]) {
  const fake = fakeAdapter();
  const ops = {
    ...fake.ops,
    getConnectedDevices: vi.fn(() => Promise.resolve(devices.map((device) => ({ ...device })))),
    addDohBlockRule: vi.fn((_mac: string, _label?: string, _hosts?: string[]) => Promise.resolve()),
  };
  setAlias(TABLET.mac, "Kids tablet");
  return { ...fake, ops, adapter: ops as unknown as ShellAdapter };
}

const submitOf = (dialog: HTMLElement) => within(dialog).getByTestId("force-dialog-submit") as HTMLButtonElement;
const pickedDevices = () =>
  within(screen.getByTestId("force-devices"))
    .getAllByRole("checkbox")
    .filter((box) => (box as HTMLInputElement).checked)
    .map((box) => box.closest("label")?.dataset.testid?.replace("force-device-", ""));

async function draw<Fake extends ReturnType<typeof fakeAdapter>>(fake: Fake = fakeAdapter() as Fake) {
  const view = renderWithKit(<DnsScreen adapter={fake.adapter} />, createQueryCache());
  await screen.findByTestId("dns-status");
  return { ...fake, ...view };
}

const text = (id: string) => screen.getByTestId(id).textContent;
const rowOf = (id: string) => screen.getByTestId(`dns-row-${id}`);

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
  setWindowWidth(1280);
});

describe("status and rows", () => {
  it.each([
    [{ useIsp: true }, "isp", "ISP automatic", "— assigned", "— assigned"],
    [{ useIsp: false, primary: "9.9.9.9", secondary: "149.112.112.112" }, "quad9", "Quad9", "9.9.9.9", "149.112.112.112"],
    [{ useIsp: false, primary: "1.1.1.1" }, "custom", "Custom", "1.1.1.1", "—"],
  ])("%j is shown as %s", async (config, choice, name, primary, secondary) => {
    await draw(fakeAdapter(config));
    expect(screen.getByTestId("dns-status").dataset.choice).toBe(choice);
    expect([text("dns-status-name"), text("dns-status-primary"), text("dns-status-secondary")]).toEqual([name, primary, secondary]);
    const active = screen.getAllByTestId(/^dns-row-/).filter((row) => row.dataset.active === "true");
    expect(active.map((row) => row.dataset.testid)).toEqual([`dns-row-${choice}`]);
  });

  it("lists Custom then the five presets, Custom's addresses only while it is active", async () => {
    await draw(fakeAdapter({ useIsp: false, primary: "1.1.1.1", secondary: "1.0.0.1" }));
    const rows = within(screen.getByTestId("dns-resolvers")).getAllByTestId(/^dns-row-[a-z0-9]+$/);
    expect(rows.map((row) => row.dataset.testid)).toEqual(["dns-row-custom", "dns-row-cf", "dns-row-google", "dns-row-quad9", "dns-row-cleanbrowse", "dns-row-isp"]);
    expect(within(rowOf("custom")).getByTestId("dns-cell-primary").textContent).toBe("— not set");
    expect(within(rowOf("isp")).getByTestId("dns-cell-primary").textContent).toBe("— assigned");
    expect(within(screen.getByTestId("dns-resolvers")).getByRole("heading").textContent).toBe("Resolvers 6");
  });
});

describe("applying", () => {
  it("a press on the Quad9 row sends its pair, logs it and re-reads; the ISP row sends the provider's servers alone", async () => {
    const { ops } = await draw();
    fireEvent.click(rowOf("quad9"));
    await waitFor(() => expect(ops.setDnsConfig).toHaveBeenCalledWith({ useIsp: false, primary: "9.9.9.9", secondary: "149.112.112.112" }));
    await waitFor(() => expect(screen.getByTestId("dns-status").dataset.choice).toBe("quad9"));
    fireEvent.click(rowOf("isp"));
    await waitFor(() => expect(ops.setDnsConfig).toHaveBeenLastCalledWith({ useIsp: true }));
    await waitFor(() => expect(screen.getByTestId("dns-status").dataset.choice).toBe("isp"));
    expect(readAudit().map(({ action, target }) => ({ action, target }))).toEqual([
      { action: "dns.set", target: "quad9" },
      { action: "dns.set", target: "isp" },
    ]);
  });

  it("ignores presses while a write runs", async () => {
    const { ops } = await draw();
    let finish!: () => void;
    ops.setDnsConfig.mockImplementationOnce(() => new Promise<void>((resolve) => (finish = resolve)));
    fireEvent.click(rowOf("cf"));
    await waitFor(() => expect(ops.setDnsConfig).toHaveBeenCalledTimes(1));
    await waitFor(() => expect(rowOf("google").getAttribute("aria-disabled")).toBe("true"));
    fireEvent.click(rowOf("google"));
    fireEvent.click(within(rowOf("cleanbrowse")).getByTestId("dns-apply"));
    await act(async () => finish());
    expect(ops.setDnsConfig).toHaveBeenCalledTimes(1);
  });

  it("reports a refused change as a notice", async () => {
    const { ops } = await draw();
    ops.setDnsConfig.mockRejectedValueOnce(adapterError("OperationFailedException", "DNSServer1"));
    fireEvent.click(rowOf("google"));
    expect(await screen.findByText(/^DNS update failed: /)).toBeTruthy();
    expect(readAudit()).toEqual([]);
  });

  it("the Custom row re-applies its own pair, or opens the dialog when it has none; the pencil only edits", async () => {
    const custom = await draw(fakeAdapter({ useIsp: false, primary: "4.4.4.4" }));
    fireEvent.click(rowOf("custom"));
    await waitFor(() => expect(custom.ops.setDnsConfig).toHaveBeenCalledWith({ useIsp: false, primary: "4.4.4.4" }));
    fireEvent.click(screen.getByTestId("dns-edit-custom"));
    expect(await screen.findByTestId("dns-dialog")).toBeTruthy();
    expect(custom.ops.setDnsConfig).toHaveBeenCalledTimes(1);
    custom.unmount();

    const isp = await draw(fakeAdapter({ useIsp: true }));
    fireEvent.click(rowOf("custom"));
    expect(await screen.findByTestId("dns-dialog")).toBeTruthy();
    expect(isp.ops.setDnsConfig).not.toHaveBeenCalled();
  });

  it("narrow windows apply a preset by pressing its card", async () => {
    setWindowWidth(700);
    const { ops } = await draw();
    fireEvent.click(rowOf("cf"));
    await waitFor(() => expect(ops.setDnsConfig).toHaveBeenCalledWith({ useIsp: false, primary: "1.1.1.1", secondary: "1.0.0.1" }));
  });
});

describe("edit dialog", () => {
  const submit = () => screen.getByTestId("dns-dialog-submit") as HTMLButtonElement;

  it("turns the provider's servers off for a typed pair, refusing a primary that is no address", async () => {
    const { ops } = await draw();
    fireEvent.click(screen.getByTestId("dns-edit-custom"));
    await screen.findByTestId("dns-dialog");
    expect(screen.queryByTestId("dns-primary")).toBeNull();
    fireEvent.click(screen.getByTestId("dns-use-isp"));
    expect(submit().disabled).toBe(true);
    fireEvent.change(screen.getByTestId("dns-primary"), { target: { value: "dns.google" } });
    expect(text("dns-primary-problem")).toContain("four numbers separated by dots");
    fireEvent.click(submit());
    expect(ops.setDnsConfig).not.toHaveBeenCalled();
    fireEvent.change(screen.getByTestId("dns-primary"), { target: { value: " 8.8.8.8 " } });
    fireEvent.change(screen.getByTestId("dns-secondary"), { target: { value: "8.8.4.4" } });
    fireEvent.click(submit());
    await waitFor(() => expect(ops.setDnsConfig).toHaveBeenCalledWith({ useIsp: false, primary: "8.8.8.8", secondary: "8.8.4.4" }));
    await waitFor(() => expect(screen.queryByTestId("dns-dialog")).toBeNull());
    await waitFor(() => expect(screen.getByTestId("dns-status").dataset.choice).toBe("google"));
  });

  it("keeps a refusal in its error area", async () => {
    const { ops } = await draw(fakeAdapter({ useIsp: false, primary: "4.4.4.4" }));
    ops.setDnsConfig.mockRejectedValueOnce(adapterError("CapabilityNotSupportedException", "setDnsConfig"));
    fireEvent.click(screen.getByTestId("dns-edit-custom"));
    fireEvent.click(await screen.findByTestId("dns-use-isp"));
    fireEvent.click(submit());
    const alert = await within(screen.getByTestId("dns-dialog")).findByRole("alert");
    expect(alert.textContent).toContain("Not supported on this firmware");
    expect(ops.setDnsConfig).toHaveBeenCalledWith({ useIsp: true });
  });
});

describe("DNS-bypass card", () => {
  it("counts the default and custom blocks and follows the stored list", async () => {
    await draw();
    expect(text("dns-force-default-count")).toBe("23 default blocks");
    expect(text("dns-force-custom-count")).toBe("No custom URLs yet");
    act(() => {
      addBlockedUrl("Example.COM ");
      addBlockedUrl("ads.example.net");
    });
    expect(text("dns-force-custom-count")).toBe("2 custom");
  });

  it("Set up opens the dialog with the devices online, all picked", async () => {
    const { ops } = await draw(withDevices());
    const setup = screen.getByTestId("dns-force-setup") as HTMLButtonElement;
    expect(setup.disabled).toBe(false);
    fireEvent.click(setup);
    const dialog = await screen.findByTestId("force-dialog");
    await within(dialog).findByTestId(`force-device-${TABLET.mac}`);
    expect(ops.getConnectedDevices).toHaveBeenCalled();
    expect(within(dialog).getByTestId("force-devices-header").textContent).toBe("Online devices (2)");
    expect(pickedDevices()).toEqual([TABLET.mac, PHONE.mac]);
    expect(within(dialog).queryByTestId(`force-device-${OFFLINE.mac}`)).toBeNull();
    expect(within(dialog).getAllByTestId("force-device-name").map((cell) => cell.textContent)).toEqual(["Kids tablet", "(unnamed device)"]);
    // A device without an address shows its MAC in its place.
    expect(within(dialog).getAllByTestId("force-device-address").map((cell) => cell.textContent)).toEqual(["192.168.1.20", PHONE.mac]);
    expect(submitOf(dialog).textContent).toBe("Block on 2 device(s)");
  });
});

describe("DNS-bypass dialog", () => {
  async function openDialog(fake = withDevices()) {
    const drawn = await draw(fake);
    fireEvent.click(screen.getByTestId("dns-force-setup"));
    const dialog = await screen.findByTestId("force-dialog");
    await within(dialog).findByTestId(`force-device-${TABLET.mac}`);
    return { ...drawn, dialog };
  }

  it("submitting at once blocks both devices in order with the custom list, logs them and closes", async () => {
    addBlockedUrl("proxy.example.com");
    const { ops, dialog } = await openDialog();
    fireEvent.click(submitOf(dialog));
    await waitFor(() => expect(screen.queryByTestId("force-dialog")).toBeNull());
    expect(ops.addDohBlockRule.mock.calls).toEqual([
      [TABLET.mac, "Block · Kids tablet", ["proxy.example.com"]],
      [PHONE.mac, `Block ${PHONE.mac}`, ["proxy.example.com"]],
    ]);
    expect(readAudit()).toEqual([
      expect.objectContaining({ action: "dns.force", target: TABLET.mac, detail: "Block · Kids tablet" }),
      expect.objectContaining({ action: "dns.force", target: PHONE.mac, detail: `Block ${PHONE.mac}` }),
    ]);
  });

  it("writes in picking order and only for the picked devices; none picked cannot be submitted", async () => {
    const { ops, dialog } = await openDialog();
    fireEvent.click(within(dialog).getByTestId("force-select-none"));
    expect(pickedDevices()).toEqual([]);
    expect(submitOf(dialog).textContent).toBe("Pick a device");
    expect(submitOf(dialog).disabled).toBe(true);
    fireEvent.click(within(within(dialog).getByTestId(`force-device-${PHONE.mac}`)).getByRole("checkbox"));
    fireEvent.click(within(within(dialog).getByTestId(`force-device-${TABLET.mac}`)).getByRole("checkbox"));
    expect(submitOf(dialog).textContent).toBe("Block on 2 device(s)");
    fireEvent.click(submitOf(dialog));
    await waitFor(() => expect(screen.queryByTestId("force-dialog")).toBeNull());
    expect(ops.addDohBlockRule.mock.calls.map(([mac]) => mac)).toEqual([PHONE.mac, TABLET.mac]);

    fireEvent.click(screen.getByTestId("dns-force-setup"));
    const again = await screen.findByTestId("force-dialog");
    fireEvent.click(within(again).getByTestId("force-select-none"));
    fireEvent.click(within(again).getByTestId("force-select-all"));
    expect(pickedDevices()).toEqual([TABLET.mac, PHONE.mac]);
  });

  it("a failure on the first device keeps the dialog open with the error and tries no other device", async () => {
    const fake = withDevices();
    fake.ops.addDohBlockRule.mockImplementationOnce(() => Promise.reject(adapterError("OperationFailedException", "rule table full")));
    const { ops, dialog } = await openDialog(fake);
    fireEvent.click(submitOf(dialog));
    const notice = await screen.findByText(/^Failed on /);
    expect(notice.textContent).toMatch(new RegExp(`^Failed on ${TABLET.mac}: .*rule table full`));
    expect(ops.addDohBlockRule).toHaveBeenCalledTimes(1);
    const area = within(dialog).getAllByRole("alert");
    expect(area.some((each) => each.textContent?.includes("Action failed"))).toBe(true);
    expect(screen.getByTestId("force-dialog")).toBe(dialog);
    expect(readAudit()).toEqual([]);
  });

  it("a failure after a success says which device failed and closes on what was done", async () => {
    const fake = withDevices();
    fake.ops.addDohBlockRule
      .mockImplementationOnce(() => Promise.resolve())
      .mockImplementationOnce(() => Promise.reject(adapterError("OperationFailedException", "rule table full")));
    const { ops, dialog } = await openDialog(fake);
    fireEvent.click(within(within(dialog).getByTestId(`force-device-${TABLET.mac}`)).getByRole("checkbox"));
    fireEvent.click(within(within(dialog).getByTestId(`force-device-${TABLET.mac}`)).getByRole("checkbox"));
    // Picking order is now the phone, then the tablet.
    fireEvent.click(submitOf(dialog));
    await waitFor(() => expect(screen.queryByTestId("force-dialog")).toBeNull());
    expect(ops.addDohBlockRule.mock.calls.map(([mac]) => mac)).toEqual([PHONE.mac, TABLET.mac]);
    expect(screen.getByText(/^Failed on /).textContent).toContain(TABLET.mac);
    expect(readAudit().map((entry) => entry.target)).toEqual([PHONE.mac]);
  });

  it("keeps the custom domains in the store as they change: added lower-cased, repeated, removed, cleared", async () => {
    const { ops, dialog } = await openDialog();
    const input = within(dialog).getByTestId("force-custom-input") as HTMLInputElement;
    const add = within(dialog).getByTestId("force-custom-add") as HTMLButtonElement;
    expect(within(dialog).getByTestId("force-custom-empty")).toBeTruthy();
    expect(add.disabled).toBe(true);
    fireEvent.change(input, { target: { value: "Ads.Example.COM " } });
    fireEvent.click(add);
    expect(listBlockedUrls()).toEqual(["ads.example.com"]);
    expect(input.value).toBe("");
    // Enter adds too, and does not submit the dialog.
    fireEvent.change(input, { target: { value: "tracker.example.net" } });
    fireEvent.keyDown(input, { key: "Enter" });
    expect(listBlockedUrls()).toEqual(["ads.example.com", "tracker.example.net"]);
    expect(ops.addDohBlockRule).not.toHaveBeenCalled();
    fireEvent.change(input, { target: { value: "ADS.example.com" } });
    fireEvent.click(add);
    expect(input.value).toBe("");
    expect(listBlockedUrls()).toHaveLength(2);
    expect(within(dialog).getByTestId("force-custom-label").textContent).toBe("Custom URLs to block (2 / 26)");
    // The card behind the dialog follows the store.
    expect(text("dns-force-custom-count")).toBe("2 custom");

    fireEvent.click(within(within(dialog).getByTestId("force-custom-ads.example.com")).getByTestId("force-custom-remove"));
    expect(listBlockedUrls()).toEqual(["tracker.example.net"]);
    fireEvent.click(within(dialog).getByTestId("force-custom-clear"));
    expect(listBlockedUrls()).toEqual([]);
    expect(within(dialog).getByTestId("force-custom-empty")).toBeTruthy();
    expect(screen.getByTestId("force-dialog")).toBe(dialog);
  });

  it("refuses the 27th domain with a notice naming the limit", async () => {
    saveBlockedUrls(Array.from({ length: 26 }, (_, i) => `site${i}.com`));
    const { dialog } = await openDialog();
    fireEvent.change(within(dialog).getByTestId("force-custom-input"), { target: { value: "one-more.com" } });
    fireEvent.click(within(dialog).getByTestId("force-custom-add"));
    expect((await screen.findByText(/^Max /)).textContent).toBe("Max 26 custom URLs. Remove one first.");
    expect(listBlockedUrls()).toHaveLength(26);
    expect(listBlockedUrls()).not.toContain("one-more.com");
  });

  it("lists the built-in blocks, closed at first", async () => {
    const { dialog } = await openDialog();
    const defaults = within(dialog).getByTestId("force-defaults") as HTMLDetailsElement;
    expect(defaults.open).toBe(false);
    expect(defaults.querySelector("summary")?.textContent).toBe("Default DoH/DoT blocks (23)");
    expect(within(defaults).getAllByRole("listitem")).toHaveLength(23);
  });

  it("says when no device is online", async () => {
    await openDialogWithout();
    const dialog = screen.getByTestId("force-dialog");
    expect(within(dialog).getByTestId("force-no-devices").textContent).toBe(
      "No devices online right now. Open the Devices page first or wait for a client to join.",
    );
    expect(submitOf(dialog).disabled).toBe(true);
  });

  async function openDialogWithout() {
    await draw(withDevices([OFFLINE]));
    fireEvent.click(screen.getByTestId("dns-force-setup"));
    await screen.findByTestId("force-no-devices");
  }

  it("reads in Arabic", async () => {
    startTestLanguage("ar");
    const { dialog } = await openDialog();
    expect(within(dialog).getByRole("heading", { level: 2 }).textContent).toBe("منع تجاوز DNS لكل جهاز");
    expect(submitOf(dialog).textContent).toBe("حجب على 2 جهاز");
  });
});
