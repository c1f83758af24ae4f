// Everything a screen shows about one device, from the router's record, the vendor table and the
// alias store.

import type { ConnectedDevice } from "../router";
import { deviceDisplayName, deviceKind, type DeviceKind } from "./names";
import { vendorOf } from "./vendor/vendorTable";

export interface DeviceDescription {
  device: ConnectedDevice;
  /** The name shown beside the alias (never the alias itself). */
  displayName: string;
  vendor: string | null;
  alias: string | null;
  kind: DeviceKind;
}

export function describeDevice(device: ConnectedDevice, alias: string | null): DeviceDescription {
  const vendor = vendorOf(device.mac);
  const displayName = deviceDisplayName(device, vendor);
  return { device, displayName, vendor, alias, kind: deviceKind(device, displayName, vendor) };
}
