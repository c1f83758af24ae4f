// The reservations screen against a stand-in adapter: the list, its filter and empty states, copy,
// immediate removal (one at a time) and the add dialog.

import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";

import { loadVendorTable } from "../../platform/devices";
import { createQueryCache } from "../../platform/kit";
import { adapterError, renderWithKit, setWindowWidth, startTestLanguage } from "../../platform/kit/testing";
import type { DhcpBinding } from "../../platform/router";
import type { ShellAdapter } from "../../platform/sections";
import { readAudit, resetStorage } from "../../platform/storage";
import { fakeClipboard } from "../../platform/wifi/testing";
import { BindingsScreen } from "./BindingsScreen";

vi.mock("virtual:oui-vendors", () => ({ default: { f0189e: "Apple, Inc." } }));

const PRINTER: DhcpBinding = { mac: "aa:bb:cc:dd:ee:01", ip: "192.168.1.20", alias: "Printer" };
const BARE: DhcpBinding = { mac: "f0:18:9e:00:00:02", ip: "192.168.1.21" };

function fakeAdapter(bindings: DhcpBinding[] = [PRINTER, BARE]) {
  const router = { bindings: [...bindings] };
  const ops = {
    getDhcpBindings: vi.fn(() => Promise.resolve(router.bindings.map((b) => ({ ...b })))),
    addDhcpBinding: vi.fn((binding: DhcpBinding) => {
      router.bindings.push(binding);
      return Promise.resolve();
    }),
    removeDhcpBinding: vi.fn((mac: string) => {
      router.bindings = router.bindings.filter((b) => b.mac !== mac);
      return Promise.resolve();
    }),
  };
  return { ops, router, adapter: ops as unknown as ShellAdapter };
}

async function draw(fake = fakeAdapter()) {
  const view = renderWithKit(<BindingsScreen adapter={fake.adapter} />, createQueryCache());
  await screen.findByTestId(fake.router.bindings.length > 0 ? "bindings-rows" : "bindings-empty");
  return { ...fake, ...view };
}

const shownMacs = () => screen.queryAllByTestId("binding-mac").map((cell) => cell.textContent);
const row = (mac: string) => screen.getByTestId(`binding-row-${mac}`);
const removeButtons = () => screen.getAllByTestId("binding-remove") as HTMLButtonElement[];

beforeAll(async () => {
  await loadVendorTable();
});

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
  setWindowWidth(1280);
});

describe("the list", () => {
  it("shows alias or a dash, MAC and address, and filters by any of them", async () => {
    await draw();
    expect(within(row(PRINTER.mac)).getByTestId("binding-alias").textContent).toBe("Printer");
    expect(within(row(BARE.mac)).getByTestId("binding-alias").textContent).toBe("—");
    fireEvent.change(screen.getByTestId("bindings-filter"), { target: { value: " PRINT" } });
    expect(shownMacs()).toEqual([PRINTER.mac]);
    fireEvent.change(screen.getByTestId("bindings-filter"), { target: { value: ".21" } });
    expect(shownMacs()).toEqual([BARE.mac]);
    fireEvent.change(screen.getByTestId("bindings-filter"), { target: { value: "scanner" } });
    expect(screen.getByTestId("bindings-empty").textContent).toBe("No reservations match.");
  });

  it("says how to start when the router has none", async () => {
    await draw(fakeAdapter([]));
    expect(screen.getByTestId("bindings-empty").textContent).toBe("No reservations. Add one to pin a MAC to a fixed LAN IP.");
  });

  it("copies a MAC or an address with a press", async () => {
    const clipboard = fakeClipboard();
    await draw();
    fireEvent.click(within(row(PRINTER.mac)).getByTestId("binding-ip"));
    await waitFor(() => expect(clipboard.writeText).toHaveBeenCalledWith("192.168.1.20"));
    expect(await screen.findByText("Copied")).toBeTruthy();
  });

  it("narrow windows show cards with the maker when it is known", async () => {
    setWindowWidth(700);
    await draw();
    expect(within(row(BARE.mac)).getByTestId("binding-vendor").textContent).toBe("Apple, Inc.");
    expect(within(row(PRINTER.mac)).queryByTestId("binding-vendor")).toBeNull();
  });
});

