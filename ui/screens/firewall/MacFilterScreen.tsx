// The `mac` section: the per-band MAC filter policies, the listed devices with what the router
// does with each, and the add, edit and remove actions.

import { useQuery } from "@tanstack/react-query";
import { useState, type MouseEvent } from "react";

import { Value, useLanguage } from "../../platform/i18n";
import { useVendorTable, vendorOf } from "../../platform/devices";
import { ActionsMenu, LoadPanel, useWidthClass, ScreenHeader } from "../../platform/kit";
import type { Band, MacFilterEntry, MacFilterPolicy, MacFilterState } from "../../platform/router";
import type { SectionScreenProps } from "../../platform/sections";
import { useCopy } from "../../platform/wifi";
import { firewallWriteKeys, macFilterQuery, usePendingWrites, useRemoveMacEntry, useSetMacPolicy, type PolicyChange } from "./api";
import { AddMacDialog, EditMacDialog } from "./MacDialogs";
import {
  BANDS,
  MAC_CHIPS,
  allowListWarning,
  bandCovers,
  chipKeepsEntry,
  effectivePolicy,
  macFigures,
  policyOf,
  searchKeepsEntry,
  verdictOf,
  type MacChip,
  type MacFigures,
  type Verdict,
} from "./macFilterRules";
import { EmptyBlock, Figure, RuleListCard } from "./parts";
import "./firewall.css";

type MacAdapter = Pick<
  SectionScreenProps["adapter"],
  "getMacFilter" | "setMacFilterPolicy" | "addMacFilterEntry" | "editMacFilterEntry" | "removeMacFilterEntry"
>;

// Two items: a narrower menu that needs less room below its button than the devices' four.
export const MAC_MENU_WIDTH_PX = 200;
export const MAC_MENU_HEIGHT_ALLOWANCE_PX = 110;

const BAND_TEXT: Readonly<Record<Band, string>> = { ghz24: "band_24", ghz5: "band_5" };
const POLICY_NAME: Readonly<Record<MacFilterPolicy, string>> = { allow: "policy_allow", deny: "policy_deny", off: "policy_off" };
const POLICY_PILL: Readonly<Record<MacFilterPolicy, string>> = {
  allow: "mac_policy_allow_pill",
  deny: "mac_policy_deny_pill",
  off: "mac_policy_off_pill",
};
const POLICY_DESCRIPTION: Readonly<Record<MacFilterPolicy, string>> = {
  allow: "mac_band_desc_allow",
  deny: "mac_band_desc_deny",
  off: "mac_band_desc_off",
};
/** The order of the choices on a policy card. */
const POLICY_CHOICES: ReadonlyArray<readonly [MacFilterPolicy, string]> = [
  ["off", "policy_off"],
  ["allow", "mac_policy_allow_short"],
  ["deny", "mac_policy_deny_short"],
];
const VERDICT_TEXT: Readonly<Record<Verdict, string>> = {
  allowed: "mac_effect_allowed",
  blocked: "mac_effect_blocked",
  idle: "mac_effect_idle",
};
const CHIP_TEXT: Readonly<Record<MacChip, string>> = { all: "all", ghz24: "band_24", ghz5: "band_5" };
/** The access points each band's policy governs on this family of routers. */
const BAND_APS: Readonly<Record<Band, string>> = { ghz24: "AP1+AP2", ghz5: "AP5+AP6" };

type OpenDialog = { kind: "add" } | { kind: "edit"; entry: MacFilterEntry } | null;

export function MacFilterScreen({ adapter }: { adapter: MacAdapter }) {
  const { t } = useLanguage();
  const read = useQuery(macFilterQuery(adapter));
  const [chip, setChip] = useState<MacChip>("all");
  const [search, setSearch] = useState("");
  const [dialog, setDialog] = useState<OpenDialog>(null);
  const close = () => setDialog(null);

  return (
    <div className="fw-screen" data-testid="mac-screen">
      <ScreenHeader title={t("section_mac")} subtitle={t("mac_subtitle_v2")} />
      <LoadPanel read={read}>
        {(state) => (
          <>
            <MacPanels
              adapter={adapter}
              state={state}
              chip={chip}
              onChip={setChip}
              search={search}
              onSearch={setSearch}
              onAdd={() => setDialog({ kind: "add" })}
              onEdit={(entry) => setDialog({ kind: "edit", entry })}
            />
            {dialog?.kind === "add" && <AddMacDialog adapter={adapter} state={state} onClose={close} />}
            {dialog?.kind === "edit" && <EditMacDialog adapter={adapter} entry={dialog.entry} onClose={close} />}
          </>
        )}
      </LoadPanel>
    </div>
  );
}

