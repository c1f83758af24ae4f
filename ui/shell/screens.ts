// Which component draws each section. A section's screen plugs in with one line here; a section
// without one shows the placeholder that names it.

import type { ComponentType } from "react";

import { BindingsScreen } from "../screens/bindings";
import { DevicesScreen } from "../screens/devices";
import { DmzScreen, Ipv6Screen, MacFilterScreen, PortForwardScreen, UpnpScreen } from "../screens/firewall";
import { DnsScreen } from "../screens/dns";
import { LanScreen } from "../screens/lan";
import { DiagScreen } from "../screens/diag";
import { DslScreen } from "../screens/dsl";
import { UsageScreen } from "../screens/usage";
import { OverviewScreen } from "../screens/overview";
import { ParentalScreen } from "../screens/parental";
import { RadioSettingsScreen, WifiScreen, WpsScreen } from "../screens/wifi";
import { AdminScreen, ClockScreen, FirmwareScreen, IdleTimeoutScreen, RebootScreen } from "../screens/system";

import type { SectionId } from "./sections";
import type { SectionScreenProps } from "../platform/sections";

export const SECTION_SCREENS: Partial<Record<SectionId, ComponentType<SectionScreenProps>>> = {
  overview: OverviewScreen,
  devices: DevicesScreen,
  wifi: WifiScreen,
  wlanAdvanced: RadioSettingsScreen,
  wps: WpsScreen,
  lan: LanScreen,
  bindings: BindingsScreen,
  dns: DnsScreen,
  portforward: PortForwardScreen,
  dmz: DmzScreen,
  upnp: UpnpScreen,
  ipv6: Ipv6Screen,
  mac: MacFilterScreen,
  parental: ParentalScreen,
  admin: AdminScreen,
  firmware: FirmwareScreen,
  sntp: ClockScreen,
  idleTimeout: IdleTimeoutScreen,
  system: RebootScreen,
  diag: DiagScreen,
  dsl: DslScreen,
  dataUsage: UsageScreen,
};
