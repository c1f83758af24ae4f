// The enable and hide switches of one network, in the grid card and the table row.

import type { ReactNode } from "react";

import { useLanguage } from "../../../platform/i18n";
import { Switch } from "../../../platform/kit";
import type { WifiNetwork } from "../../../platform/router";
import type { WifiSwitches } from "../useWifiSwitches";

export interface NetworkSwitchProps {
  network: WifiNetwork;
  /** Key of the network's busy mark. */
  busyKey: string;
  /** What the enable switch sends. */
  enableTarget: string;
  switches: WifiSwitches;
  /** The switch's name is for screen readers only (a table's column head already says it). */
  quietLabel?: boolean;
}

function switchLabel(text: string, quiet: boolean): ReactNode {
  return quiet ? <span className="kit-visually-hidden">{text}</span> : text;
}

/** Turns the network on or off. */
export function EnableSwitch({ network, busyKey, enableTarget, switches, quietLabel = false }: NetworkSwitchProps) {
  const { t } = useLanguage();
  return (
    <span data-testid="wifi-enable-switch">
      <Switch
        checked={network.enabled}
        busy={switches.enableBusy(busyKey)}
        onChange={(next) => switches.setEnabled(busyKey, enableTarget, next)}
        label={switchLabel(t("enable_ssid"), quietLabel)}
      />
    </span>
  );
}

/** Hides the network's name from scans; a network that is off has nothing to hide. */
export function HideSwitch({ network, switches, quietLabel = false }: Pick<NetworkSwitchProps, "network" | "switches" | "quietLabel">) {
  const { t } = useLanguage();
  return (
    <span data-testid="wifi-hide-switch">
      <Switch
        checked={network.hidden === true}
        disabled={!network.enabled}
        busy={switches.hideBusy(network.band)}
        onChange={(next) => switches.setHidden(network.band, next)}
        label={switchLabel(t("hide_ssid"), quietLabel)}
      />
    </span>
  );
}