interface MacPanelsProps {
  adapter: MacAdapter;
  state: MacFilterState;
  chip: MacChip;
  onChip: (chip: MacChip) => void;
  search: string;
  onSearch: (text: string) => void;
  onAdd: () => void;
  onEdit: (entry: MacFilterEntry) => void;
}

function MacPanels({ adapter, state, chip, onChip, search, onSearch, onAdd, onEdit }: MacPanelsProps) {
  const { t } = useLanguage();
  const vendorsLoaded = useVendorTable();
  const figures = macFigures(state);
  const setPolicy = useSetMacPolicy(adapter);
  const policyBusy = usePendingWrites<PolicyChange>(firewallWriteKeys.macPolicy).map((change) => change.band);

  const shown = state.devices.filter((entry) => chipKeepsEntry(chip, entry) && searchKeepsEntry(entry, vendorOf(entry.mac), search));
  const anyPolicy = state.policy24 !== "off" || state.policy5 !== "off";

  return (
    <>
      <div className="fw-figures">
        <Figure label={t("mac_kpi_total")} value={figures.total} sub={t("mac_kpi_total_sub")} testId="mac-kpi-total" />
        <Figure label={t("mac_kpi_active")} value={figures.active} sub={t("mac_kpi_active_sub")} testId="mac-kpi-active" />
        {BANDS.map((band) => (
          <Figure
            key={band}
            label={<Value>{t(BAND_TEXT[band])}</Value>}
            value={t(POLICY_NAME[policyOf(state, band)])}
            sub={
              <>
                <Value>{band === "ghz24" ? figures.count24 : figures.count5}</Value> {t("mac_kpi_macs")}
              </>
            }
            testId={`mac-kpi-${band}`}
          />
        ))}
      </div>

      <div className="fw-policy-cards">
        {BANDS.map((band) => (
          <PolicyCard
            key={band}
            band={band}
            policy={policyOf(state, band)}
            figures={figures}
            busy={policyBusy.includes(band)}
            onPolicy={(policy) => setPolicy.mutate({ band, policy })}
            onView={() => onChip(band)}
          />
        ))}
      </div>

      {allowListWarning(state, figures) && (
        <div className="fw-callout kit-tone-warning" data-testid="mac-allow-warning">
          <strong>{t("mac_allow_warn_title")}</strong> {t("mac_allow_warn_body")}
        </div>
      )}

      <RuleListCard
        title={t("mac_rules_title")}
        shownCount={shown.length}
        addLabel={t("mac_add_device")}
        onAdd={onAdd}
        chips={MAC_CHIPS.map((id) => ({ id, label: id === "all" ? t(CHIP_TEXT[id]) : <Value>{t(CHIP_TEXT[id])}</Value> }))}
        chip={chip}
        onChip={onChip}
        search={search}
        onSearch={onSearch}
        searchPlaceholder={t("mac_search_placeholder")}
        testIdPrefix="mac"
      >
        {state.devices.length === 0 ? (
          <EmptyBlock title={t("mac_empty_title")} body={t(anyPolicy ? "mac_empty_with_policy" : "mac_empty_no_policy")} testId="mac-empty" />
        ) : shown.length === 0 ? (
          <p className="fw-muted fw-no-match" data-testid="mac-no-match">
            {t("mac_no_match")}
          </p>
        ) : (
          <MacEntries adapter={adapter} state={state} entries={shown} onEdit={onEdit} vendorsLoaded={vendorsLoaded} />
        )}
      </RuleListCard>
    </>
  );
}

interface PolicyCardProps {
  band: Band;
  policy: MacFilterPolicy;
  figures: MacFigures;
  busy: boolean;
  onPolicy: (policy: MacFilterPolicy) => void;
  onView: () => void;
}

