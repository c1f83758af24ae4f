import { fireEvent, screen, waitFor, within } from "@testing-library/react";

import { renderWithKit, setWindowWidth, startTestLanguage } from "../../platform/kit/testing";
import { resetStorage } from "../../platform/storage/backing";
import { readAudit } from "../../platform/storage/audit";
import type { ConnectedDevice, DmzConfig } from "../../platform/router";
import { DmzScreen } from "./DmzScreen";
import { firewallAdapter } from "./testing";

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
  setWindowWidth(1280);
});

const device = (overrides: Partial<ConnectedDevice>): ConnectedDevice => ({
  mac: "02:00:00:00:00:01",
  ip: "192.168.1.50",
  hostname: "nas",
  isOnline: true,
  connectionType: "ethernet",
  ...overrides,
});

async function draw(dmz: DmzConfig, devices: ConnectedDevice[] = []) {
  const fake = firewallAdapter({ dmz, devices });
  const view = renderWithKit(<DmzScreen adapter={fake.adapter} />);
  await screen.findByTestId("dmz-status");
  return { ...fake, ...view };
}

const field = () => screen.getByTestId("dmz-target") as HTMLInputElement;
const button = (testId: string) => screen.getByTestId(testId) as HTMLButtonElement;
const dmzSwitch = () => within(screen.getByTestId("dmz-switch")).getByRole("switch");

describe("DMZ", () => {
  it("Apply waits for a dotted address", async () => {
    await draw({ enabled: false, internalClient: "" });
    expect(button("dmz-apply").textContent).toBe("Enable DMZ");
    fireEvent.change(field(), { target: { value: "192.168.1" } });
    expect(button("dmz-apply").disabled).toBe(true);
    fireEvent.change(field(), { target: { value: "192.168.1.50" } });
    expect(button("dmz-apply").disabled).toBe(false);
  });

  it("sets the host, shows it live, logs it, and clears it again", async () => {
    const { ops, router } = await draw({ enabled: false, internalClient: "" });
    fireEvent.change(field(), { target: { value: " 192.168.1.50 " } });
    fireEvent.click(button("dmz-apply"));
    await waitFor(() => expect(screen.getByTestId("dmz-status").dataset.enabled).toBe("true"));
    expect(ops.setDmzConfig).toHaveBeenLastCalledWith({ enabled: true, internalClient: "192.168.1.50" });
    expect(screen.getByTestId("dmz-status-body").textContent).toBe("All unmatched inbound traffic forwards to 192.168.1.50");
    expect(screen.getByTestId("dmz-pill").textContent).toBe("Live");
    expect(button("dmz-apply").textContent).toBe("Apply");

    fireEvent.click(button("dmz-disable"));
    await waitFor(() => expect(screen.getByTestId("dmz-status").dataset.enabled).toBe("false"));
    expect(ops.setDmzConfig).toHaveBeenLastCalledWith({ enabled: false, internalClient: "" });
    expect(router.dmz).toEqual({ enabled: false, internalClient: "" });
    expect(readAudit().map(({ action, target }) => ({ action, target }))).toEqual([
      { action: "dmz.set", target: "192.168.1.50" },
      { action: "dmz.disable", target: undefined },
    ]);
  });

  it.each([
    { name: "keeps the router's target", dmz: { enabled: false, internalClient: "192.168.1.9" }, typed: "192.168.1.77", sent: "192.168.1.9" },
    { name: "takes the field as it stands without one", dmz: { enabled: false, internalClient: "" }, typed: "192.168.1.77", sent: "192.168.1.77" },
  ])("turning the switch on $name", async ({ dmz, typed, sent }) => {
    const { ops } = await draw(dmz);
    fireEvent.change(field(), { target: { value: typed } });
    fireEvent.click(dmzSwitch());
    await waitFor(() => expect(ops.setDmzConfig).toHaveBeenCalledWith({ enabled: true, internalClient: sent }));
  });

  it("picks an online device into the field and marks it; Discard restores the router's target", async () => {
    await draw({ enabled: true, internalClient: "192.168.1.9" }, [
      device({ ip: "192.168.1.50", hostname: "nas" }),
      device({ mac: "02:00:00:00:00:02", ip: "192.168.1.51", hostname: "old", isOnline: false }),
    ]);
    const pick = await screen.findByTestId("dmz-device-192.168.1.50");
    expect(pick.textContent).toBe("nas 192.168.1.50");
    expect(screen.queryByTestId("dmz-device-192.168.1.51")).toBeNull();
    expect(button("dmz-discard").disabled).toBe(true);
    fireEvent.click(pick);
    expect(field().value).toBe("192.168.1.50");
    expect(pick.getAttribute("aria-pressed")).toBe("true");
    fireEvent.click(button("dmz-discard"));
    expect(field().value).toBe("192.168.1.9");
  });

  it("a refused write says why and keeps what was typed", async () => {
    const { ops } = await draw({ enabled: false, internalClient: "" });
    ops.setDmzConfig.mockRejectedValueOnce(new Error("no"));
    fireEvent.change(field(), { target: { value: "192.168.1.50" } });
    fireEvent.click(button("dmz-apply"));
    expect(await screen.findByText(/could not complete/)).toBeTruthy();
    expect(field().value).toBe("192.168.1.50");
    expect(readAudit()).toEqual([]);
  });
});
