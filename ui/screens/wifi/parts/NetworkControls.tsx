// The controls of one network that the grid card, the table row and the overview's card share.

import type { ReactNode } from "react";

import { useLanguage } from "../../../platform/i18n";
import { Switch } from "../../../platform/kit";
import type { WifiNetwork } from "../../../platform/router";
import type { WifiDialogKind } from "../dialogs/WifiDialogs";
import { useCopy } from "../useCopy";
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

/** "Copy": puts the network's password on the clipboard. */
export function CopyPasswordButton({ network, testId }: { network: WifiNetwork; testId: string }) {
  const { t } = useLanguage();
  const copy = useCopy();
  return (
    <button type="button" className="kit-button" data-testid={testId} onClick={() => void copy(network.password, t("password_copied"))}>
      {t("copy")}
    </button>
  );
}

const DIALOG_TEXT: Readonly<Record<WifiDialogKind, string>> = { qr: "qr", rename: "rename", password: "pwd" };

const WIFI_SCREEN_TEST_IDS: Readonly<Record<WifiDialogKind, string>> = {
  qr: "wifi-qr-button",
  rename: "wifi-rename-button",
  password: "wifi-pwd-button",
};

export interface DialogButtonsProps {
  network: WifiNetwork;
  /** The buttons, in the order shown. */
  kinds: readonly WifiDialogKind[];
  onOpen: (kind: WifiDialogKind, network: WifiNetwork) => void;
  testIds?: Readonly<Record<WifiDialogKind, string>>;
}

/** The buttons that open the Wi-Fi dialogs (join code, new name, new password) for one network. */
export function DialogButtons({ network, kinds, onOpen, testIds = WIFI_SCREEN_TEST_IDS }: DialogButtonsProps) {
  const { t } = useLanguage();
  return kinds.map((kind) => (
    <button key={kind} type="button" className="kit-button" data-testid={testIds[kind]} onClick={() => onOpen(kind, network)}>
      {t(DIALOG_TEXT[kind])}
    </button>
  ));
}
