import { useQuery } from "@tanstack/react-query";
import { useEffect } from "react";

import { useLanguage } from "../platform/i18n";
import type { FirmwareInfo } from "../platform/router";
import { firmwareQuery } from "../platform/routerInfo/api";
import { readDeviceType, saveDeviceType } from "../platform/storage";

/**
 * The router's name in the header: its device type when the router gives one, else the one
 * remembered for this address, else the application's title. A device type that arrives is
 * remembered for the address (the reconnecting screen shows it before the next sign-in).
 */
export function useDisplayName(adapter: { getFirmwareInfo(): Promise<FirmwareInfo> }, host: string): string {
  const { t } = useLanguage();
  const firmware = useQuery(firmwareQuery(adapter));
  const deviceType = typeof firmware.data?.deviceType === "string" ? firmware.data.deviceType.trim() : "";

  useEffect(() => {
    if (deviceType !== "") saveDeviceType(host, deviceType);
  }, [deviceType, host]);

  return deviceType || readDeviceType(host)?.trim() || t("app_title");
}
