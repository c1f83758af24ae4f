// The `dns` section: which resolvers the router uses. One press on a row applies a public preset,
// the provider's own servers or the user's custom pair; the pencil edits the custom pair.

import { useQuery } from "@tanstack/react-query";
import { useState, type CSSProperties } from "react";

import { Value, useLanguage } from "../../platform/i18n";
import { LoadPanel, ScreenHeader, UpdatedAgo, useWidthClass } from "../../platform/kit";
import type { DnsConfig } from "../../platform/router";
import type { SectionScreenProps } from "../../platform/sections";
import { dnsQuery, useSetDns } from "./api";
import { DnsDialog } from "./DnsDialog";
import { ForceDnsCard } from "./ForceDnsCard";
import {
  CUSTOM_BADGE,
  DNS_PRESETS,
  activeDnsChoice,
  configForPreset,
  customValues,
  presetOf,
  type DnsChoice,
  type DnsPreset,
} from "./dnsRules";
import "./dns.css";

export function DnsScreen({ adapter }: Pick<SectionScreenProps, "adapter">) {
  const { t } = useLanguage();
  const read = useQuery(dnsQuery(adapter));
  const [editing, setEditing] = useState(false);

  return (
    <section className="dns-screen" data-testid="dns-screen">
      <ScreenHeader title={t("section_dns")} subtitle={t("dns_subtitle_v2")}>
        <UpdatedAgo updatedAt={read.dataUpdatedAt} />
      </ScreenHeader>
      <LoadPanel read={read}>{(config) => <DnsPanels adapter={adapter} config={config} onEdit={() => setEditing(true)} />}</LoadPanel>
      <ForceDnsCard adapter={adapter} />
      {editing && read.data && <DnsDialog adapter={adapter} config={read.data} onClose={() => setEditing(false)} />}
    </section>
  );
}

interface PanelsProps {
  adapter: Pick<SectionScreenProps["adapter"], "setDnsConfig">;
  config: DnsConfig;
  onEdit: () => void;
}

/** A row's press: what it applies, or null when it should open the dialog instead. */
interface RowAction {
  apply: (config: DnsConfig) => void;
  pending: boolean;
}

function DnsPanels({ adapter, config, onEdit }: PanelsProps) {
  const write = useSetDns(adapter, { from: "row" });
  const choice = activeDnsChoice(config);
  const custom = customValues(config);
  const action: RowAction = { apply: (next) => write.mutate(next), pending: write.isPending };
  const narrow = useWidthClass() === "narrow";
  const applyCustom = () => {
    // Without a primary there is nothing to apply: the pencil's dialog is where one is typed.
    if (custom.primary === "") onEdit();
    else action.apply({ useIsp: false, primary: custom.primary, ...(custom.secondary !== "" ? { secondary: custom.secondary } : {}) });
  };
  return (
    <>
      <StatusCard config={config} choice={choice} />
      {narrow ? (
        <NarrowRows choice={choice} custom={custom} action={action} onEdit={onEdit} onCustom={applyCustom} />
      ) : (
        <ResolverTable choice={choice} custom={custom} action={action} onEdit={onEdit} onCustom={applyCustom} />
      )}
    </>
  );
}

function Badge({ text, colour }: { text: string; colour: string }) {
  return (
    <span className="dns-badge ltr-value" style={{ "--badge": colour } as CSSProperties} aria-hidden="true">
      {text}
    </span>
  );
}

const CUSTOM_COLOUR = "var(--primary)";

const ADDRESS_START = /^[0-9]/;

/**
 * An address, drawn left to right in both languages, or the words that stand in for one ("— not
 * set"), which follow the direction of their language.
 */
function AddressText({ text, className, testId }: { text: string; className?: string; testId?: string }) {
  const address = ADDRESS_START.test(text);
  return (
    <bdi
      dir={address ? "ltr" : undefined}
      className={[address ? "ltr-value" : "", className ?? ""].join(" ").trim() || undefined}
      data-testid={testId}
    >
      {text}
    </bdi>
  );
}

