// The `portforward` section: the router's port-forward rules with their figures, chips and
// search, a switch, edit and remove per rule, and the rule dialog.

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { DirectionalIcon, LoadPanel, Switch, useWidthClass, ScreenHeader } from "../../platform/kit";
import type { PortForwardRule } from "../../platform/router";
import type { SectionScreenProps } from "../../platform/sections";
import {
  firewallWriteKeys,
  portForwardsQuery,
  usePendingWrites,
  useRemovePortForward,
  useTogglePortForward,
} from "./api";
import { EmptyBlock, Figure, RuleListCard } from "./parts";
import { PortRuleDialog } from "./PortRuleDialog";
import {
  RULE_CHIPS,
  isPortRange,
  portText,
  protocolBadges,
  ruleFigures,
  shownRules,
  type RuleChip,
} from "./portForwardRules";
import "./firewall.css";

type PortForwardAdapter = Pick<
  SectionScreenProps["adapter"],
  "getPortForwardRules" | "addPortForwardRule" | "editPortForwardRule" | "removePortForwardRule" | "getLanIpv4Config"
>;

const CHIP_TEXT: Readonly<Record<RuleChip, string>> = { all: "all", tcp: "TCP", udp: "UDP", active: "pf_filter_active" };

/** The dialog: closed, adding, or editing one rule. */
type OpenDialog = { kind: "add" } | { kind: "edit"; rule: PortForwardRule } | null;

export function PortForwardScreen({ adapter }: { adapter: PortForwardAdapter }) {
  const { t } = useLanguage();
  const read = useQuery(portForwardsQuery(adapter));
  const [chip, setChip] = useState<RuleChip>("all");
  const [search, setSearch] = useState("");
  const [dialog, setDialog] = useState<OpenDialog>(null);

  return (
    <div className="fw-screen" data-testid="portforward-screen">
      <ScreenHeader title={t("section_portforward")} subtitle={t("port_fwd_subtitle_v2")} />
      <LoadPanel read={read}>
        {(rules) => (
          <RulesPanel
            adapter={adapter}
            rules={rules}
            chip={chip}
            onChip={setChip}
            search={search}
            onSearch={setSearch}
            onAdd={() => setDialog({ kind: "add" })}
            onEdit={(rule) => setDialog({ kind: "edit", rule })}
          />
        )}
      </LoadPanel>
      {dialog !== null && (
        <PortRuleDialog adapter={adapter} editing={dialog.kind === "edit" ? dialog.rule : null} onClose={() => setDialog(null)} />
      )}
    </div>
  );
}

interface RulesPanelProps {
  adapter: PortForwardAdapter;
  rules: readonly PortForwardRule[];
  chip: RuleChip;
  onChip: (chip: RuleChip) => void;
  search: string;
  onSearch: (text: string) => void;
  onAdd: () => void;
  onEdit: (rule: PortForwardRule) => void;
}

function RulesPanel({ adapter, rules, chip, onChip, search, onSearch, onAdd, onEdit }: RulesPanelProps) {
  const { t } = useLanguage();
  const narrow = useWidthClass() === "narrow";
  const figures = ruleFigures(rules);
  const shown = shownRules(rules, chip, search);

  const toggle = useTogglePortForward(adapter);
  const remove = useRemovePortForward(adapter);
  const toggling = usePendingWrites<PortForwardRule>(firewallWriteKeys.ruleToggle).map((rule) => rule.id);
  const removing = usePendingWrites<PortForwardRule>(firewallWriteKeys.ruleRemove).map((rule) => rule.id);
  const rowActions: RowActions = {
    busy: (rule) => toggling.includes(rule.id) || removing.includes(rule.id),
    toggle: (rule) => toggle.mutate({ ...rule, enabled: !rule.enabled }),
    remove: (rule) => remove.mutate(rule),
    edit: onEdit,
  };

  return (
    <>
      <div className="fw-figures">
        <Figure label={t("pf_kpi_total")} value={figures.total} sub={t("pf_kpi_total_sub")} testId="pf-kpi-total" />
        <Figure label={t("pf_kpi_active")} value={figures.active} sub={t("pf_kpi_active_sub")} testId="pf-kpi-active" />
        <Figure
          label={t("pf_kpi_disabled")}
          value={figures.disabled}
          sub={t("pf_kpi_disabled_sub")}
          tone={figures.disabled > 0 ? "warning" : undefined}
          testId="pf-kpi-disabled"
        />
        <Figure label={t("pf_kpi_proto")} value={figures.protocols} sub={t("pf_kpi_proto_sub")} testId="pf-kpi-proto" />
      </div>

      <RuleListCard
        title={t("pf_rules_title")}
        shownCount={shown.length}
        addLabel={t("pf_add_rule")}
        onAdd={onAdd}
        chips={RULE_CHIPS.map((id) => ({ id, label: id === "tcp" || id === "udp" ? CHIP_TEXT[id] : t(CHIP_TEXT[id]) }))}
        chip={chip}
        onChip={onChip}
        search={search}
        onSearch={onSearch}
        searchPlaceholder={t("pf_search_placeholder")}
        testIdPrefix="pf"
      >

        {shown.length === 0 ? (
          rules.length === 0 ? (
            <EmptyBlock title={t("pf_empty_title")} body={t("pf_empty_sub")} testId="pf-empty" />
          ) : (
            <EmptyBlock title={t("pf_empty_filter")} body={t("pf_empty_filter_sub")} testId="pf-empty" />
          )
        ) : narrow ? (
          <ul className="fw-narrow-list" data-testid="pf-rows">
            {shown.map((rule) => (
              <NarrowRule key={rule.id} rule={rule} actions={rowActions} />
            ))}
          </ul>
        ) : (
          <table className="fw-table" data-testid="pf-rows">
            <thead>
              <tr>
                <th scope="col">{t("pf_col_rule")}</th>
                <th scope="col">{t("pf_col_protocol")}</th>
                <th scope="col">{t("pf_col_ext")}</th>
                <th scope="col">{t("pf_col_int")}</th>
                <th scope="col">{t("pf_col_enabled")}</th>
                <th scope="col">
                  <span className="kit-visually-hidden">{t("actions")}</span>
                </th>
              </tr>
            </thead>
            <tbody>
              {shown.map((rule) => (
                <WideRule key={rule.id} rule={rule} actions={rowActions} />
              ))}
            </tbody>
          </table>
        )}
      </RuleListCard>
    </>
  );
}

