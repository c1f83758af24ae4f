// Stand-ins for the firewall screen tests: an adapter whose router state the test holds. Reads
// answer the state as it is at the time of the read, and writes change it, as a router does.

import type { ConnectedDevice, DmzConfig, LanIpv4Config, MacFilterState, PortForwardRule } from "../../platform/router";
import type { ShellAdapter } from "../../platform/sections";

export function rule(overrides: Partial<PortForwardRule> = {}): PortForwardRule {
  return {
    id: "1",
    name: "Web",
    enabled: true,
    protocol: "tcp",
    externalStart: 8080,
    externalEnd: 8080,
    internalHost: "192.168.1.20",
    internalStart: 80,
    internalEnd: 80,
    ...overrides,
  };
}

export interface FirewallState {
  rules: PortForwardRule[];
  dmz: DmzConfig;
  upnp: boolean;
  ipv6: boolean;
  mac: Omit<MacFilterState, "policy">;
  devices: ConnectedDevice[];
  lan: LanIpv4Config;
}

export function firewallAdapter(state: Partial<FirewallState> = {}) {
  const router: FirewallState = {
    rules: state.rules ?? [],
    dmz: state.dmz ?? { enabled: false, internalClient: "" },
    upnp: state.upnp ?? false,
    ipv6: state.ipv6 ?? false,
    mac: state.mac ?? { policy24: "off", policy5: "off", devices: [] },
    devices: state.devices ?? [],
    lan: state.lan ?? {
      gatewayIp: "192.168.1.1",
      subnetMask: "255.255.255.0",
      dhcpEnabled: true,
      dhcpStart: "192.168.1.2",
      dhcpEnd: "192.168.1.254",
      leaseSeconds: 86400,
    },
  };
  let nextId = 100;
  const ops = {
    getPortForwardRules: vi.fn(() => Promise.resolve(router.rules.map((each) => ({ ...each })))),
    addPortForwardRule: vi.fn((added: PortForwardRule) => {
      router.rules.push({ ...added, id: String(nextId++) });
      return Promise.resolve();
    }),
    editPortForwardRule: vi.fn((edited: PortForwardRule) => {
      router.rules = router.rules.map((each) => (each.id === edited.id ? { ...edited } : each));
      return Promise.resolve();
    }),
    removePortForwardRule: vi.fn((id: string) => {
      router.rules = router.rules.filter((each) => each.id !== id);
      return Promise.resolve();
    }),
    getLanIpv4Config: vi.fn(() => Promise.resolve({ ...router.lan })),
    getDmzConfig: vi.fn(() => Promise.resolve({ ...router.dmz })),
    setDmzConfig: vi.fn((config: DmzConfig) => {
      router.dmz = { ...config };
      return Promise.resolve();
    }),
    getConnectedDevices: vi.fn(() => Promise.resolve(router.devices.map((each) => ({ ...each })))),
    getUpnpEnabled: vi.fn(() => Promise.resolve(router.upnp)),
    setUpnpEnabled: vi.fn((enabled: boolean) => {
      router.upnp = enabled;
      return Promise.resolve();
    }),
    getIpv6Enabled: vi.fn(() => Promise.resolve(router.ipv6)),
    setIpv6Enabled: vi.fn((enabled: boolean) => {
      router.ipv6 = enabled;
      return Promise.resolve();
    }),
    getMacFilter: vi.fn(() =>
      Promise.resolve({ ...router.mac, policy: router.mac.policy24, devices: router.mac.devices.map((each) => ({ ...each })) }),
    ),
    setMacFilterPolicy: vi.fn((band: string, policy: "allow" | "deny" | "off") => {
      router.mac = band === "ghz24" ? { ...router.mac, policy24: policy } : { ...router.mac, policy5: policy };
      return Promise.resolve();
    }),
    addMacFilterEntry: vi.fn((entry: MacFilterState["devices"][number]) => {
      router.mac.devices.push({ ...entry });
      return Promise.resolve();
    }),
    editMacFilterEntry: vi.fn((mac: string, entry: MacFilterState["devices"][number]) => {
      router.mac.devices = router.mac.devices.map((each) => (each.mac === mac ? { ...entry } : each));
      return Promise.resolve();
    }),
    removeMacFilterEntry: vi.fn((mac: string) => {
      router.mac.devices = router.mac.devices.filter((each) => each.mac !== mac);
      return Promise.resolve();
    }),
  };
  return { router, ops, adapter: ops as unknown as ShellAdapter };
}
