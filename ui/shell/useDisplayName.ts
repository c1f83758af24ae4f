import { useEffect } from "react";

import { useLanguage } from "../platform/i18n";
import { CacheKey, useCachedRead } from "../platform/kit";
import type { FirmwareInfo } from "../platform/router";
import { readDeviceType, saveDeviceType } from "../platform/storage";

export const FIRMWARE_FRESH_MS = 60 * 60_000;

/**
 * The router's name in the header: its device type when the router gives one, else the one
 * remembered for this address, else the application's title. A device type that arrives is
 * remembered for the address (the reconnecting screen shows it before the next sign-in).
 */
export function useDisplayName(adapter: { getFirmwareInfo(): Promise<FirmwareInfo> }, host: string): string {
  const { t } = useLanguage();
  const firmware = useCachedRead(CacheKey.firmware, () => adapter.getFirmwareInfo(), { freshForMs: FIRMWARE_FRESH_MS });
  const deviceType = typeof firmware.data?.deviceType === "string" ? firmware.data.deviceType.trim() : "";

  useEffect(() => {
    if (deviceType !== "") saveDeviceType(host, deviceType);
  }, [deviceType, host]);

  return deviceType || readDeviceType(host)?.trim() || t("app_title");
}
