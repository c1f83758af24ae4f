// The router-management screens' reads and writes. Reads are query options under the kit's keys;
// writes are mutation hooks that re-read what they changed, log themselves and send their notice.

import { queryOptions } from "@tanstack/react-query";

import { t } from "../../platform/i18n";
import { lineKeys, systemKeys, useRouterWrite } from "../../platform/kit";
import { errorName } from "../../platform/kit";
import type { SntpConfig } from "../../platform/router";
import type { RouterOperations } from "../../platform/sections";
import { zoneByIndex } from "./timeZones";

export { firmwareQuery } from "../../platform/routerInfo/api";

/** The line information, read here only for the router's uptime. */
export const lineQuery = (adapter: Pick<RouterOperations, "getDslInfo">) =>
  queryOptions({ queryKey: lineKeys.dsl(), queryFn: () => adapter.getDslInfo() });

export const sntpQuery = (adapter: Pick<RouterOperations, "getSntpConfig">) =>
  queryOptions({ queryKey: systemKeys.sntp(), queryFn: () => adapter.getSntpConfig() });

export const idleTimeoutQuery = (adapter: Pick<RouterOperations, "getIdleTimeout">) =>
  queryOptions({ queryKey: systemKeys.idleTimeout(), queryFn: () => adapter.getIdleTimeout() });

export interface PasswordChange {
  current: string;
  next: string;
}

/**
 * The admin password: no key to re-read (nothing on screen shows it) and no notice text of the
 * mutation's own for a refusal, which has a sentence of its own. The passwords never reach the
 * audit entry or a notice.
 */
export const useChangeAdminPassword = (adapter: Pick<RouterOperations, "changeAdminPassword">, onChanged: () => void) =>
  useRouterWrite<PasswordChange>({
    write: ({ current, next }) => adapter.changeAdminPassword(current, next),
    audit: () => ({ action: "admin.password.change" }),
    onSuccess: onChanged,
  });

/** Whether a failed change means the router refused the current password. */
export function isOldPasswordRejected(error: unknown): boolean {
  return errorName(error) === "InvalidCredentialsException";
}

function sntpAuditDetail(config: SntpConfig): string {
  const servers = config.ntpServers.filter((server) => server !== "").join(", ");
  return `${servers === "" ? "—" : servers} · ${config.pollIntervalSec} s`;
}

export const useSetSntp = (adapter: Pick<RouterOperations, "setSntpConfig">, onSaved: () => void) =>
  useRouterWrite<SntpConfig>({
    write: (config) => adapter.setSntpConfig(config),
    invalidates: () => [systemKeys.sntp()],
    audit: (config) => ({
      action: "sntp.set",
      target: zoneByIndex(config.zoneIndex)?.label ?? `#${config.zoneIndex}`,
      detail: sntpAuditDetail(config),
    }),
    success: () => t("sntp_saved"),
    failure: (msg) => t("sntp_save_failed", { msg }),
    onSuccess: onSaved,
  });

export const useSetIdleTimeout = (adapter: Pick<RouterOperations, "setIdleTimeout">, onSaved: () => void) =>
  useRouterWrite<number>({
    write: (minutes) => adapter.setIdleTimeout(minutes),
    invalidates: () => [systemKeys.idleTimeout()],
    audit: (minutes) => ({ action: "idleTimeout.set", target: `${minutes} min` }),
    success: () => t("idle_saved"),
    failure: (msg) => t("idle_failed", { msg }),
    onSuccess: onSaved,
  });