interface RowActions {
  busy: (rule: PortForwardRule) => boolean;
  toggle: (rule: PortForwardRule) => void;
  remove: (rule: PortForwardRule) => void;
  edit: (rule: PortForwardRule) => void;
}

/** Browser tests find a row by the router's id of the rule. */
const ruleTestId = (rule: PortForwardRule) => `pf-row-${rule.id}`;

function RuleName({ rule }: { rule: PortForwardRule }) {
  const { t } = useLanguage();
  const name = rule.name.trim();
  return (
    <div className="fw-rule-name">
      <bdi className="fw-strong" data-testid="pf-name">
        {name === "" ? t("pf_unnamed") : name}
      </bdi>
      <span className="fw-muted" data-testid="pf-kind">
        {t(isPortRange(rule) ? "pf_range" : "pf_single_port")}
      </span>
    </div>
  );
}

function ProtocolBadges({ rule }: { rule: PortForwardRule }) {
  return (
    <span className="fw-badges" data-testid="pf-protocol">
      {protocolBadges(rule.protocol).map((badge) => (
        <span key={badge} className="fw-badge">
          {badge}
        </span>
      ))}
    </span>
  );
}

function ExternalPort({ rule }: { rule: PortForwardRule }) {
  return (
    <bdi className="ltr-value" data-testid="pf-external">
      {portText(rule.externalStart, rule.externalEnd)}
    </bdi>
  );
}

function InternalTarget({ rule }: { rule: PortForwardRule }) {
  return (
    <bdi className="ltr-value" data-testid="pf-internal">
      {`${rule.internalHost} : ${portText(rule.internalStart, rule.internalEnd)}`}
    </bdi>
  );
}

function RuleSwitch({ rule, actions }: { rule: PortForwardRule; actions: RowActions }) {
  const { t } = useLanguage();
  return (
    <span data-testid="pf-switch">
      <Switch
        checked={rule.enabled}
        busy={actions.busy(rule)}
        onChange={() => actions.toggle(rule)}
        label={<span className="kit-visually-hidden">{t("pf_col_enabled")}</span>}
      />
    </span>
  );
}

function RuleButtons({ rule, actions }: { rule: PortForwardRule; actions: RowActions }) {
  const { t } = useLanguage();
  const busy = actions.busy(rule);
  return (
    <span className="fw-row-buttons">
      <button type="button" className="kit-button fw-small-button" onClick={() => actions.edit(rule)} data-testid="pf-edit">
        {t("edit")}
      </button>
      <button
        type="button"
        className="kit-button fw-small-button fw-danger-text"
        disabled={busy}
        onClick={() => actions.remove(rule)}
        data-testid="pf-remove"
      >
        {t("remove")}
      </button>
    </span>
  );
}

function WideRule({ rule, actions }: { rule: PortForwardRule; actions: RowActions }) {
  return (
    <tr className="fw-row" data-testid={ruleTestId(rule)} data-enabled={rule.enabled} aria-busy={actions.busy(rule) || undefined}>
      <td>
        <RuleName rule={rule} />
      </td>
      <td>
        <ProtocolBadges rule={rule} />
      </td>
      <td>
        <ExternalPort rule={rule} />
      </td>
      <td>
        <InternalTarget rule={rule} />
      </td>
      <td>
        <RuleSwitch rule={rule} actions={actions} />
      </td>
      <td className="fw-col-actions">
        <RuleButtons rule={rule} actions={actions} />
      </td>
    </tr>
  );
}

function NarrowRule({ rule, actions }: { rule: PortForwardRule; actions: RowActions }) {
  return (
    <li className="fw-narrow-row" data-testid={ruleTestId(rule)} data-enabled={rule.enabled} aria-busy={actions.busy(rule) || undefined}>
      <div className="fw-narrow-main">
        <RuleName rule={rule} />
        <div className="fw-narrow-line">
          <ProtocolBadges rule={rule} />
          <ExternalPort rule={rule} />
          <DirectionalIcon>→</DirectionalIcon>
          <InternalTarget rule={rule} />
        </div>
        <RuleButtons rule={rule} actions={actions} />
      </div>
      <RuleSwitch rule={rule} actions={actions} />
    </li>
  );
}