function PolicyCard({ band, policy, figures, busy, onPolicy, onView }: PolicyCardProps) {
  const { t } = useLanguage();
  const narrow = useWidthClass() === "narrow";
  const count = band === "ghz24" ? figures.count24 : figures.count5;
  return (
    <section className="kit-card fw-card fw-policy-card" data-testid={`mac-policy-${band}`} data-policy={policy}>
      <div className="fw-card-head">
        <h2 className="fw-card-title">
          <Value>{t(BAND_TEXT[band])}</Value>
        </h2>
        <span className={`fw-pill fw-pill-${policy}`} data-testid={`mac-policy-${band}-pill`}>
          {t(POLICY_PILL[policy])}
        </span>
      </div>
      {!narrow && <p className="fw-note">{t(POLICY_DESCRIPTION[policy])}</p>}
      <div className="kit-chips" role="group" aria-label={t(BAND_TEXT[band])}>
        {POLICY_CHOICES.map(([value, key]) => (
          <button
            key={value}
            type="button"
            className="kit-chip fw-chip"
            aria-pressed={policy === value}
            disabled={busy}
            onClick={() => {
              if (value !== policy) onPolicy(value);
            }}
            data-testid={`mac-policy-${band}-${value}`}
          >
            {t(key)}
          </button>
        ))}
      </div>
      <div className="fw-policy-foot">
        <span className="fw-muted" data-testid={`mac-policy-${band}-count`}>
          <Value>{count}</Value> {t(count === 1 ? "mac_rule_singular" : "mac_rules_plural")}
        </span>
        {narrow ? (
          <span className="fw-muted ltr-value">{BAND_APS[band]}</span>
        ) : (
          <button type="button" className="fw-link" onClick={onView} data-testid={`mac-view-${band}`}>
            {t(band === "ghz24" ? "mac_view_24" : "mac_view_5")}
          </button>
        )}
      </div>
    </section>
  );
}

interface MacEntriesProps {
  adapter: MacAdapter;
  state: MacFilterState;
  entries: readonly MacFilterEntry[];
  onEdit: (entry: MacFilterEntry) => void;
  /** Changes when the vendor table arrives, so vendor names are looked up again. */
  vendorsLoaded: boolean;
}

/** Browser tests find an entry by its MAC, trimmed and lower-cased. */
const entryTestId = (entry: MacFilterEntry) => `mac-row-${entry.mac.trim().toLowerCase()}`;

function MacEntries({ adapter, state, entries, onEdit }: MacEntriesProps) {
  const { t } = useLanguage();
  const narrow = useWidthClass() === "narrow";
  const remove = useRemoveMacEntry(adapter);
  const removing = usePendingWrites<string>(firewallWriteKeys.macRemove);
  const [menu, setMenu] = useState<{ entry: MacFilterEntry; anchor: HTMLElement } | null>(null);

  const rowProps = (entry: MacFilterEntry): EntryProps => ({
    entry,
    state,
    busy: removing.includes(entry.mac),
    onEdit: () => onEdit(entry),
    onRemove: () => remove.mutate(entry.mac),
    onMenu: (anchor) => setMenu((current) => (current?.entry.mac === entry.mac ? null : { entry, anchor })),
    menuOpen: menu?.entry.mac === entry.mac,
  });

  return (
    <>
      {narrow ? (
        <ul className="fw-narrow-list" data-testid="mac-rows">
          {entries.map((entry) => (
            <NarrowEntry key={entry.mac} {...rowProps(entry)} />
          ))}
        </ul>
      ) : (
        <table className="fw-table" data-testid="mac-rows">
          <thead>
            <tr>
              <th scope="col">{t("mac_col_device")}</th>
              <th scope="col">{t("mac_col_mac")}</th>
              <th scope="col">{t("mac_col_applied")}</th>
              <th scope="col">{t("mac_col_effect")}</th>
              <th scope="col">
                <span className="kit-visually-hidden">{t("actions")}</span>
              </th>
            </tr>
          </thead>
          <tbody>
            {entries.map((entry) => (
              <WideEntry key={entry.mac} {...rowProps(entry)} />
            ))}
          </tbody>
        </table>
      )}
      {menu !== null && (
        <ActionsMenu
          anchor={menu.anchor}
          width={MAC_MENU_WIDTH_PX}
          heightAllowance={MAC_MENU_HEIGHT_ALLOWANCE_PX}
          onClose={() => setMenu(null)}
          testId="mac-menu"
          items={[
            { id: "edit", label: t("edit"), onSelect: () => onEdit(menu.entry) },
            { id: "remove", label: t("remove"), danger: true, onSelect: () => remove.mutate(menu.entry.mac) },
          ]}
        />
      )}
    </>
  );
}

