import { fireEvent, screen, waitFor, within } from "@testing-library/react";

import { RefreshAllButton } from "../../platform/kit";
import { adapterError, renderWithKit, setWindowWidth, startTestLanguage } from "../../platform/kit/testing";
import { resetStorage } from "../../platform/storage/backing";
import { readAudit } from "../../platform/storage/audit";
import type { PortForwardRule } from "../../platform/router";
import { PortForwardScreen } from "./PortForwardScreen";
import { firewallAdapter, rule } from "./testing";

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
  setWindowWidth(1280);
});

async function draw(rules: PortForwardRule[]) {
  const fake = firewallAdapter({ rules });
  const view = renderWithKit(
    <>
      <RefreshAllButton />
      <PortForwardScreen adapter={fake.adapter} />
    </>,
  );
  await screen.findByTestId("pf-kpi-total");
  return { ...fake, ...view };
}

const text = (testId: string, inside: HTMLElement = document.body) => within(inside).getByTestId(testId).textContent;
const input = (testId: string, value: string) => fireEvent.change(screen.getByTestId(testId), { target: { value } });
const submit = () => screen.getByTestId("pf-dialog-submit") as HTMLButtonElement;

describe("port forwarding list", () => {
  it("shows a single port as one number and a range with its end, and the figures", async () => {
    await draw([
      rule({ id: "1", name: "Web", externalStart: 8080, externalEnd: 8080, internalStart: 80, internalEnd: 80 }),
      rule({ id: "2", name: "", protocol: "both", enabled: false, externalStart: 6000, externalEnd: 6010, internalStart: 7000, internalEnd: 7010 }),
    ]);
    const single = screen.getByTestId("pf-row-1");
    expect(text("pf-kind", single)).toBe("Single port");
    expect(text("pf-external", single)).toBe("8080");
    expect(text("pf-internal", single)).toBe("192.168.1.20 : 80");
    expect(text("pf-protocol", single)).toBe("TCP");
    const range = screen.getByTestId("pf-row-2");
    expect(text("pf-name", range)).toBe("Unnamed rule");
    expect(text("pf-kind", range)).toBe("Port range");
    expect(text("pf-external", range)).toBe("6000 – 6010");
    expect(text("pf-internal", range)).toBe("192.168.1.20 : 7000 – 7010");
    expect(text("pf-protocol", range)).toBe("TCPUDP");
    expect(text("pf-kpi-total-value")).toBe("2");
    expect(text("pf-kpi-active-value")).toBe("1");
    expect(screen.getByTestId("pf-kpi-disabled").dataset.tone).toBe("warning");
    expect(text("pf-kpi-proto-value")).toBe("TCP · UDP");
  });

  it("tells an empty router from a filter that hides everything", async () => {
    const { router } = await draw([]);
    expect(text("pf-empty")).toContain("No rules yet");
    router.rules.push(rule({ protocol: "tcp" }));
    fireEvent.click(screen.getByRole("button", { name: /Refresh/ }));
    await screen.findByTestId("pf-row-1");
    fireEvent.click(screen.getByTestId("pf-chip-udp"));
    expect(text("pf-empty")).toContain("No matches");
    expect(text("pf-shown-count")).toBe("0");
  });

  it("the switch sends the whole rule inverted, logs it and re-reads", async () => {
    const { ops } = await draw([rule({ id: "4", enabled: true })]);
    fireEvent.click(within(screen.getByTestId("pf-row-4")).getByRole("switch"));
    await waitFor(() => expect(ops.editPortForwardRule).toHaveBeenCalledWith({ ...rule({ id: "4" }), enabled: false }));
    await waitFor(() => expect(screen.getByTestId("pf-row-4").dataset.enabled).toBe("false"));
    expect(readAudit().map((entry) => entry.action)).toEqual(["portforward.disable"]);
  });

  it("a refused switch sends its notice and logs nothing", async () => {
    const { ops } = await draw([rule({ id: "4" })]);
    ops.editPortForwardRule.mockRejectedValueOnce(new Error("busy"));
    fireEvent.click(within(screen.getByTestId("pf-row-4")).getByRole("switch"));
    expect(await screen.findByText(/^Toggle failed: /)).toBeTruthy();
    expect(readAudit()).toEqual([]);
  });

  it("removes at once by id, logs the rule, and reports a failure", async () => {
    const { ops } = await draw([rule({ id: "4", name: "Web" }), rule({ id: "5", name: "Mail" })]);
    fireEvent.click(within(screen.getByTestId("pf-row-4")).getByTestId("pf-remove"));
    await waitFor(() => expect(screen.queryByTestId("pf-row-4")).toBeNull());
    expect(ops.removePortForwardRule).toHaveBeenCalledWith("4");
    expect(readAudit()).toMatchObject([{ action: "portforward.remove", target: "Web", detail: "8080→192.168.1.20:80 TCP" }]);

    ops.removePortForwardRule.mockRejectedValueOnce(adapterError("OperationFailedException", "gone"));
    fireEvent.click(within(screen.getByTestId("pf-row-5")).getByTestId("pf-remove"));
    expect(await screen.findByText(/^Remove failed: /)).toBeTruthy();
  });

  it("draws compact rows on narrow windows", async () => {
    setWindowWidth(700);
    await draw([rule({ id: "1" })]);
    expect(screen.getByTestId("pf-rows").tagName).toBe("UL");
  });
});

