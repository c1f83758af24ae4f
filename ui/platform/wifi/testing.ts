// Stand-ins for the Wi-Fi screen tests: an adapter whose router state the test holds, and the
// clipboard of the web view.

import type { WifiNetwork, WlanAdvanced, WpsConfig } from "../router";
import type { ShellAdapter } from "../sections";
import type { WifiSystem } from "./dialogs/wifiSystem";

export function network(overrides: Partial<WifiNetwork> = {}): WifiNetwork {
  return { ssid: "Home", password: "secret12", band: "ghz24", enabled: true, security: "wpa2", ...overrides };
}

export interface RouterState {
  networks: WifiNetwork[];
  wlan: WlanAdvanced;
  wps: WpsConfig;
}

/** Every Wi-Fi operation as a mock; reads answer the state as it is at the time of the read. */
export function wifiAdapter(state: Partial<RouterState> = {}) {
  const router: RouterState = {
    networks: state.networks ?? [],
    wlan: state.wlan ?? { channel24: 0, channel5: 0, bandSteering: false },
    wps: state.wps ?? { enabled: true, pin: "12345670", lastSession: "idle" },
  };
  const ops = {
    getAllWifiNetworks: vi.fn(() => Promise.resolve(router.networks.map((n) => ({ ...n })))),
    setWifiBandEnabled: vi.fn((_band: string, _enabled: boolean) => Promise.resolve()),
    setSsidEnabled: vi.fn((_id: string, _enabled: boolean) => Promise.resolve()),
    setSsidHidden: vi.fn((_band: string, _hidden: boolean) => Promise.resolve()),
    changeWifiSsid: vi.fn((_ssid: string) => Promise.resolve()),
    changeWifiPassword: vi.fn((_password: string, _band?: string) => Promise.resolve()),
    getWlanAdvanced: vi.fn(() => Promise.resolve({ ...router.wlan })),
    setWlanAdvanced: vi.fn((_settings: WlanAdvanced) => Promise.resolve()),
    getWpsConfig: vi.fn(() => Promise.resolve({ ...router.wps })),
    setWpsEnabled: vi.fn((_enabled: boolean) => Promise.resolve()),
    startWpsPbc: vi.fn(() => Promise.resolve()),
    generateWpsPin: vi.fn(() => Promise.resolve()),
  };
  return { router, ops, adapter: ops as unknown as ShellAdapter };
}

export function fakeSystem(ssid: string | null | Error = "Home", reconnect: () => Promise<string> = () => Promise.resolve("")) {
  return {
    currentSsid: vi.fn(() => (ssid instanceof Error ? Promise.reject(ssid) : Promise.resolve(ssid))),
    reconnect: vi.fn((_ssid: string, _password: string) => reconnect()),
  } satisfies WifiSystem;
}

/** A clipboard that records what was written to it. */
export function fakeClipboard(): { writeText: ReturnType<typeof vi.fn> } {
  const clipboard = { writeText: vi.fn((_text: string) => Promise.resolve()) };
  Object.defineProperty(navigator, "clipboard", { configurable: true, value: clipboard });
  return clipboard;
}
