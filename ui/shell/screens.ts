// Which component draws each section. A section's screen plugs in with one line here; a section
// without one shows the placeholder that names it.

import type { ComponentType } from "react";

import { DevicesScreen } from "../screens/devices";
import { DiagScreen } from "../screens/diag";
import { DslScreen } from "../screens/dsl";
import { UsageScreen } from "../screens/usage";
import { OverviewScreen } from "../screens/overview";
import { RadioSettingsScreen, WifiScreen, WpsScreen } from "../screens/wifi";

import type { SectionId } from "./sections";
import type { SectionScreenProps } from "../platform/sections";

export const SECTION_SCREENS: Partial<Record<SectionId, ComponentType<SectionScreenProps>>> = {
  overview: OverviewScreen,
  devices: DevicesScreen,
  wifi: WifiScreen,
  wlanAdvanced: RadioSettingsScreen,
  wps: WpsScreen,
  diag: DiagScreen,
  dsl: DslScreen,
  dataUsage: UsageScreen,
};
