import { fireEvent, screen, waitFor, within } from "@testing-library/react";

import { adapterError, renderWithKit, setWindowWidth, startTestLanguage } from "../../platform/kit/testing";
import { resetStorage } from "../../platform/storage/backing";
import { readAudit } from "../../platform/storage/audit";
import type { MacFilterState } from "../../platform/router";
import { MacFilterScreen } from "./MacFilterScreen";
import { firewallAdapter } from "./testing";

vi.mock("virtual:oui-vendors", () => ({ default: { f0189e: "Apple, Inc." } }));

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
  setWindowWidth(1280);
});

async function draw(mac: Omit<MacFilterState, "policy">) {
  const fake = firewallAdapter({ mac });
  const view = renderWithKit(<MacFilterScreen adapter={fake.adapter} />);
  await screen.findByTestId("mac-kpi-total");
  return { ...fake, ...view };
}

const text = (testId: string, inside: HTMLElement = document.body) => within(inside).getByTestId(testId).textContent;
const row = (mac: string) => screen.getByTestId(`mac-row-${mac}`);

describe("MAC filter", () => {
  it("shows each entry's verdict and the dormant bands", async () => {
    await draw({
      policy24: "allow",
      policy5: "deny",
      devices: [
        { mac: "aa:bb:cc:dd:ee:01", band: "both", alias: "Tablet" },
        { mac: "aa:bb:cc:dd:ee:02", band: "ghz24" },
      ],
    });
    expect(text("mac-effect", row("aa:bb:cc:dd:ee:01"))).toBe("Blocked");
    expect(text("mac-effect", row("aa:bb:cc:dd:ee:02"))).toBe("Allowed");
    expect(text("mac-name", row("aa:bb:cc:dd:ee:02"))).toBe("Unnamed device");
    expect(text("mac-kpi-active-value")).toBe("3");
    expect(text("mac-kpi-ghz24-value")).toBe("Whitelist");
    expect(text("mac-kpi-ghz24-sub")).toBe("2 MACs");
    expect(text("mac-policy-ghz5-count")).toBe("1 MAC rule");
    expect(screen.getByTestId("mac-allow-warning")).toBeTruthy();
  });

  it("with both policies off: nothing active, every band chip dormant, entries idle", async () => {
    await draw({ policy24: "off", policy5: "off", devices: [{ mac: "aa:bb:cc:dd:ee:01", band: "both" }] });
    expect(text("mac-kpi-active-value")).toBe("0");
    const applied = within(row("aa:bb:cc:dd:ee:01"));
    expect(applied.getByTestId("mac-applied-ghz24").dataset.dormant).toBe("true");
    expect(applied.getByTestId("mac-applied-ghz24").title).toMatch(/^This band's policy is Off/);
    expect(text("mac-effect", row("aa:bb:cc:dd:ee:01"))).toBe("Idle");
    expect(screen.queryByTestId("mac-allow-warning")).toBeNull();
  });

  it.each([
    { policy24: "off", policy5: "off", body: "Turn on a policy above, then add a device to start enforcing per-band rules." },
    { policy24: "off", policy5: "deny", body: "A policy is on, but no MACs are listed. Add a device to start enforcing." },
  ] as const)("an empty list under $policy24 / $policy5 says what to do", async ({ policy24, policy5, body }) => {
    await draw({ policy24, policy5, devices: [] });
    expect(text("mac-empty")).toBe(`No MAC rules yet${body}`);
  });

  it("the band chips keep entries on both bands, and the search finds vendors", async () => {
    await draw({
      policy24: "deny",
      policy5: "deny",
      devices: [
        { mac: "f0:18:9e:00:00:01", band: "ghz24" },
        { mac: "aa:bb:cc:dd:ee:02", band: "ghz5" },
        { mac: "aa:bb:cc:dd:ee:03", band: "both" },
      ],
    });
    fireEvent.click(screen.getByTestId("mac-view-ghz5"));
    expect(screen.getByTestId("mac-chip-ghz5").getAttribute("aria-pressed")).toBe("true");
    expect(text("mac-shown-count")).toBe("2");
    expect(screen.queryByTestId("mac-row-f0:18:9e:00:00:01")).toBeNull();
    fireEvent.click(screen.getByTestId("mac-chip-all"));
    fireEvent.change(screen.getByTestId("mac-search"), { target: { value: "apple" } });
    await waitFor(() => expect(text("mac-shown-count")).toBe("1"));
    expect(text("mac-vendor", row("f0:18:9e:00:00:01"))).toBe("Apple, Inc.");
  });

  it("choosing a policy writes it for that band only", async () => {
    const { ops } = await draw({ policy24: "off", policy5: "off", devices: [] });
    fireEvent.click(screen.getByTestId("mac-policy-ghz24-allow"));
    await waitFor(() => expect(screen.getByTestId("mac-policy-ghz24").dataset.policy).toBe("allow"));
    expect(ops.setMacFilterPolicy).toHaveBeenCalledWith("ghz24", "allow");
    expect(screen.getByTestId("mac-policy-ghz5").dataset.policy).toBe("off");
    expect(readAudit()).toMatchObject([{ action: "mac.policy", target: "ghz24", detail: "allow" }]);
  });

  it("adds an entry lower-cased on both bands, warns about an Off band, and logs it", async () => {
    const { ops } = await draw({ policy24: "allow", policy5: "off", devices: [] });
    fireEvent.click(screen.getByTestId("mac-add"));
    const submit = (await screen.findByTestId("mac-add-dialog-submit")) as HTMLButtonElement;
    expect(text("mac-add-dormant")).toMatch(/^Heads up: 5 GHz policy is currently Off\./);
    fireEvent.change(screen.getByTestId("mac-add-mac"), { target: { value: "AA:BB:CC:DD:EE" } });
    expect(submit.disabled).toBe(true);
    expect(text("mac-add-problem")).toMatch(/^Enter six pairs/);
    fireEvent.change(screen.getByTestId("mac-add-mac"), { target: { value: " AA:BB:CC:DD:EE:0F " } });
    fireEvent.change(screen.getByTestId("mac-add-alias"), { target: { value: " Laptop " } });
    fireEvent.click(submit);
    await waitFor(() => expect(screen.queryByTestId("mac-add-dialog")).toBeNull());
    expect(ops.addMacFilterEntry).toHaveBeenCalledWith({ mac: "aa:bb:cc:dd:ee:0f", band: "both", alias: "Laptop" });
    expect(text("mac-effect", await screen.findByTestId("mac-row-aa:bb:cc:dd:ee:0f"))).toBe("Allowed");
    expect(readAudit()).toMatchObject([{ action: "mac.add", target: "aa:bb:cc:dd:ee:0f", detail: "Laptop" }]);
  });

  it("the alias dialog keeps the entry's MAC and band and drops an emptied alias", async () => {
    const { ops } = await draw({ policy24: "deny", policy5: "deny", devices: [{ mac: "aa:bb:cc:dd:ee:01", band: "ghz5", alias: "Old" }] });
    fireEvent.click(within(row("aa:bb:cc:dd:ee:01")).getByTestId("mac-edit"));
    expect((await screen.findByTestId("mac-edit-mac")).hasAttribute("disabled")).toBe(true);
    fireEvent.change(screen.getByTestId("mac-edit-alias"), { target: { value: "   " } });
    fireEvent.click(screen.getByTestId("mac-edit-dialog-submit"));
    await waitFor(() => expect(ops.editMacFilterEntry).toHaveBeenCalledWith("aa:bb:cc:dd:ee:01", { mac: "aa:bb:cc:dd:ee:01", band: "ghz5" }));
  });

  it("removes at once, logs the MAC, and reports a failure", async () => {
    const { ops } = await draw({ policy24: "deny", policy5: "deny", devices: [{ mac: "aa:bb:cc:dd:ee:01", band: "both" }] });
    ops.removeMacFilterEntry.mockRejectedValueOnce(adapterError("OperationFailedException", "x"));
    fireEvent.click(within(row("aa:bb:cc:dd:ee:01")).getByTestId("mac-remove"));
    expect(await screen.findByText(/^Remove failed: /)).toBeTruthy();
    expect(readAudit()).toEqual([]);
    fireEvent.click(within(row("aa:bb:cc:dd:ee:01")).getByTestId("mac-remove"));
    await waitFor(() => expect(screen.queryByTestId("mac-row-aa:bb:cc:dd:ee:01")).toBeNull());
    expect(readAudit()).toMatchObject([{ action: "mac.remove", target: "aa:bb:cc:dd:ee:01" }]);
  });

  it("on narrow windows the actions sit in a menu and the bands name their access points", async () => {
    setWindowWidth(700);
    const { ops } = await draw({ policy24: "deny", policy5: "off", devices: [{ mac: "aa:bb:cc:dd:ee:01", band: "both" }] });
    expect(screen.queryByTestId("mac-view-ghz24")).toBeNull();
    expect(screen.getByTestId("mac-policy-ghz24").textContent).toContain("AP1+AP2");
    fireEvent.click(within(row("aa:bb:cc:dd:ee:01")).getByTestId("mac-actions"));
    fireEvent.click(await screen.findByTestId("mac-menu-remove"));
    await waitFor(() => expect(ops.removeMacFilterEntry).toHaveBeenCalledWith("aa:bb:cc:dd:ee:01"));
    expect(screen.queryByTestId("mac-menu")).toBeNull();
  });
});
