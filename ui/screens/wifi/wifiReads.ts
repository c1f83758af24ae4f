// The cached reads of the Wi-Fi screens. The overview reads `wifi` through the same hook, so both
// screens share one result.

import { CacheKey, useCachedRead } from "../../platform/kit";
import type { WifiNetwork, WlanAdvanced, WpsConfig } from "../../platform/router";
import type { RouterOperations } from "../../shell/types";

export function useWifiNetworks(adapter: Pick<RouterOperations, "getAllWifiNetworks">) {
  return useCachedRead<WifiNetwork[]>(CacheKey.wifi, () => adapter.getAllWifiNetworks());
}

export function useWlanAdvanced(adapter: Pick<RouterOperations, "getWlanAdvanced">) {
  return useCachedRead<WlanAdvanced>(CacheKey.wlanAdvanced, () => adapter.getWlanAdvanced());
}

export function useWpsConfig(adapter: Pick<RouterOperations, "getWpsConfig">) {
  return useCachedRead<WpsConfig>(CacheKey.wps, () => adapter.getWpsConfig());
}
