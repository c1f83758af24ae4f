// How one audit entry reads in the overview and settings lists.

import { t } from "../i18n";
import type { AuditEntry } from "../storage/audit";

export type AuditTone = "success" | "warning" | "info";

/**
 * A run of text. Bold runs are the subject of the change; value runs (a MAC, a band, an action
 * name, a detail) come from the entry itself and keep their own direction in right-to-left text.
 */
export interface AuditText {
  text: string;
  bold?: boolean;
  value?: boolean;
}

export interface RenderedAuditEntry {
  tone: AuditTone;
  symbol: string;
  body: AuditText[];
  meta?: AuditText[];
}

const SEPARATOR = " · ";

export function plainText(parts: readonly AuditText[] | undefined): string {
  return (parts ?? []).map((part) => part.text).join("");
}

export function renderAuditEntry(entry: Pick<AuditEntry, "action" | "target" | "detail">): RenderedAuditEntry {
  const { action, target, detail } = entry;
  const logged: AuditText = { text: t("audit_logged") };
  switch (action) {
    case "wifi.password.change":
      return {
        tone: "success",
        symbol: "⎘",
        body: [{ text: `${t("audit_wifi_pwd_pre")} ` }, { text: t("audit_wifi_pwd_subject"), bold: true }],
        meta: target ? [{ text: target, value: true }, { text: SEPARATOR }, logged] : [logged],
      };
    case "mac.add":
      return {
        tone: "warning",
        symbol: "⊘",
        body: [{ text: `${t("audit_mac_add_pre")} ` }, { text: target ?? "", bold: true, value: true }],
        meta: detail ? [{ text: detail, value: true }] : [logged],
      };
    case "mac.remove":
      return {
        tone: "success",
        symbol: "✓",
        body: [{ text: `${t("audit_mac_remove_pre")} ` }, { text: target ?? "", bold: true, value: true }],
        meta: [logged],
      };
    case "admin.password.change":
      return { tone: "success", symbol: "⚿", body: [{ text: t("audit_admin_pwd"), bold: true }], meta: [logged] };
    case "reboot":
      return {
        tone: "warning",
        symbol: "⚙",
        body: [{ text: t("audit_reboot") }],
        meta: [{ text: t("audit_initiated_by_you") }],
      };
    default:
      return {
        tone: "info",
        symbol: "ⓘ",
        body: target
          ? [{ text: action, value: true }, { text: SEPARATOR }, { text: target, value: true }]
          : [{ text: action, value: true }],
        ...(detail ? { meta: [{ text: detail, value: true }] } : {}),
      };
  }
}
