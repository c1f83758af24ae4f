// The reservations screen's read and writes. Adding is the same router write the devices screen's
// "Reserve IP" makes, and both leave the same audit entry.

import { queryOptions, useIsMutating } from "@tanstack/react-query";

import { t } from "../../platform/i18n";
import { networkKeys, useRouterWrite } from "../../platform/kit";
import type { DhcpBinding } from "../../platform/router";
import type { RouterOperations } from "../../platform/sections";

export const bindingsQuery = (adapter: Pick<RouterOperations, "getDhcpBindings">) =>
  queryOptions({ queryKey: networkKeys.bindings(), queryFn: () => adapter.getDhcpBindings() });

export const useAddBinding = (adapter: Pick<RouterOperations, "addDhcpBinding">, onAdded: () => void) =>
  useRouterWrite<DhcpBinding>({
    write: (binding) => adapter.addDhcpBinding(binding),
    invalidates: () => [networkKeys.bindings()],
    audit: (binding) => ({ action: "binding.add", target: binding.mac, detail: binding.ip }),
    success: (binding) => t("reservation_added", { ip: binding.ip, mac: binding.mac }),
    onSuccess: onAdded,
  });

const REMOVE_KEY = ["bindings", "remove"] as const;

/** Removes at once (no confirmation); the failure is an error notice, the list stays as read. */
export const useRemoveBinding = (adapter: Pick<RouterOperations, "removeDhcpBinding">) =>
  useRouterWrite<string>({
    mutationKey: REMOVE_KEY,
    write: (mac) => adapter.removeDhcpBinding(mac),
    invalidates: () => [networkKeys.bindings()],
    audit: (mac) => ({ action: "binding.remove", target: mac }),
    success: (mac) => t("reservation_removed", { mac }),
    failure: (message) => t("remove_failed", { msg: message }),
  });

/** Whether a removal is running: every remove button waits for it. */
export const useRemoving = (): boolean => useIsMutating({ mutationKey: REMOVE_KEY }) > 0;
