// The DNS screen's read and its one write, used by the resolver rows and the edit dialog alike.

import { queryOptions } from "@tanstack/react-query";

import { t } from "../../platform/i18n";
import { networkKeys, useRouterWrite } from "../../platform/kit";
import type { DnsConfig } from "../../platform/router";
import type { RouterOperations } from "../../platform/sections";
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
