// The firewall sections' reads and writes: port forwarding, DMZ, UPnP, IPv6 and the MAC filter.
// Reads are query options under the kit's keys; writes are mutation hooks that re-read the key
// they change, log themselves in the audit log and send their notice.

import { queryOptions, useMutationState } from "@tanstack/react-query";

import { t } from "../../platform/i18n";
import { networkKeys, securityKeys, useRouterWrite } from "../../platform/kit";
import type { Band, DmzConfig, MacFilterEntry, MacFilterPolicy, PortForwardRule } from "../../platform/router";
import type { RouterOperations } from "../../platform/sections";
import { protocolAuditText } from "./portForwardRules";

// Reads ------------------------------------------------------------------------------------------

export const portForwardsQuery = (adapter: Pick<RouterOperations, "getPortForwardRules">) =>
  queryOptions({ queryKey: networkKeys.portForwards(), queryFn: () => adapter.getPortForwardRules() });

export const dmzQuery = (adapter: Pick<RouterOperations, "getDmzConfig">) =>
  queryOptions({ queryKey: networkKeys.dmz(), queryFn: () => adapter.getDmzConfig() });

export const upnpQuery = (adapter: Pick<RouterOperations, "getUpnpEnabled">) =>
  queryOptions({ queryKey: networkKeys.upnp(), queryFn: () => adapter.getUpnpEnabled() });

export const ipv6Query = (adapter: Pick<RouterOperations, "getIpv6Enabled">) =>
  queryOptions({ queryKey: networkKeys.ipv6(), queryFn: () => adapter.getIpv6Enabled() });

export const macFilterQuery = (adapter: Pick<RouterOperations, "getMacFilter">) =>
  queryOptions({ queryKey: securityKeys.macFilter(), queryFn: () => adapter.getMacFilter() });

/** The LAN's addressing, which tells the rule dialog what a host "in the LAN" is. */
export const lanQuery = (adapter: Pick<RouterOperations, "getLanIpv4Config">) =>
  queryOptions({ queryKey: networkKeys.lan(), queryFn: () => adapter.getLanIpv4Config() });

/** Names the writes whose busy marks sit on one row or one band, so each can ask for its own. */
export const firewallWriteKeys = {
  ruleToggle: ["portForwardToggle"] as const,
  ruleRemove: ["removePortForwardRule"] as const,
  macPolicy: ["setMacFilterPolicy"] as const,
  macRemove: ["removeMacFilterEntry"] as const,
};

/** The variables of the writes still running under one of `firewallWriteKeys`. */
export function usePendingWrites<Variables>(mutationKey: readonly string[]): Variables[] {
  return useMutationState({
    filters: { mutationKey: [...mutationKey], status: "pending" },
    select: (mutation) => mutation.state.variables as Variables,
  });
}

// Port forwarding --------------------------------------------------------------------------------

/** "8080→192.168.1.20:80 TCP": what the audit log keeps of a rule. */
function ruleDetail(rule: PortForwardRule): string {
  const external = rule.externalEnd === rule.externalStart ? `${rule.externalStart}` : `${rule.externalStart}-${rule.externalEnd}`;
  const internal = rule.internalEnd === rule.internalStart ? `${rule.internalStart}` : `${rule.internalStart}-${rule.internalEnd}`;
  return `${external}→${rule.internalHost}:${internal} ${protocolAuditText(rule.protocol)}`;
}

export const useAddPortForward = (adapter: Pick<RouterOperations, "addPortForwardRule">, onAdded: () => void) =>
  useRouterWrite<PortForwardRule>({
    write: (rule) => adapter.addPortForwardRule(rule),
    invalidates: () => [networkKeys.portForwards()],
    audit: (rule) => ({ action: "portforward.add", target: rule.name, detail: ruleDetail(rule) }),
    success: (rule) => t("pf_added", { name: rule.name }),
    onSuccess: onAdded,
  });

export const useEditPortForward = (adapter: Pick<RouterOperations, "editPortForwardRule">, onSaved: () => void) =>
  useRouterWrite<PortForwardRule>({
    write: (rule) => adapter.editPortForwardRule(rule),
    invalidates: () => [networkKeys.portForwards()],
    audit: (rule) => ({ action: "portforward.edit", target: rule.name, detail: ruleDetail(rule) }),
    success: (rule) => t("pf_updated", { name: rule.name }),
    onSuccess: onSaved,
  });

/** The row switch: the whole rule goes back with `enabled` as the user asks. */
export const useTogglePortForward = (adapter: Pick<RouterOperations, "editPortForwardRule">) =>
  useRouterWrite<PortForwardRule>({
    mutationKey: firewallWriteKeys.ruleToggle,
    write: (rule) => adapter.editPortForwardRule(rule),
    invalidates: () => [networkKeys.portForwards()],
    audit: (rule) => ({ action: rule.enabled ? "portforward.enable" : "portforward.disable", target: rule.name, detail: ruleDetail(rule) }),
    success: (rule) => t(rule.enabled ? "pf_enabled_toast" : "pf_disabled_toast"),
    failure: (msg) => t("pf_toggle_failed", { msg }),
  });

