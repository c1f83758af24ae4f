// Test harness: a signed-in session over a stand-in adapter whose reads the test decides.

import { render } from "@testing-library/react";

import type { FirmwareInfo, RouterInfo } from "../platform/router";
import { firmwareInfo, routerInfo } from "../platform/routerInfo/testing";
import type { ShellAdapter, ShellSession } from "../platform/sections";
import { AppShell } from "./AppShell";

export { H188A_SECTIONS, firmwareInfo, routerInfo } from "../platform/routerInfo/testing";
export { setWindowWidth } from "../platform/kit/testing";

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
