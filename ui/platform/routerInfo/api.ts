// The router's identity reads: the shell decides the offered sections and the header's name from
// them, and the overview reads the same `routerInfo` result.

import { queryOptions } from "@tanstack/react-query";

import { routerKeys } from "../kit/queryKeys";
import type { FirmwareInfo, RouterInfo } from "../router";

/** A router does not change model or firmware under a signed-in console: an hour is fresh. */
export const ROUTER_INFO_FRESH_MS = 60 * 60_000;
export const FIRMWARE_FRESH_MS = 60 * 60_000;

export const routerInfoQuery = (adapter: { detectRouter(): Promise<RouterInfo> }) =>
  queryOptions({ queryKey: routerKeys.info(), queryFn: () => adapter.detectRouter(), staleTime: ROUTER_INFO_FRESH_MS });

export const firmwareQuery = (adapter: { getFirmwareInfo(): Promise<FirmwareInfo> }) =>
  queryOptions({ queryKey: routerKeys.firmware(), queryFn: () => adapter.getFirmwareInfo(), staleTime: FIRMWARE_FRESH_MS });