function StatusCard({ config, choice }: { config: DnsConfig; choice: DnsChoice }) {
  const { t } = useLanguage();
  const preset = choice === "custom" ? null : presetOf(choice);
  const shown = (value: string | undefined) => (choice === "isp" ? t("dns_isp_assigned") : value?.trim() || "—");
  return (
    <section className="kit-card dns-status" data-testid="dns-status" data-choice={choice}>
      <Badge text={preset?.badge ?? CUSTOM_BADGE} colour={preset?.colour ?? CUSTOM_COLOUR} />
      <div className="dns-status-text">
        <span className="dns-caption">{t("dns_currently_using")}</span>
        <strong className="dns-status-name" data-testid="dns-status-name">
          <bdi>{preset?.name ?? t("dns_custom_name")}</bdi>
        </strong>
      </div>
      <dl className="dns-status-values">
        <div>
          <dt>{t("dns_col_primary")}</dt>
          <dd data-testid="dns-status-primary">
            <AddressText text={shown(config.primary)} />
          </dd>
        </div>
        <div>
          <dt>{t("dns_col_secondary")}</dt>
          <dd data-testid="dns-status-secondary">
            <AddressText text={shown(config.secondary)} />
          </dd>
        </div>
      </dl>
    </section>
  );
}

interface RowsProps {
  choice: DnsChoice;
  custom: { primary: string; secondary: string };
  action: RowAction;
  onEdit: () => void;
  onCustom: () => void;
}

/** Rows are pressed with the mouse; the keyboard reaches the same through each row's buttons. */
function rowPress(run: () => void, pending: boolean) {
  return {
    onClick: () => {
      if (!pending) run();
    },
  };
}

function Tag({ preset }: { preset: DnsPreset }) {
  const { t } = useLanguage();
  return <span className={`dns-tag dns-tag-${preset.tagTone}`}>{t(preset.tagKey)}</span>;
}

function ActiveMark({ active }: { active: boolean }) {
  const { t } = useLanguage();
  return (
    <span className="dns-radio" data-checked={active} {...(active ? { role: "img", "aria-label": t("dns_active") } : { "aria-hidden": true })}>
      <span className="dns-radio-dot" />
    </span>
  );
}

function presetAddresses(preset: DnsPreset, t: (key: string) => string): [string, string] {
  return preset.id === "isp" ? [t("dns_isp_assigned"), t("dns_isp_assigned")] : [preset.primary, preset.secondary];
}

