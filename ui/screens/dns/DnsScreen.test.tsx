// The DNS screen against a stand-in adapter: the status card per choice, one-press presets, the
// custom row and pencil, the edit dialog, and the DNS-bypass card that cannot be set up yet.

import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";

import { createQueryCache } from "../../platform/kit";
import { adapterError, renderWithKit, setWindowWidth, startTestLanguage } from "../../platform/kit/testing";
import type { DnsConfig } from "../../platform/router";
import type { ShellAdapter } from "../../platform/sections";
import { addBlockedUrl, readAudit, resetStorage } from "../../platform/storage";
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

async function draw(fake = fakeAdapter()) {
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
  it("counts the default and custom blocks, follows the stored list, and cannot be set up yet", async () => {
    await draw();
    expect(text("dns-force-default-count")).toBe("23 default blocks");
    expect(text("dns-force-custom-count")).toBe("No custom URLs yet");
    act(() => {
      addBlockedUrl("Example.COM ");
      addBlockedUrl("ads.example.net");
    });
    expect(text("dns-force-custom-count")).toBe("2 custom");
    const setup = screen.getByTestId("dns-force-setup") as HTMLButtonElement;
    expect(setup.disabled).toBe(true);
    fireEvent.click(setup);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(text("dns-force-not-yet")).toContain("later version");
  });

  it("says so in Arabic too", async () => {
    startTestLanguage("ar");
    await draw();
    expect(text("dns-force-not-yet")).toBe("الإعداد من هنا يأتي في إصدار لاحق؛ لم يتغير شيء على الراوتر بعد.");
  });
});
