// The LAN screen's read and its one write. The DHCP pool's usage comes from the devices list that
// the devices screen and the overview already share.

import { queryOptions } from "@tanstack/react-query";

import { t } from "../../platform/i18n";
import { networkKeys, useRouterWrite } from "../../platform/kit";
import type { LanIpv4Config } from "../../platform/router";
import type { RouterOperations } from "../../platform/sections";

export const lanQuery = (adapter: Pick<RouterOperations, "getLanIpv4Config">) =>
  queryOptions({ queryKey: networkKeys.lan(), queryFn: () => adapter.getLanIpv4Config() });

/**
 * Sends the whole configuration. When the gateway moves the router answers (or not) and then
 * leaves the old address: nothing here follows it, the next reads simply fail like any lost router.
 */
export const useSetLanConfig = (adapter: Pick<RouterOperations, "setLanIpv4Config">, onSaved: () => void) =>
  useRouterWrite<LanIpv4Config>({
    write: (config) => adapter.setLanIpv4Config(config),
    invalidates: () => [networkKeys.lan()],
    // The log shows details as they are in both languages: addresses and figures only.
    audit: (config) => ({ action: "lan.update", target: config.gatewayIp, detail: `${config.dhcpStart}–${config.dhcpEnd} · ${config.leaseSeconds}s` }),
    success: () => t("lan_updated"),
    onSuccess: onSaved,
  });
