// The devices feature's reads and writes: the connected-devices list (the devices screen and the
// overview share it) and the three per-device writes, each of which lands in another feature's
// list (MAC filter, reservations, parental rules) and re-reads that list.

import { queryOptions } from "@tanstack/react-query";

import { t } from "../i18n";
import { deviceKeys, networkKeys, securityKeys, useRouterWrite } from "../kit";
import type { DhcpBinding, MacFilterEntry, ParentalEntry } from "../router";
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

/** Adds a weekly parental-control rule for the device. */
export const useAddParentalRule = (adapter: Pick<RouterOperations, "addParentalEntry">, onAdded: () => void) =>
  useRouterWrite<ParentalEntry>({
    write: (entry) => adapter.addParentalEntry(entry),
    invalidates: () => [securityKeys.parental()],
    audit: (entry) => ({ action: "parental.add", target: entry.targetMac, ...(entry.label !== undefined ? { detail: entry.label } : {}) }),
    success: () => t("parental_added"),
    onSuccess: onAdded,
  });
