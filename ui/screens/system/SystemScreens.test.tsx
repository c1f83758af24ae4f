import { act, fireEvent, screen, waitFor } from "@testing-library/react";

import { adapterError, renderWithKit, setWindowWidth, startTestLanguage } from "../../platform/kit/testing";
import type { SntpConfig } from "../../platform/router";
import { readAudit } from "../../platform/storage/audit";
import { resetStorage } from "../../platform/storage/backing";
import type { ShellAdapter } from "../../platform/sections";
import { AdminScreen } from "./AdminScreen";
import { ClockScreen } from "./ClockScreen";
import { FirmwareScreen } from "./FirmwareScreen";
import { IdleTimeoutScreen } from "./IdleTimeoutScreen";
import { RebootScreen } from "./RebootScreen";
import type { RebootWorld } from "./reboot";

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
  setWindowWidth(1280);
});

const input = (testId: string) => screen.getByTestId(testId) as HTMLInputElement;
const button = (testId: string) => screen.getByTestId(testId) as HTMLButtonElement;
const type = (testId: string, value: string) => fireEvent.change(input(testId), { target: { value } });

describe("admin password", () => {
  function draw(change: (current: string, next: string) => Promise<void>) {
    const changeAdminPassword = vi.fn(change);
    renderWithKit(<AdminScreen adapter={{ changeAdminPassword } as unknown as ShellAdapter} />);
    return changeAdminPassword;
  }
  const fill = (current: string, next: string, confirm: string) => {
    type("admin-current", current);
    type("admin-next", next);
    type("admin-confirm", confirm);
  };

  it("changes the password, logs it without any password, confirms it and clears the form", async () => {
    const change = draw(() => Promise.resolve());
    fill("old-one", "brand-new-1", "brand-new-1");
    fireEvent.submit(screen.getByTestId("admin-form"));
    await waitFor(() => expect(change).toHaveBeenCalledWith("old-one", "brand-new-1"));
    expect(await screen.findByText("Admin password changed. Sign in with the new one.")).toBeTruthy();
    expect(input("admin-current").value).toBe("");
    expect(input("admin-next").value).toBe("");
    expect(readAudit().map(({ action, target, detail }) => ({ action, target, detail }))).toEqual([
      { action: "admin.password.change", target: undefined, detail: undefined },
    ]);
    expect(JSON.stringify(readAudit())).not.toContain("brand-new-1");
  });

  it("says the old password was rejected and keeps what was typed", async () => {
    draw(() => Promise.reject(adapterError("InvalidCredentialsException", "Old admin password rejected")));
    fill("wrong", "brand-new-1", "brand-new-1");
    fireEvent.click(button("admin-submit"));
    expect(await screen.findByText("Old password rejected.")).toBeTruthy();
    expect(input("admin-current").value).toBe("wrong");
    expect(input("admin-next").value).toBe("brand-new-1");
    expect(readAudit()).toEqual([]);
  });

  it("reports any other failure with its text", async () => {
    draw(() => Promise.reject(adapterError("OperationFailedException", "changeAdminPassword: prime failed")));
    fill("old-one", "brand-new-1", "brand-new-1");
    fireEvent.click(button("admin-submit"));
    expect(await screen.findByText(/^Failed: /)).toBeTruthy();
  });

  it("refuses a short password or a mismatch, by the button and by Enter", async () => {
    const change = draw(() => Promise.resolve());
    fill("old-one", "1234567", "1234567");
    expect(button("admin-submit").disabled).toBe(true);
    fireEvent.submit(screen.getByTestId("admin-form"));
    fill("old-one", "12345678", "12345679");
    expect(screen.getByTestId("admin-mismatch").textContent).toBe("Passwords don't match.");
    expect(button("admin-submit").disabled).toBe(true);
    fireEvent.submit(screen.getByTestId("admin-form"));
    await act(() => Promise.resolve());
    expect(change).not.toHaveBeenCalled();
  });
});

