// Test harness: a signed-in session over a stand-in adapter whose reads the test decides.

import { render } from "@testing-library/react";

import type { FirmwareInfo, RouterInfo } from "../platform/router";
import { SECTION_IDS, type SectionId } from "../platform/storage";
import { AppShell } from "./AppShell";
import type { ShellAdapter, ShellSession } from "./types";

export const H188A_SECTIONS: readonly SectionId[] = SECTION_IDS;

export function routerInfo(supportedSections: readonly SectionId[] = H188A_SECTIONS): RouterInfo {
  return {
    gatewayIp: "127.0.0.1",
    manufacturer: "ZTE",
    model: "H188A",
    firmwareVersion: "V6.0.10",
    capabilities: {
      readWifi: true,
      changeWifiPassword: true,
      changeWifiSsid: true,
      listDevices: true,
      reboot: true,
      readDsl: true,
      supportedSections: [...supportedSections],
    },
  };
}

export function firmwareInfo(deviceType = "H188A"): FirmwareInfo {
  return { deviceType, serialNumber: "ZTE0001", hardwareVersion: "V1.0", softwareVersion: "V6.0.10", bootVersion: "V1.0" };
}

export interface FakeAdapterReads {
  detectRouter?: () => Promise<RouterInfo>;
  getFirmwareInfo?: () => Promise<FirmwareInfo>;
}

/** An adapter whose router identity and firmware reads are the test's; every other operation is absent. */
export function fakeAdapter(reads: FakeAdapterReads = {}): ShellAdapter {
  const adapter = {
    adapterId: "zte-h188a-v6",
    gatewayIp: "127.0.0.1",
    authenticate: () => Promise.resolve(),
    logout: () => Promise.resolve(),
    detectRouter: vi.fn(reads.detectRouter ?? (() => Promise.resolve(routerInfo()))),
    getFirmwareInfo: vi.fn(reads.getFirmwareInfo ?? (() => Promise.resolve(firmwareInfo()))),
  };
  return adapter as unknown as ShellAdapter;
}

export function fakeSession(overrides: Partial<ShellSession> = {}): ShellSession {
  return {
    adapter: fakeAdapter(),
    host: "127.0.0.1",
    lastActivity: Date.now(),
    onActivity: vi.fn(),
    onLogout: vi.fn(),
    ...overrides,
  };
}

export function renderShell(overrides: Partial<ShellSession> = {}) {
  const session = fakeSession(overrides);
  return { ...render(<AppShell session={session} />), session };
}

/** The section ids of the navigation entries shown, in order. */
export function shownNavSections(root: ParentNode = document): string[] {
  return [...root.querySelectorAll<HTMLElement>("[data-testid^='nav-']")]
    .map((node) => node.dataset.testid ?? "")
    .filter((id) => !id.startsWith("nav-group-"))
    .map((id) => id.slice("nav-".length));
}

export function setWindowWidth(width: number): void {
  Object.defineProperty(window, "innerWidth", { configurable: true, writable: true, value: width });
  window.dispatchEvent(new Event("resize"));
}
