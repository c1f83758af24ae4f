// Test fixtures: the identity and firmware records of a simulated ZTE H188A.

import type { FirmwareInfo, RouterInfo } from "../router";
import { SECTION_IDS, type SectionId } from "../storage";

export const H188A_SECTIONS: readonly SectionId[] = SECTION_IDS;

export function routerInfo(supportedSections: readonly SectionId[] = H188A_SECTIONS): RouterInfo {
  return {
    gatewayIp: "127.0.0.1",
    manufacturer: "ZTE",
    model: "H188A",
    firmwareVersion: "V6.0.10",
    capabilities: {
      readWifi: true,
      changeWifiPassword: true,
      changeWifiSsid: true,
      listDevices: true,
      reboot: true,
      readDsl: true,
      supportedSections: [...supportedSections],
    },
  };
}

export function firmwareInfo(deviceType = "H188A"): FirmwareInfo {
  return { deviceType, serialNumber: "ZTE0001", hardwareVersion: "V1.0", softwareVersion: "V6.0.10", bootVersion: "V1.0" };
}
