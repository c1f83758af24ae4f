// The two Host commands of the rejoin step, behind a small interface so the dialogs can be drawn
// against a stand-in.

import { systemCurrentSsid, systemWifiReconnect } from "../../bridge";

export interface WifiSystem {
  /** The name of the Wi-Fi network the computer is on, or null. */
  currentSsid: () => Promise<string | null>;
  /** Joins that network again with the password; answers the Host's message. */
  reconnect: (ssid: string, password: string) => Promise<string>;
}

export const HOST_WIFI_SYSTEM: WifiSystem = {
  currentSsid: systemCurrentSsid,
  reconnect: systemWifiReconnect,
};

/** The computer's network name before a change; a failure or a blank answer counts as unknown. */
export async function currentSsidOrNull(system: WifiSystem): Promise<string | null> {
  try {
    const ssid = await system.currentSsid();
    return typeof ssid === "string" && ssid.trim() !== "" ? ssid : null;
  } catch {
    return null;
  }
}