describe("removing", () => {
  it("removes at once, holds every remove button while it runs, then logs and re-reads", async () => {
    const { ops } = await draw();
    let finish!: () => void;
    ops.removeDhcpBinding.mockImplementationOnce(() => new Promise<void>((resolve) => (finish = resolve)));
    fireEvent.click(within(row(BARE.mac)).getByTestId("binding-remove"));
    await waitFor(() => expect(ops.removeDhcpBinding).toHaveBeenCalledWith(BARE.mac));
    await waitFor(() => expect(removeButtons().every((button) => button.disabled)).toBe(true));
    await act(async () => finish());
    await waitFor(() => expect(ops.getDhcpBindings).toHaveBeenCalledTimes(2));
    expect(removeButtons().some((button) => button.disabled)).toBe(false);
    expect(readAudit()).toEqual([expect.objectContaining({ action: "binding.remove", target: BARE.mac })]);
  });

  it("reports a refused removal and keeps the list as read", async () => {
    const { ops } = await draw();
    ops.removeDhcpBinding.mockRejectedValueOnce(adapterError("OperationFailedException", "no binding"));
    fireEvent.click(within(row(PRINTER.mac)).getByTestId("binding-remove"));
    expect(await screen.findByText(/^Remove failed: /)).toBeTruthy();
    expect(ops.getDhcpBindings).toHaveBeenCalledTimes(1);
    expect(shownMacs()).toEqual([PRINTER.mac, BARE.mac]);
    expect(readAudit()).toEqual([]);
  });
});

describe("adding", () => {
  const type = (id: string, value: string) => fireEvent.change(screen.getByTestId(id), { target: { value } });
  const submit = () => screen.getByTestId("reservation-dialog-submit") as HTMLButtonElement;

  it("sends a dashed, upper-case MAC lower-cased, logs it, re-reads and closes", async () => {
    const { ops } = await draw();
    fireEvent.click(screen.getByTestId("bindings-add"));
    type("reservation-mac", " AA-BB-CC-DD-EE-FF ");
    type("reservation-ip", "192.168.1.42 ");
    type("reservation-alias", "  TV ");
    fireEvent.click(submit());
    await waitFor(() => expect(ops.addDhcpBinding).toHaveBeenCalledWith({ mac: "aa:bb:cc:dd:ee:ff", ip: "192.168.1.42", alias: "TV" }));
    await waitFor(() => expect(screen.queryByTestId("reservation-dialog")).toBeNull());
    await waitFor(() => expect(shownMacs()).toContain("aa:bb:cc:dd:ee:ff"));
    expect(readAudit()).toEqual([expect.objectContaining({ action: "binding.add", target: "aa:bb:cc:dd:ee:ff", detail: "192.168.1.42" })]);
  });

  it("says which field is wrong and sends nothing", async () => {
    const { ops } = await draw();
    fireEvent.click(screen.getByTestId("bindings-add"));
    expect(submit().disabled).toBe(true);
    // Empty fields are not yet wrong.
    expect(screen.queryByTestId("reservation-mac-problem")).toBeNull();
    type("reservation-mac", "aa:bb:cc:dd:ee");
    type("reservation-ip", "192.168.1.42");
    expect(screen.getByTestId("reservation-mac-problem").textContent).toContain("six pairs of hex digits");
    expect(screen.queryByTestId("reservation-ip-problem")).toBeNull();
    type("reservation-mac", "aa:bb:cc:dd:ee:ff");
    type("reservation-ip", "192.168.1");
    expect(screen.getByTestId("reservation-ip-problem").textContent).toContain("four numbers separated by dots");
    fireEvent.keyDown(screen.getByTestId("reservation-ip"), { key: "Enter" });
    fireEvent.click(submit());
    await act(async () => {});
    expect(ops.addDhcpBinding).not.toHaveBeenCalled();
  });

  it("keeps a refused reservation in the dialog", async () => {
    const { ops } = await draw();
    ops.addDhcpBinding.mockRejectedValueOnce(adapterError("OperationFailedException", "outside the pool"));
    fireEvent.click(screen.getByTestId("bindings-add"));
    type("reservation-mac", "aa:bb:cc:dd:ee:ff");
    type("reservation-ip", "10.0.0.5");
    fireEvent.click(submit());
    expect(await within(screen.getByTestId("reservation-dialog")).findByRole("alert")).toBeTruthy();
    expect(readAudit()).toEqual([]);
  });
});