interface EntryProps {
  entry: MacFilterEntry;
  state: MacFilterState;
  busy: boolean;
  onEdit: () => void;
  onRemove: () => void;
  onMenu: (anchor: HTMLElement) => void;
  menuOpen: boolean;
}

function EntryName({ entry }: { entry: MacFilterEntry }) {
  const { t } = useLanguage();
  const alias = entry.alias?.trim() ?? "";
  const vendor = vendorOf(entry.mac);
  return (
    <div className="fw-rule-name">
      <bdi className="fw-strong" data-testid="mac-name">
        {alias === "" ? t("mac_no_alias") : alias}
      </bdi>
      {vendor !== null && (
        <bdi className="fw-muted" data-testid="mac-vendor">
          {vendor}
        </bdi>
      )}
    </div>
  );
}

function EntryMac({ entry }: { entry: MacFilterEntry }) {
  const { t } = useLanguage();
  const copy = useCopy();
  return (
    <span className="fw-mac">
      <bdi className="ltr-value" data-testid="mac-mac">
        {entry.mac}
      </bdi>
      <button
        type="button"
        className="kit-icon-button fw-copy"
        aria-label={t("copy")}
        title={t("copy")}
        onClick={() => void copy(entry.mac, t("mac_copied"))}
        data-testid="mac-copy"
      >
        ⧉
      </button>
    </span>
  );
}

function AppliedBands({ entry, state }: Pick<EntryProps, "entry" | "state">) {
  const { t } = useLanguage();
  return (
    <span className="fw-badges" data-testid="mac-applied">
      {BANDS.filter((band) => bandCovers(entry, band)).map((band) => {
        const dormant = policyOf(state, band) === "off";
        return (
          <span
            key={band}
            className={`fw-badge ${dormant ? "fw-badge-dormant" : ""}`}
            title={dormant ? t("mac_band_dormant_tip") : undefined}
            data-testid={`mac-applied-${band}`}
            data-dormant={dormant}
          >
            {band === "ghz24" ? "2.4" : "5"}
          </span>
        );
      })}
    </span>
  );
}

function Effect({ entry, state }: Pick<EntryProps, "entry" | "state">) {
  const { t } = useLanguage();
  const verdict = verdictOf(effectivePolicy(entry, state));
  return (
    <span className={`fw-verdict fw-verdict-${verdict}`} data-testid="mac-effect" data-verdict={verdict}>
      {t(VERDICT_TEXT[verdict])}
    </span>
  );
}

function WideEntry(props: EntryProps) {
  const { entry, state, busy, onEdit, onRemove } = props;
  const { t } = useLanguage();
  return (
    <tr className="fw-row" data-testid={entryTestId(entry)} data-band={entry.band} aria-busy={busy || undefined}>
      <td>
        <EntryName entry={entry} />
      </td>
      <td>
        <EntryMac entry={entry} />
      </td>
      <td>
        <AppliedBands entry={entry} state={state} />
      </td>
      <td>
        <Effect entry={entry} state={state} />
      </td>
      <td className="fw-col-actions">
        <span className="fw-row-buttons">
          <button type="button" className="kit-button fw-small-button" onClick={onEdit} data-testid="mac-edit">
            {t("edit")}
          </button>
          <button type="button" className="kit-button fw-small-button fw-danger-text" disabled={busy} onClick={onRemove} data-testid="mac-remove">
            {t("remove")}
          </button>
        </span>
      </td>
    </tr>
  );
}

function NarrowEntry(props: EntryProps) {
  const { entry, state, busy, onMenu, menuOpen } = props;
  const { t } = useLanguage();
  return (
    <li className="fw-narrow-row" data-testid={entryTestId(entry)} data-band={entry.band} aria-busy={busy || undefined}>
      <div className="fw-narrow-main">
        <EntryName entry={entry} />
        <EntryMac entry={entry} />
        <div className="fw-narrow-line">
          <AppliedBands entry={entry} state={state} />
          <Effect entry={entry} state={state} />
        </div>
      </div>
      <button
        type="button"
        className="kit-icon-button"
        aria-label={t("actions")}
        title={t("actions")}
        aria-haspopup="menu"
        aria-expanded={menuOpen}
        disabled={busy}
        onClick={(event: MouseEvent<HTMLButtonElement>) => onMenu(event.currentTarget)}
        data-testid="mac-actions"
      >
        ⋯
      </button>
    </li>
  );
}