export const useRemovePortForward = (adapter: Pick<RouterOperations, "removePortForwardRule">) =>
  useRouterWrite<PortForwardRule>({
    mutationKey: firewallWriteKeys.ruleRemove,
    write: (rule) => adapter.removePortForwardRule(rule.id),
    invalidates: () => [networkKeys.portForwards()],
    audit: (rule) => ({ action: "portforward.remove", target: rule.name, detail: ruleDetail(rule) }),
    success: () => t("pf_removed"),
    failure: (msg) => t("remove_failed", { msg }),
  });

// DMZ, UPnP, IPv6 --------------------------------------------------------------------------------

export const useSetDmz = (adapter: Pick<RouterOperations, "setDmzConfig">, onDone: () => void) =>
  useRouterWrite<DmzConfig>({
    write: (config) => adapter.setDmzConfig(config),
    invalidates: () => [networkKeys.dmz()],
    audit: (config) => (config.enabled ? { action: "dmz.set", target: config.internalClient } : { action: "dmz.disable" }),
    success: (config) => (config.enabled ? t("dmz_set_toast", { ip: config.internalClient }) : t("dmz_disabled_toast")),
    failure: (msg) => msg,
    onSuccess: onDone,
  });

export const useSetUpnp = (adapter: Pick<RouterOperations, "setUpnpEnabled">) =>
  useRouterWrite<boolean>({
    write: (enabled) => adapter.setUpnpEnabled(enabled),
    invalidates: () => [networkKeys.upnp()],
    audit: (enabled) => ({ action: enabled ? "upnp.enable" : "upnp.disable" }),
    success: (enabled) => t(enabled ? "upnp_on_toast" : "upnp_off_toast"),
    failure: (msg) => t("upnp_failed", { msg }),
  });

export const useSetIpv6 = (adapter: Pick<RouterOperations, "setIpv6Enabled">) =>
  useRouterWrite<boolean>({
    write: (enabled) => adapter.setIpv6Enabled(enabled),
    invalidates: () => [networkKeys.ipv6()],
    audit: (enabled) => ({ action: enabled ? "ipv6.enable" : "ipv6.disable" }),
    success: (enabled) => t(enabled ? "ipv6_on_toast" : "ipv6_off_toast"),
    failure: (msg) => t("ipv6_failed", { msg }),
  });

// MAC filter -------------------------------------------------------------------------------------

export interface PolicyChange {
  band: Band;
  policy: MacFilterPolicy;
}

export const useSetMacPolicy = (adapter: Pick<RouterOperations, "setMacFilterPolicy">) =>
  useRouterWrite<PolicyChange>({
    mutationKey: firewallWriteKeys.macPolicy,
    write: ({ band, policy }) => adapter.setMacFilterPolicy(band, policy),
    invalidates: () => [securityKeys.macFilter()],
    audit: ({ band, policy }) => ({ action: "mac.policy", target: band, detail: policy }),
    success: ({ policy }) => t("policy_changed", { p: policy }),
    failure: (msg) => t("policy_failed", { msg }),
  });

export const useAddMacEntry = (adapter: Pick<RouterOperations, "addMacFilterEntry">, onAdded: () => void) =>
  useRouterWrite<MacFilterEntry>({
    write: (entry) => adapter.addMacFilterEntry(entry),
    invalidates: () => [securityKeys.macFilter()],
    audit: (entry) => ({ action: "mac.add", target: entry.mac, ...(entry.alias !== undefined ? { detail: entry.alias } : {}) }),
    success: (entry) => t("added_mac", { mac: entry.mac }),
    onSuccess: onAdded,
  });

export interface MacEntryEdit {
  mac: string;
  entry: MacFilterEntry;
}

export const useEditMacEntry = (adapter: Pick<RouterOperations, "editMacFilterEntry">, onSaved: () => void) =>
  useRouterWrite<MacEntryEdit>({
    write: ({ mac, entry }) => adapter.editMacFilterEntry(mac, entry),
    invalidates: () => [securityKeys.macFilter()],
    audit: ({ mac, entry }) => ({ action: "mac.edit", target: mac, ...(entry.alias !== undefined ? { detail: entry.alias } : {}) }),
    success: () => t("alias_updated"),
    onSuccess: onSaved,
  });

export const useRemoveMacEntry = (adapter: Pick<RouterOperations, "removeMacFilterEntry">) =>
  useRouterWrite<string>({
    mutationKey: firewallWriteKeys.macRemove,
    write: (mac) => adapter.removeMacFilterEntry(mac),
    invalidates: () => [securityKeys.macFilter()],
    audit: (mac) => ({ action: "mac.remove", target: mac }),
    success: (mac) => t("removed_mac", { mac }),
    failure: (msg) => t("remove_failed", { msg }),
  });
