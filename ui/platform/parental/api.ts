// The parental rules' read and writes. Every write re-reads `parental` and keeps an audit entry:
// `parental.add`, `parental.edit` and `parental.remove`, each with the device's MAC as target and
// the rule's label, when it has one, as detail.

import { queryOptions } from "@tanstack/react-query";

import { t } from "../i18n";
import { securityKeys, useRouterWrite } from "../kit";
import type { ParentalEntry } from "../router";
import type { RouterOperations } from "../sections";
import type { RuleOrigin } from "./parentalRules";

export const parentalQuery = (adapter: Pick<RouterOperations, "getParentalControls">) =>
  queryOptions({ queryKey: securityKeys.parental(), queryFn: () => adapter.getParentalControls() });

const withLabel = (entry: ParentalEntry) => (entry.label !== undefined ? { detail: entry.label } : {});

/** Which notice a saved rule gets: the devices screen and the section word it differently. */
const ADDED_TEXT: Readonly<Record<RuleOrigin, string>> = { section: "rule_added", device: "parental_added" };

export interface SaveRuleOptions {
  origin: RuleOrigin;
  /** Whether `write` rewrites the rule with the entry's id (`editParentalEntry`) or adds one. */
  editing: boolean;
  write: (entry: ParentalEntry) => Promise<void>;
  onSaved: () => void;
}

/** Adds or rewrites a rule; a failure stays in the dialog's error area. */
export const useSaveParentalRule = ({ origin, editing, write, onSaved }: SaveRuleOptions) =>
  useRouterWrite<ParentalEntry>({
    write,
    invalidates: () => [securityKeys.parental()],
    audit: (entry) => ({ action: editing ? "parental.edit" : "parental.add", target: entry.targetMac, ...withLabel(entry) }),
    success: () => t(editing ? "rule_updated" : ADDED_TEXT[origin]),
    onSuccess: onSaved,
  });

/** Removes a rule at once (no confirmation); a failure is an error notice. */
export const useRemoveParentalRule = (adapter: Pick<RouterOperations, "removeParentalEntry">) =>
  useRouterWrite<ParentalEntry>({
    write: (entry) => adapter.removeParentalEntry(entry.id),
    invalidates: () => [securityKeys.parental()],
    audit: (entry) => ({ action: "parental.remove", target: entry.targetMac, ...withLabel(entry) }),
    success: () => t("rule_removed"),
    failure: (msg) => t("remove_failed", { msg }),
  });
