// Every Wi-Fi read and write of the console: the networks screen, the radio settings, WPS, and
// the dialogs the overview shares. Reads are query options under `wifiKeys`; writes are mutation
// hooks that re-read the keys they change.

import { queryOptions, useMutationState } from "@tanstack/react-query";

import { t } from "../i18n";
import { useRouterWrite, wifiKeys } from "../kit";
import type { Band, WlanAdvanced } from "../router";
import type { RouterOperations } from "../sections";
import { currentSsidOrNull, type WifiSystem } from "./dialogs/wifiSystem";
import { bandLabel } from "./wifiRules";

// Reads ------------------------------------------------------------------------------------------

export const wifiNetworksQuery = (adapter: Pick<RouterOperations, "getAllWifiNetworks">) =>
  queryOptions({ queryKey: wifiKeys.networks(), queryFn: () => adapter.getAllWifiNetworks() });

export const radioSettingsQuery = (adapter: Pick<RouterOperations, "getWlanAdvanced">) =>
  queryOptions({ queryKey: wifiKeys.radio(), queryFn: () => adapter.getWlanAdvanced() });

export const wpsQuery = (adapter: Pick<RouterOperations, "getWpsConfig">) =>
  queryOptions({ queryKey: wifiKeys.wps(), queryFn: () => adapter.getWpsConfig() });

// Network writes ---------------------------------------------------------------------------------

/** Names the switch writes, so each switch can tell whether a write of its own is running. */
export const wifiWriteKeys = {
  radio: ["setWifiBandEnabled"] as const,
  enable: ["setSsidEnabled"] as const,
  hide: ["setSsidHidden"] as const,
};

/** The variables of the switch writes still running under one of `wifiWriteKeys`. */
export function usePendingWifiWrites<Variables>(mutationKey: readonly string[]): Variables[] {
  return useMutationState({
    filters: { mutationKey: [...mutationKey], status: "pending" },
    select: (mutation) => mutation.state.variables as Variables,
  });
}

export interface RadioChange {
  band: Band;
  enabled: boolean;
}

/** Switches one radio on or off. */
export const useSetRadio = (adapter: Pick<RouterOperations, "setWifiBandEnabled">) =>
  useRouterWrite<RadioChange>({
    mutationKey: wifiWriteKeys.radio,
    write: ({ band, enabled }) => adapter.setWifiBandEnabled(band, enabled),
    invalidates: () => [wifiKeys.networks()],
    success: ({ band, enabled }) => t(enabled ? "radio_on_toast" : "radio_off_toast", { band: bandLabel(band) }),
    failure: (msg) => t("radio_failed", { msg }),
  });

export interface EnableChange {
  /** The network's key in the list, which marks its switch busy. */
  key: string;
  apInstId: string;
  enabled: boolean;
}

/** Enables or disables one SSID. */
export const useSetSsidEnabled = (adapter: Pick<RouterOperations, "setSsidEnabled">) =>
  useRouterWrite<EnableChange>({
    mutationKey: wifiWriteKeys.enable,
    write: ({ apInstId, enabled }) => adapter.setSsidEnabled(apInstId, enabled),
    invalidates: () => [wifiKeys.networks()],
    success: ({ enabled }) => t(enabled ? "ssid_enabled_toast" : "ssid_disabled_toast"),
    failure: (msg) => t("enable_toggle_failed", { msg }),
  });

export interface HideChange {
  band: Band;
  hidden: boolean;
}

/** Hides or shows the band's main SSID. */
export const useSetSsidHidden = (adapter: Pick<RouterOperations, "setSsidHidden">) =>
  useRouterWrite<HideChange>({
    mutationKey: wifiWriteKeys.hide,
    write: ({ band, hidden }) => adapter.setSsidHidden(band, hidden),
    invalidates: () => [wifiKeys.networks()],
    success: ({ band, hidden }) => t(hidden ? "hide_toast" : "show_toast", { band: bandLabel(band) }),
    failure: (msg) => t("hide_failed", { msg }),
  });

/** Renames the primary network; the dialog shows a failure in its error area. */
export const useRenameNetwork = (adapter: Pick<RouterOperations, "changeWifiSsid">, onRenamed: () => void) =>
  useRouterWrite<string>({
    write: (ssid) => adapter.changeWifiSsid(ssid),
    invalidates: () => [wifiKeys.networks()],
    success: (ssid) => t("ssid_renamed", { name: ssid }),
    onSuccess: onRenamed,
  });

export interface PasswordChange {
  password: string;
  band: Band;
}

/**
 * Changes the band's password, answering the name of the computer's network as it was before the
 * change (null when unknown), for the rejoin step. The networks are re-read when that step closes:
 * until then the computer may well be off the router.
 */
export const useChangeWifiPassword = (
  adapter: Pick<RouterOperations, "changeWifiPassword">,
  system: WifiSystem,
  onChanged: (ssid: string | null, change: PasswordChange) => void,
) =>
  useRouterWrite<PasswordChange, string | null>({
    write: async ({ password, band }) => {
      // Asked before the change: once the router drops this computer there may be no name to read.
      const ssid = await currentSsidOrNull(system);
      await adapter.changeWifiPassword(password, band);
      return ssid;
    },
    audit: ({ band }) => ({ action: "wifi.password.change", target: band }),
    success: () => t("pwd_updated"),
    onSuccess: onChanged,
  });

// Radio settings and WPS -------------------------------------------------------------------------

/** Sends the whole draft of channels, widths and band steering. */
export const useSaveRadioSettings = (adapter: Pick<RouterOperations, "setWlanAdvanced">, onSaved: () => void) =>
  useRouterWrite<WlanAdvanced>({
    write: (settings) => adapter.setWlanAdvanced(settings),
    invalidates: () => [wifiKeys.radio()],
    success: () => t("radio_settings_updated"),
    failure: (msg) => msg,
    onSuccess: onSaved,
  });

export const useSetWpsEnabled = (adapter: Pick<RouterOperations, "setWpsEnabled">) =>
  useRouterWrite<boolean>({
    write: (enabled) => adapter.setWpsEnabled(enabled),
    invalidates: () => [wifiKeys.wps()],
    success: (enabled) => t(enabled ? "wps_enabled_toast" : "wps_disabled_toast"),
    failure: (msg) => t("wps_toggle_failed", { msg }),
  });

export const useStartWpsPbc = (adapter: Pick<RouterOperations, "startWpsPbc">, onStarted: () => void) =>
  useRouterWrite<void>({
    write: () => adapter.startWpsPbc(),
    invalidates: () => [wifiKeys.wps()],
    success: () => t("wps_session_started"),
    failure: (msg) => msg,
    onSuccess: onStarted,
  });

export const useGenerateWpsPin = (adapter: Pick<RouterOperations, "generateWpsPin">) =>
  useRouterWrite<void>({
    write: () => adapter.generateWpsPin(),
    invalidates: () => [wifiKeys.wps()],
    success: () => t("wps_pin_regenerated"),
    failure: (msg) => msg,
  });
