// The three switch writes of the networks screen. Each switch is busy while a write of its own is
// running; the writes themselves (re-read after a success, error notice on a failure) are the
// Wi-Fi feature's, and the switches keep showing what the router last said.

import type { Band } from "../../platform/router";
import type { RouterOperations } from "../../platform/sections";
import {
  useSetRadio,
  useSetSsidEnabled,
  useSetSsidHidden,
  usePendingWifiWrites,
  wifiWriteKeys,
  type EnableChange,
  type HideChange,
  type RadioChange,
} from "../../platform/wifi";

export type SwitchAdapter = Pick<RouterOperations, "setWifiBandEnabled" | "setSsidEnabled" | "setSsidHidden">;

export interface WifiSwitches {
  radioBusy: (band: Band) => boolean;
  /** By the network's key (see `networkKey`). */
  enableBusy: (key: string) => boolean;
  hideBusy: (band: Band) => boolean;
  setRadio: (band: Band, enabled: boolean) => void;
  setEnabled: (key: string, apInstId: string, enabled: boolean) => void;
  setHidden: (band: Band, hidden: boolean) => void;
}

export function useWifiSwitches(adapter: SwitchAdapter): WifiSwitches {
  const radio = useSetRadio(adapter);
  const enable = useSetSsidEnabled(adapter);
  const hide = useSetSsidHidden(adapter);
  const radioRunning = usePendingWifiWrites<RadioChange>(wifiWriteKeys.radio);
  const enableRunning = usePendingWifiWrites<EnableChange>(wifiWriteKeys.enable);
  const hideRunning = usePendingWifiWrites<HideChange>(wifiWriteKeys.hide);

  return {
    radioBusy: (band) => radioRunning.some((change) => change.band === band),
    enableBusy: (key) => enableRunning.some((change) => change.key === key),
    hideBusy: (band) => hideRunning.some((change) => change.band === band),
    setRadio: (band, enabled) => radio.mutate({ band, enabled }),
    setEnabled: (key, apInstId, enabled) => enable.mutate({ key, apInstId, enabled }),
    setHidden: (band, hidden) => hide.mutate({ band, hidden }),
  };
}