describe("router software", () => {
  it("shows a dash for what the router leaves out and the line's uptime", async () => {
    const adapter = {
      getFirmwareInfo: () => Promise.resolve({ deviceType: "ZXHN H188A", serialNumber: "", hardwareVersion: "V1.0", softwareVersion: "V6.0.10", bootVersion: " " }),
      getDslInfo: () => Promise.resolve({ uptime: 90061 }),
    } as unknown as ShellAdapter;
    renderWithKit(<FirmwareScreen adapter={adapter} />);
    expect((await screen.findByTestId("fw-device")).textContent).toBe("ZXHN H188A");
    expect(screen.getByTestId("fw-serial").textContent).toBe("—");
    expect(screen.getByTestId("fw-boot").textContent).toBe("—");
    await waitFor(() => expect(screen.getByTestId("fw-uptime").textContent).toBe("1d 1h 1m"));
  });

  it("shows a dash for the uptime of a router without line information", async () => {
    const adapter = {
      getFirmwareInfo: () => Promise.resolve({ deviceType: "x", serialNumber: "s", hardwareVersion: "h", softwareVersion: "v", bootVersion: "b" }),
      getDslInfo: () => Promise.reject(adapterError("CapabilityNotSupportedException", "getDslInfo")),
    } as unknown as ShellAdapter;
    renderWithKit(<FirmwareScreen adapter={adapter} />);
    expect((await screen.findByTestId("fw-uptime")).textContent).toBe("—");
  });
});

describe("router clock", () => {
  const base: SntpConfig = {
    currentLocalTime: "2026-03-01 10:00:00",
    zoneIndex: 82,
    ntpServers: ["time.example.org", "", "", "", ""],
    pollIntervalSec: 86400,
    daylightSaving: false,
  };
  async function draw(config: SntpConfig, set: (c: SntpConfig) => Promise<void> = () => Promise.resolve()) {
    let router = { ...config };
    const setSntpConfig = vi.fn(async (next: SntpConfig) => {
      await set(next);
      router = { ...next };
    });
    const adapter = { getSntpConfig: vi.fn(() => Promise.resolve({ ...router })), setSntpConfig } as unknown as ShellAdapter;
    renderWithKit(<ClockScreen adapter={adapter} />);
    await screen.findByTestId("sntp-form");
    return setSntpConfig;
  }

  it.each([
    [82, "(GMT+02:00) Cairo"],
    [99, "Zone #99"],
  ])("zone %i reads %s", async (zoneIndex, label) => {
    await draw({ ...base, zoneIndex });
    expect(screen.getByTestId("sntp-zone-label").textContent).toBe(label);
  });

  it("sends the whole draft: zone, servers and the interval as typed, and logs it", async () => {
    const set = await draw(base);
    expect(button("sntp-apply").disabled).toBe(true);
    fireEvent.change(screen.getByTestId("sntp-zone"), { target: { value: "15" } });
    type("sntp-server-1", "pool.example.net");
    type("sntp-interval", "30");
    fireEvent.click(button("sntp-apply"));
    await waitFor(() =>
      expect(set).toHaveBeenCalledWith({ ...base, zoneIndex: 15, ntpServers: ["time.example.org", "pool.example.net", "", "", ""], pollIntervalSec: 30 }),
    );
    await waitFor(() => expect(button("sntp-apply").disabled).toBe(true));
    expect(readAudit().map(({ action, target }) => ({ action, target }))).toEqual([{ action: "sntp.set", target: "(GMT+03:00) Baghdad" }]);
  });

  it("a cleared interval goes as 60; Discard brings back the router's settings", async () => {
    const set = await draw(base);
    type("sntp-interval", "");
    fireEvent.click(button("sntp-apply"));
    await waitFor(() => expect(set).toHaveBeenCalledWith({ ...base, pollIntervalSec: 60 }));

    type("sntp-server-0", "other.example.org");
    fireEvent.click(button("sntp-discard"));
    expect(input("sntp-server-0").value).toBe("time.example.org");
    expect(button("sntp-apply").disabled).toBe(true);
  });

  it("keeps the draft when the router refuses it", async () => {
    await draw(base, () => Promise.reject(adapterError("OperationFailedException", "ParaErr")));
    type("sntp-server-0", "bad host");
    fireEvent.click(button("sntp-apply"));
    expect(await screen.findByText(/^Save failed: /)).toBeTruthy();
    expect(input("sntp-server-0").value).toBe("bad host");
    expect(button("sntp-apply").disabled).toBe(false);
    expect(readAudit()).toEqual([]);
  });
});

