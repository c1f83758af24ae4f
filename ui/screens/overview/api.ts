// The overview's reads. It shows what other features read (router identity, Wi-Fi networks,
// devices) from the same cache entries, so those come from their features; the line figures are
// its own read, under a key of their own because it is never fresh.

import { queryOptions } from "@tanstack/react-query";

import { lineKeys } from "../../platform/kit";
import type { RouterOperations } from "../../platform/sections";

export { devicesQuery } from "../../platform/devices";
export { routerInfoQuery } from "../../platform/routerInfo/api";
export { wifiNetworksQuery } from "../../platform/wifi";

/** The line changes by the minute: never fresh, re-read on every visit and when the window comes back. */
export const overviewLineQuery = (adapter: Pick<RouterOperations, "getDslInfo">, enabled: boolean) =>
  queryOptions({
    queryKey: lineKeys.overview(),
    queryFn: () => adapter.getDslInfo(),
    enabled,
    staleTime: 0,
    refetchOnWindowFocus: true,
  });
