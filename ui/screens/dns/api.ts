// The DNS screen's read and its writes: the resolvers, set from the rows and the edit dialog alike,
// and the per-device rules that keep devices off encrypted DNS.

import { queryOptions, useMutation } from "@tanstack/react-query";

import { t } from "../../platform/i18n";
import { errorNoticeText, networkKeys, securityKeys, useNotices, useRefresh, useRouterWrite } from "../../platform/kit";
import type { DnsConfig } from "../../platform/router";
import type { RouterOperations } from "../../platform/sections";
import { appendAudit } from "../../platform/storage";
import { activeDnsChoice } from "./dnsRules";

export const dnsQuery = (adapter: Pick<RouterOperations, "getDnsConfig">) =>
  queryOptions({ queryKey: networkKeys.dns(), queryFn: () => adapter.getDnsConfig() });

function auditDetail(config: DnsConfig): string | undefined {
  if (config.useIsp) return undefined;
  return [config.primary, config.secondary].filter((address) => address !== undefined && address !== "").join(" / ");
}

interface SetDnsOptions {
  /**
   * Rows report a failure as a notice and their success as "set to"; the dialog shows a failure
   * in its error area and says plainly that DNS was updated.
   */
  from: "row" | "dialog";
  onSaved?: () => void;
}

export const useSetDns = (adapter: Pick<RouterOperations, "setDnsConfig">, { from, onSaved }: SetDnsOptions) =>
  useRouterWrite<DnsConfig>({
    write: (config) => adapter.setDnsConfig(config),
    invalidates: () => [networkKeys.dns()],
    audit: (config) => {
      const detail = auditDetail(config);
      return { action: "dns.set", target: activeDnsChoice(config), ...(detail ? { detail } : {}) };
    },
    success: (config) => {
      if (config.useIsp) return t("dns_isp_now");
      return from === "row" ? t("dns_set_to", { label: t("dns_updated") }) : t("dns_updated");
    },
    ...(from === "row" ? { failure: (message: string) => t("dns_failed", { msg: message }) } : {}),
    ...(onSaved ? { onSuccess: onSaved } : {}),
  });

/** One device's block rule: the device and the rule's name. */
export interface BlockTarget {
  mac: string;
  name: string;
}

export interface ForceRequest {
  /** In the order the rules are written. */
  targets: readonly BlockTarget[];
  /** The user's own domains, blocked after the built-in endpoints. */
  extraHosts: readonly string[];
}

/** The devices that got their rule, and the one that failed (the rest were not tried). */
export interface ForceOutcome {
  done: string[];
  failed?: { mac: string; error: unknown };
}

/**
 * Adds the block rule on each device, one after another. The first failure stops the run: a
 * router that refuses one rule (full table, lost session) would refuse the next the same way, and
 * the user should see which device is left. Every rule added is kept in the audit log as
 * `dns.force` (target the MAC, detail the rule's name) and re-reads `parental`, where the rules
 * show. When at least one device got its rule the dialog closes; when the first one failed it
 * stays open with the error.
 */
export function useForceDns(adapter: Pick<RouterOperations, "addDohBlockRule">, onDone: () => void) {
  const { show } = useNotices();
  const refresh = useRefresh();
  return useMutation<ForceOutcome, unknown, ForceRequest>({
    mutationFn: async ({ targets, extraHosts }) => {
      const done: string[] = [];
      for (const target of targets) {
        try {
          await adapter.addDohBlockRule(target.mac, target.name, [...extraHosts]);
        } catch (error) {
          return { done, failed: { mac: target.mac, error } };
        }
        done.push(target.mac);
        appendAudit({ action: "dns.force", target: target.mac, detail: target.name });
      }
      return { done };
    },
    onSuccess: ({ done, failed }) => {
      if (failed) show(t("dns_force_fail", { mac: failed.mac, msg: errorNoticeText(failed.error) }), "error");
      if (done.length === 0) return;
      show(t("dns_force_applied", { count: done.length }), "success");
      refresh(securityKeys.parental());
      onDone();
    },
  });
}
