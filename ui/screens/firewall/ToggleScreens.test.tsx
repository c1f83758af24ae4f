import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import type { ComponentType } from "react";

import { adapterError, renderWithKit, startTestLanguage } from "../../platform/kit/testing";
import { resetStorage } from "../../platform/storage/backing";
import { readAudit } from "../../platform/storage/audit";
import type { ShellAdapter } from "../../platform/sections";
import { Ipv6Screen, UpnpScreen } from "./ToggleScreens";
import { firewallAdapter } from "./testing";

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
});

const SCREENS = [
  { id: "upnp", Screen: UpnpScreen as ComponentType<{ adapter: ShellAdapter }>, read: "getUpnpEnabled", write: "setUpnpEnabled", name: "UPnP" },
  { id: "ipv6", Screen: Ipv6Screen as ComponentType<{ adapter: ShellAdapter }>, read: "getIpv6Enabled", write: "setIpv6Enabled", name: "IPv6" },
] as const;

describe.each(SCREENS)("the $id screen", ({ id, Screen, read, write, name }) => {
  const toggle = () => within(screen.getByTestId(`${id}-switch`)).getByRole("switch");

  it("writes the opposite state, logs it and re-reads", async () => {
    const fake = firewallAdapter({ [id]: false });
    renderWithKit(<Screen adapter={fake.adapter} />);
    await waitFor(() => expect(screen.getByTestId(`${id}-state`).textContent).toBe("Disabled"));
    fireEvent.click(toggle());
    await waitFor(() => expect(screen.getByTestId(`${id}-state`).textContent).toBe("Enabled"));
    expect(fake.ops[write]).toHaveBeenCalledWith(true);
    expect(fake.ops[read]).toHaveBeenCalledTimes(2);
    expect(readAudit().map((entry) => entry.action)).toEqual([`${id}.enable`]);
    fireEvent.click(toggle());
    await waitFor(() => expect(fake.ops[write]).toHaveBeenLastCalledWith(false));
    await waitFor(() => expect(readAudit().map((entry) => entry.action)).toEqual([`${id}.enable`, `${id}.disable`]));
  });

  it("shows a failed read as off, with no load panel", async () => {
    const fake = firewallAdapter();
    fake.ops[read].mockRejectedValue(adapterError("CapabilityNotSupportedException", "no"));
    renderWithKit(<Screen adapter={fake.adapter} />);
    await waitFor(() => expect(screen.getByTestId(`${id}-state`).textContent).toBe("Disabled"));
    expect(toggle().getAttribute("aria-checked")).toBe("false");
    expect(screen.queryByText("Couldn't load.")).toBeNull();
  });

  it("reports a refused write in its own words", async () => {
    const fake = firewallAdapter({ [id]: true });
    fake.ops[write].mockRejectedValueOnce(new Error("busy"));
    renderWithKit(<Screen adapter={fake.adapter} />);
    await waitFor(() => expect(toggle().getAttribute("aria-checked")).toBe("true"));
    fireEvent.click(toggle());
    expect(await screen.findByText(new RegExp(`^${name} toggle failed: `))).toBeTruthy();
    expect(readAudit()).toEqual([]);
  });
});
