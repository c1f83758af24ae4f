// How one audit entry reads in the overview and settings lists.

import { t } from "../../platform/i18n";
import type { AuditEntry } from "../../platform/storage/audit";

export type AuditTone = "success" | "warning" | "info";

/** A run of the body text; bold runs are the subject of the change. */
export interface AuditText {
  text: string;
  bold?: boolean;
}

export interface RenderedAuditEntry {
  tone: AuditTone;
  symbol: string;
  body: AuditText[];
  meta?: string;
}

const SEPARATOR = " · ";

export function renderAuditEntry(entry: Pick<AuditEntry, "action" | "target" | "detail">): RenderedAuditEntry {
  const { action, target, detail } = entry;
  const logged = t("audit_logged");
  switch (action) {
    case "wifi.password.change":
      return {
        tone: "success",
        symbol: "⎘",
        body: [{ text: `${t("audit_wifi_pwd_pre")} ` }, { text: t("audit_wifi_pwd_subject"), bold: true }],
        meta: target ? `${target}${SEPARATOR}${logged}` : logged,
      };
    case "mac.add":
      return {
        tone: "warning",
        symbol: "⊘",
        body: [{ text: `${t("audit_mac_add_pre")} ` }, { text: target ?? "", bold: true }],
        meta: detail || logged,
      };
    case "mac.remove":
      return {
        tone: "success",
        symbol: "✓",
        body: [{ text: `${t("audit_mac_remove_pre")} ` }, { text: target ?? "", bold: true }],
        meta: logged,
      };
    case "admin.password.change":
      return { tone: "success", symbol: "⚿", body: [{ text: t("audit_admin_pwd"), bold: true }], meta: logged };
    case "reboot":
      return { tone: "warning", symbol: "⚙", body: [{ text: t("audit_reboot") }], meta: t("audit_initiated_by_you") };
    default:
      return {
        tone: "info",
        symbol: "ⓘ",
        body: [{ text: target ? `${action}${SEPARATOR}${target}` : action }],
        ...(detail ? { meta: detail } : {}),
      };
  }
}