describe("idle timeout", () => {
  it("shows 5 when the router gave nothing, and sends a typed value", async () => {
    const setIdleTimeout = vi.fn(() => Promise.resolve());
    const adapter = {
      getIdleTimeout: () => Promise.reject(adapterError("OperationFailedException", "no answer")),
      setIdleTimeout,
    } as unknown as ShellAdapter;
    renderWithKit(<IdleTimeoutScreen adapter={adapter} />);
    await waitFor(() => expect(input("idle-minutes").value).toBe("5"), { timeout: 8000 });
    type("idle-minutes", "15");
    fireEvent.click(button("idle-apply"));
    await waitFor(() => expect(setIdleTimeout).toHaveBeenCalledWith(15));
    expect(readAudit().map(({ action, target }) => ({ action, target }))).toEqual([{ action: "idleTimeout.set", target: "15 min" }]);
  }, 10000);

  it("Apply stays off for the router's own value and outside 1–120", async () => {
    const adapter = { getIdleTimeout: () => Promise.resolve(10), setIdleTimeout: vi.fn() } as unknown as ShellAdapter;
    renderWithKit(<IdleTimeoutScreen adapter={adapter} />);
    await waitFor(() => expect(input("idle-minutes").value).toBe("10"));
    for (const [text, enabled] of [
      ["10", false],
      ["0", false],
      ["121", false],
      ["120", true],
      ["", true],
    ] as const) {
      type("idle-minutes", text);
      expect(button("idle-apply").disabled, text).toBe(!enabled);
    }
  });
});

describe("reboot", () => {
  /** Time stands still until the test moves it; the router answers the first probe. */
  function world(reachable: boolean) {
    const clock = { now: 50_000 };
    const sleeps: Array<() => void> = [];
    const w: RebootWorld = {
      now: () => clock.now,
      sleep: (ms) =>
        new Promise((resolve) => {
          clock.now += ms;
          sleeps.push(() => resolve());
        }),
      probe: () => Promise.resolve({ reachable }),
    };
    /** Lets every pending pause end. */
    const tick = async () => {
      while (sleeps.length > 0) {
        await act(async () => {
          sleeps.shift()?.();
          await Promise.resolve();
        });
      }
    };
    return { w, tick };
  }

  it("asks first; confirmed, it sends, waits and shows the router back", async () => {
    const rebootRouter = vi.fn(() => Promise.resolve());
    const { w, tick } = world(true);
    renderWithKit(<RebootScreen adapter={{ rebootRouter, gatewayIp: "192.168.1.1" } as unknown as ShellAdapter} world={w} />);
    fireEvent.click(button("reboot-now"));
    expect(screen.getByTestId("reboot-confirm")).toBeTruthy();
    expect(rebootRouter).not.toHaveBeenCalled();
    fireEvent.click(button("reboot-confirm-submit"));
    await waitFor(() => expect(screen.getByTestId("reboot-progress").dataset.status).toBe("waiting"));
    expect(screen.getByText("Reboot accepted — waiting for router…")).toBeTruthy();
    // The fake clock has taken the quiet wait's first step of a second.
    expect(screen.getByTestId("reboot-status").textContent).toBe("Waiting for the router to come back. ~59s remaining.");
    await tick();
    await screen.findByTestId("reboot-back");
    fireEvent.click(button("reboot-dismiss"));
    expect(screen.getByTestId("reboot-idle")).toBeTruthy();
    expect(screen.getByTestId("reboot-when").textContent).toBe("just now");
    expect(readAudit()).toEqual([]);
  });

  it("shows the failure of the order itself on the idle view", async () => {
    const rebootRouter = vi.fn(() => Promise.reject(adapterError("OperationFailedException", "rebootRouter: no session token")));
    renderWithKit(<RebootScreen adapter={{ rebootRouter, gatewayIp: "192.168.1.1" } as unknown as ShellAdapter} world={world(true).w} />);
    fireEvent.click(button("reboot-now"));
    fireEvent.click(button("reboot-confirm-submit"));
    expect(await screen.findByTestId("reboot-error")).toBeTruthy();
    expect(screen.getByText(/^Reboot failed: /)).toBeTruthy();
    expect(screen.getByTestId("reboot-screen").dataset.phase).toBe("error");
  });
});