describe("the rule dialog", () => {
  async function openAdd(rules: PortForwardRule[] = []) {
    const drawn = await draw(rules);
    fireEvent.click(screen.getByTestId("pf-add"));
    await screen.findByTestId("pf-dialog");
    // The dialog reads the LAN's addressing to know which hosts are inside it.
    await waitFor(() => expect(drawn.ops.getLanIpv4Config).toHaveBeenCalled());
    return drawn;
  }

  function fill(values: Record<string, string>) {
    for (const [testId, value] of Object.entries(values)) input(testId, value);
  }

  it("adds 8080 → 192.168.1.20:80 TCP as a new enabled rule and logs it", async () => {
    const { ops } = await openAdd();
    fill({ "pf-name-input": "Web", "pf-wan-start": "8080", "pf-host": "192.168.1.20", "pf-lan-start": "80" });
    fireEvent.click(submit());
    await waitFor(() => expect(screen.queryByTestId("pf-dialog")).toBeNull());
    expect(ops.addPortForwardRule).toHaveBeenCalledWith({
      id: "-1",
      name: "Web",
      enabled: true,
      protocol: "tcp",
      externalStart: 8080,
      externalEnd: 8080,
      internalHost: "192.168.1.20",
      internalStart: 80,
      internalEnd: 80,
    });
    await screen.findByTestId("pf-row-100");
    expect(readAudit()).toMatchObject([{ action: "portforward.add", target: "Web", detail: "8080→192.168.1.20:80 TCP" }]);
  });

  it.each([
    { testId: "pf-wan-start", value: "0", message: "A port is a number from 1 to 65535." },
    { testId: "pf-wan-start", value: "65536", message: "A port is a number from 1 to 65535." },
    { testId: "pf-wan-start", value: "80 80", message: "Use digits only." },
    { testId: "pf-wan-end", value: "8000", message: "The end port can't be below the start port." },
    { testId: "pf-lan-start", value: "http", message: "Use digits only." },
    { testId: "pf-lan-end", value: "70000", message: "A port is a number from 1 to 65535." },
    { testId: "pf-host", value: "192.168.1", message: "Enter an address like 192.168.1.42." },
    { testId: "pf-host", value: "192.168.7.20", message: "This address is outside your LAN (192.168.1.0/24)." },
    { testId: "pf-host", value: "192.168.1.255", message: "This is your LAN's network or broadcast address, not a device." },
    { testId: "pf-host", value: "192.168.1.1", message: "This is the router's own address: pick the device that should receive the traffic." },
  ])("$testId = $value: says so under the field and sends nothing", async ({ testId, value, message }) => {
    const { ops } = await openAdd();
    fill({ "pf-name-input": "Web", "pf-wan-start": "8080", "pf-host": "192.168.1.20", "pf-lan-start": "80" });
    expect(submit().disabled).toBe(false);
    input(testId, value);
    const problemId = testId === "pf-host" ? "pf-host-problem" : `${testId}-problem`;
    await waitFor(() => expect(text(problemId)).toBe(message));
    expect(submit().disabled).toBe(true);
    // Enter does not get round the disabled submit either.
    fireEvent.keyDown(screen.getByTestId(testId), { key: "Enter" });
    fireEvent.click(submit());
    expect(ops.addPortForwardRule).not.toHaveBeenCalled();
  });

  it("edits a paused rule: the ends start empty, the enabled state is kept", async () => {
    const paused = rule({ id: "9", name: "Cam", enabled: false, protocol: "udp" });
    const { ops } = await draw([paused]);
    fireEvent.click(within(screen.getByTestId("pf-row-9")).getByTestId("pf-edit"));
    await screen.findByTestId("pf-dialog");
    expect((screen.getByTestId("pf-wan-end") as HTMLInputElement).value).toBe("");
    expect((screen.getByTestId("pf-protocol-input") as HTMLSelectElement).value).toBe("udp");
    expect(submit().textContent).toBe("Save");
    input("pf-lan-start", "554");
    fireEvent.click(submit());
    await waitFor(() => expect(ops.editPortForwardRule).toHaveBeenCalledWith({ ...paused, internalStart: 554, internalEnd: 554 }));
    await waitFor(() => expect(screen.queryByTestId("pf-dialog")).toBeNull());
    expect(readAudit()).toMatchObject([{ action: "portforward.edit", target: "Cam" }]);
  });

  it("keeps the dialog open with the router's refusal", async () => {
    const { ops } = await openAdd();
    ops.addPortForwardRule.mockRejectedValueOnce(adapterError("CapabilityNotSupportedException", "no"));
    fill({ "pf-name-input": "Web", "pf-wan-start": "8080", "pf-host": "192.168.1.20", "pf-lan-start": "80" });
    fireEvent.click(submit());
    expect(await screen.findByText("Not supported on this firmware")).toBeTruthy();
    expect(screen.getByTestId("pf-dialog")).toBeTruthy();
    expect(readAudit()).toEqual([]);
  });
});
