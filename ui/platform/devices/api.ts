// The devices feature's reads and writes: the connected-devices list (the devices screen and the
// overview share it) and the per-device writes, each of which lands in another feature's list
// (MAC filter, reservations) and re-reads that list. Parental rules are written through the
// shared rule dialog of ui/platform/parental.

import { queryOptions } from "@tanstack/react-query";

import { t } from "../i18n";
import { deviceKeys, networkKeys, securityKeys, useRouterWrite } from "../kit";
import type { DhcpBinding, MacFilterEntry } from "../router";
import type { RouterOperations } from "../sections";

export const devicesQuery = (adapter: Pick<RouterOperations, "getConnectedDevices">) =>
  queryOptions({ queryKey: deviceKeys.list(), queryFn: () => adapter.getConnectedDevices() });

/** Puts the device on the router's MAC filter; the dialog shows a failure in its error area. */
export const useBlockDevice = (adapter: Pick<RouterOperations, "addMacFilterEntry">, onBlocked: () => void) =>
  useRouterWrite<MacFilterEntry>({
    write: (entry) => adapter.addMacFilterEntry(entry),
    invalidates: () => [securityKeys.macFilter()],
    audit: (entry) => ({ action: "mac.add", target: entry.mac, ...(entry.alias !== undefined ? { detail: entry.alias } : {}) }),
    success: (entry) => t("blocked_device", { mac: entry.mac }),
    onSuccess: onBlocked,
  });

/** Reserves the device's address in the router's DHCP server. */
export const useReserveAddress = (adapter: Pick<RouterOperations, "addDhcpBinding">, onReserved: () => void) =>
  useRouterWrite<DhcpBinding>({
    write: (binding) => adapter.addDhcpBinding(binding),
    invalidates: () => [networkKeys.bindings()],
    audit: (binding) => ({ action: "binding.add", target: binding.mac, detail: binding.ip }),
    success: (binding) => t("reserved_ip", { ip: binding.ip }),
    onSuccess: onReserved,
  });
