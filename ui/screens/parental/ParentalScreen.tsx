// The `parental` section: the router's time rules per device, each as a card with what it does,
// to whom and when, and the add, edit and remove actions.

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { LoadPanel, ScreenHeader, UpdatedAgo } from "../../platform/kit";
import { ParentalRuleDialog, daysText, parentalQuery, useRemoveParentalRule } from "../../platform/parental";
import type { ParentalEntry } from "../../platform/router";
import type { SectionScreenProps } from "../../platform/sections";
import "./parental.css";

type ParentalAdapter = Pick<
  SectionScreenProps["adapter"],
  "getParentalControls" | "addParentalEntry" | "editParentalEntry" | "removeParentalEntry"
>;

type OpenDialog = { kind: "add" } | { kind: "edit"; rule: ParentalEntry } | null;

export function ParentalScreen({ adapter }: { adapter: ParentalAdapter }) {
  const { t } = useLanguage();
  const read = useQuery(parentalQuery(adapter));
  const [dialog, setDialog] = useState<OpenDialog>(null);
  const close = () => setDialog(null);

  return (
    <section className="parental-screen" data-testid="parental-screen">
      <ScreenHeader
        title={t("section_parental")}
        subtitle={t("parental_subtitle")}
        action={
          <button type="button" className="kit-button kit-button-primary" onClick={() => setDialog({ kind: "add" })} data-testid="parental-add">
            {t("add_rule")}
          </button>
        }
      >
        <UpdatedAgo updatedAt={read.dataUpdatedAt} />
      </ScreenHeader>
      <LoadPanel read={read}>{(rules) => <RuleCards adapter={adapter} rules={rules} onEdit={(rule) => setDialog({ kind: "edit", rule })} />}</LoadPanel>
      {dialog?.kind === "add" && <ParentalRuleDialog origin="section" adapter={adapter} onClose={close} />}
      {dialog?.kind === "edit" && <ParentalRuleDialog origin="section" rule={dialog.rule} adapter={adapter} onClose={close} />}
    </section>
  );
}

interface RuleCardsProps {
  adapter: Pick<ParentalAdapter, "removeParentalEntry">;
  rules: readonly ParentalEntry[];
  onEdit: (rule: ParentalEntry) => void;
}

function RuleCards({ adapter, rules, onEdit }: RuleCardsProps) {
  const { t } = useLanguage();
  const remove = useRemoveParentalRule(adapter);
  if (rules.length === 0) {
    return (
      <p className="kit-card parental-empty" data-testid="parental-empty">
        {t("parental_no_rules")}
      </p>
    );
  }
  return (
    <ul className="parental-rules" data-testid="parental-rules">
      {rules.map((rule) => (
        <RuleCard
          key={rule.id}
          rule={rule}
          // Removals run one at a time: the router renumbers its rules after each.
          removing={remove.isPending}
          onEdit={() => onEdit(rule)}
          onRemove={() => remove.mutate(rule)}
        />
      ))}
    </ul>
  );
}

interface RuleCardProps {
  rule: ParentalEntry;
  removing: boolean;
  onEdit: () => void;
  onRemove: () => void;
}

function RuleCard({ rule, removing, onEdit, onRemove }: RuleCardProps) {
  const { t } = useLanguage();
  const label = rule.label?.trim() ?? "";
  return (
    <li className="kit-card parental-rule" data-testid={`parental-rule-${rule.id}`} data-action={rule.action}>
      <div className="parental-rule-head">
        <h2 className="parental-rule-title">
          {label !== "" ? (
            <bdi data-testid="parental-rule-title">{label}</bdi>
          ) : (
            <bdi className="ltr-value" data-testid="parental-rule-title">
              {rule.targetMac}
            </bdi>
          )}
        </h2>
        <span className={`parental-action parental-action-${rule.action}`} data-testid="parental-rule-action">
          {t(rule.action === "block" ? "parental_action_block" : "parental_action_allow")}
        </span>
      </div>
      <dl className="parental-rule-facts">
        <div>
          <dt>{t("parental_target_mac")}</dt>
          <dd>
            <bdi className="ltr-value" data-testid="parental-rule-mac">
              {rule.targetMac}
            </bdi>
          </dd>
        </div>
        <div>
          <dt>{t("parental_window")}</dt>
          <dd>
            <bdi dir="ltr" className="ltr-value" data-testid="parental-rule-window">
              {`${rule.startTime} – ${rule.endTime}`}
            </bdi>
          </dd>
        </div>
        <div>
          <dt>{t("parental_days")}</dt>
          <dd data-testid="parental-rule-days">{daysText(rule.daysOfWeek, t)}</dd>
        </div>
      </dl>
      <div className="parental-rule-actions">
        <button type="button" className="kit-button" onClick={onEdit} data-testid="parental-rule-edit">
          {t("edit")}
        </button>
        <button type="button" className="kit-button kit-button-danger" disabled={removing} onClick={onRemove} data-testid="parental-rule-remove">
          {t("remove_rule")}
        </button>
      </div>
    </li>
  );
}