function ResolverTable({ choice, custom, action, onEdit, onCustom }: RowsProps) {
  const { t } = useLanguage();
  const customActive = choice === "custom";
  const notSet = t("dns_not_set");
  return (
    <section className="kit-card dns-resolvers" data-testid="dns-resolvers">
      <header className="dns-resolvers-head">
        <h2 className="dns-card-title">
          {t("dns_resolvers_title")} <Value className="dns-count">{DNS_PRESETS.length + 1}</Value>
        </h2>
        <span className="dns-caption">{t("dns_table_hint")}</span>
      </header>
      <table className="dns-table">
        <thead>
          <tr>
            <th scope="col">{t("dns_col_service")}</th>
            <th scope="col">{t("dns_col_type")}</th>
            <th scope="col">{t("dns_col_primary")}</th>
            <th scope="col">{t("dns_col_secondary")}</th>
            <th scope="col">
              <span className="kit-visually-hidden">{t("dns_col_state")}</span>
            </th>
            <th scope="col">
              <span className="kit-visually-hidden">{t("dns_col_action")}</span>
            </th>
          </tr>
        </thead>
        <tbody>
          <tr
            className="dns-row"
            data-testid="dns-row-custom"
            data-active={customActive}
            aria-disabled={action.pending || undefined}
            {...rowPress(onCustom, action.pending)}
          >
            <td>
              <ServiceCell badge={CUSTOM_BADGE} colour={CUSTOM_COLOUR} name={t("dns_custom_name")} blurb={t("dns_custom_blurb")} />
            </td>
            <td>
              <span className="dns-tag dns-tag-neutral">{t("dns_tag_custom")}</span>
            </td>
            <td data-testid="dns-cell-primary">
              <AddressText text={custom.primary || notSet} />
            </td>
            <td data-testid="dns-cell-secondary">
              <AddressText text={custom.secondary || notSet} />
            </td>
            <td>
              <ActiveMark active={customActive} />
            </td>
            <td className="dns-row-action">
              {customActive && <span className="dns-active">{t("dns_active")}</span>}
              <button
                type="button"
                className="kit-icon-button dns-pencil"
                aria-label={t("dns_edit_custom")}
                title={t("dns_edit_custom")}
                onClick={(event) => {
                  // The pencil edits; the row's own press would apply.
                  event.stopPropagation();
                  onEdit();
                }}
                data-testid="dns-edit-custom"
              >
                ✎
              </button>
            </td>
          </tr>
          {DNS_PRESETS.map((preset) => {
            const active = choice === preset.id;
            const [primary, secondary] = presetAddresses(preset, t);
            const apply = () => action.apply(configForPreset(preset));
            return (
              <tr
                key={preset.id}
                className="dns-row"
                data-testid={`dns-row-${preset.id}`}
                data-active={active}
                aria-disabled={action.pending || undefined}
                {...rowPress(apply, action.pending)}
              >
                <td>
                  <ServiceCell badge={preset.badge} colour={preset.colour} name={preset.name} blurb={t(preset.blurbKey)} />
                </td>
                <td>
                  <Tag preset={preset} />
                </td>
                <td data-testid="dns-cell-primary">
                  <AddressText text={primary} />
                </td>
                <td data-testid="dns-cell-secondary">
                  <AddressText text={secondary} />
                </td>
                <td>
                  <ActiveMark active={active} />
                </td>
                <td className="dns-row-action">
                  {active ? (
                    <span className="dns-active">{t("dns_active")}</span>
                  ) : (
                    <button
                      type="button"
                      className="kit-button"
                      disabled={action.pending}
                      onClick={(event) => {
                        event.stopPropagation();
                        apply();
                      }}
                      data-testid="dns-apply"
                    >
                      {t("dns_apply")}
                    </button>
                  )}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </section>
  );
}

function ServiceCell({ badge, colour, name, blurb }: { badge: string; colour: string; name: string; blurb: string }) {
  return (
    <div className="dns-service">
      <Badge text={badge} colour={colour} />
      <div className="dns-service-text">
        <strong>
          <bdi>{name}</bdi>
        </strong>
        <span className="dns-caption">{blurb}</span>
      </div>
    </div>
  );
}

function NarrowRows({ choice, custom, action, onEdit, onCustom }: RowsProps) {
  const { t } = useLanguage();
  const customActive = choice === "custom";
  return (
    <div className="dns-cards" data-testid="dns-resolvers">
      <section className="kit-card dns-card" data-testid="dns-row-custom" data-active={customActive}>
        <div className="dns-service">
          <Badge text={CUSTOM_BADGE} colour={CUSTOM_COLOUR} />
          <div className="dns-service-text">
            <strong>{t("dns_custom_name")}</strong>
            <AddressText
              className="dns-card-addresses"
              testId="dns-cell-primary"
              text={`${custom.primary || "—"}${custom.secondary ? ` · ${custom.secondary}` : ""}`}
            />
          </div>
          {customActive && <span className="dns-check" aria-label={t("dns_active")} role="img">✓</span>}
        </div>
        <div className="dns-card-actions">
          <button type="button" className="kit-button" onClick={onEdit} data-testid="dns-edit-custom">
            {t("dns_edit_custom")}
          </button>
          {custom.primary !== "" && !customActive && (
            <button type="button" className="kit-button" disabled={action.pending} onClick={onCustom} data-testid="dns-apply">
              {t("dns_apply")}
            </button>
          )}
        </div>
      </section>
      {DNS_PRESETS.map((preset) => {
        const active = choice === preset.id;
        const addresses = preset.id === "isp" ? t("dns_isp_assigned") : `${preset.primary} · ${preset.secondary}`;
        return (
          <button
            key={preset.id}
            type="button"
            className="kit-card dns-card dns-card-button"
            data-testid={`dns-row-${preset.id}`}
            data-active={active}
            disabled={action.pending}
            onClick={() => action.apply(configForPreset(preset))}
          >
            <span className="dns-service">
              <Badge text={preset.badge} colour={preset.colour} />
              <span className="dns-service-text">
                <strong>
                  <bdi>{preset.name}</bdi>
                </strong>
                <AddressText className="dns-card-addresses" testId="dns-cell-primary" text={addresses} />
              </span>
              {active && (
                <span className="dns-check" aria-label={t("dns_active")} role="img">
                  ✓
                </span>
              )}
            </span>
          </button>
        );
      })}
    </div>
  );
}
