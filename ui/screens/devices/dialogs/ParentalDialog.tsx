// "Add to parental" from a device's menu: the shared parental rule dialog, for this device.

import { ParentalRuleDialog } from "../../../platform/parental";
import type { DeviceDialogProps } from "./parts";

export function ParentalDialog({ description, adapter, onClose }: DeviceDialogProps<"addParentalEntry">) {
  const { device, alias } = description;
  return (
    <ParentalRuleDialog
      origin="device"
      device={{ mac: device.mac, alias, ...(device.hostname !== undefined ? { hostname: device.hostname } : {}) }}
      adapter={adapter}
      onClose={onClose}
    />
  );
}
