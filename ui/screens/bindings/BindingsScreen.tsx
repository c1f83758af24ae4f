// The `bindings` section: the router's fixed MAC-to-address reservations, filtered, copied, added
// and removed.

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { useVendorTable, vendorOf } from "../../platform/devices";
import { LoadPanel, ScreenHeader, UpdatedAgo, useWidthClass } from "../../platform/kit";
import type { DhcpBinding } from "../../platform/router";
import type { SectionScreenProps } from "../../platform/sections";
import { useCopy } from "../../platform/wifi";
import { bindingsQuery, useRemoveBinding, useRemoving } from "./api";
import { AddReservationDialog } from "./AddReservationDialog";
import { filterBindings } from "./bindingRules";
import "./bindings.css";

export function BindingsScreen({ adapter }: Pick<SectionScreenProps, "adapter">) {
  const { t } = useLanguage();
  const read = useQuery(bindingsQuery(adapter));
  const [filter, setFilter] = useState("");
  const [adding, setAdding] = useState(false);

  return (
    <section className="bindings-screen" data-testid="bindings-screen">
      <ScreenHeader
        title={t("section_bindings")}
        subtitle={t("bindings_subtitle")}
        action={
          <button type="button" className="kit-button kit-button-primary" onClick={() => setAdding(true)} data-testid="bindings-add">
            {t("add_reservation")}
          </button>
        }
      >
        <UpdatedAgo updatedAt={read.dataUpdatedAt} />
      </ScreenHeader>
      <input
        className="kit-input bindings-filter"
        type="search"
        value={filter}
        placeholder={t("filter_bindings")}
        aria-label={t("filter_bindings")}
        onChange={(event) => setFilter(event.target.value)}
        data-testid="bindings-filter"
      />
      <LoadPanel read={read}>{(bindings) => <BindingList adapter={adapter} bindings={bindings} filter={filter} />}</LoadPanel>
      {adding && <AddReservationDialog adapter={adapter} onClose={() => setAdding(false)} />}
    </section>
  );
}

interface ListProps {
  adapter: Pick<SectionScreenProps["adapter"], "removeDhcpBinding">;
  bindings: readonly DhcpBinding[];
  filter: string;
}

function BindingList({ adapter, bindings, filter }: ListProps) {
  const { t } = useLanguage();
  const narrow = useWidthClass() === "narrow";
  const remove = useRemoveBinding(adapter);
  const removing = useRemoving();
  const shown = filterBindings(bindings, filter);

  if (shown.length === 0) {
    return (
      <p className="bindings-empty" data-testid="bindings-empty">
        {t(filter.trim() !== "" ? "reservations_no_match" : "reservations_empty")}
      </p>
    );
  }
  const onRemove = (mac: string) => remove.mutate(mac);
  return narrow ? (
    <BindingCards bindings={shown} removing={removing} onRemove={onRemove} />
  ) : (
    <BindingTable bindings={shown} removing={removing} onRemove={onRemove} />
  );
}

interface RowsProps {
  bindings: readonly DhcpBinding[];
  removing: boolean;
  onRemove: (mac: string) => void;
}

const rowId = (binding: DhcpBinding) => `binding-row-${binding.mac.trim().toLowerCase()}`;

function CopyCell({ value, testId }: { value: string; testId: string }) {
  const { t } = useLanguage();
  const copy = useCopy();
  return (
    <button
      type="button"
      dir="ltr"
      className="bindings-copy ltr-value"
      title={t("copy_value", { value })}
      onClick={() => void copy(value, t("copied"))}
      data-testid={testId}
    >
      {value}
    </button>
  );
}

function RemoveButton({ binding, removing, onRemove }: { binding: DhcpBinding; removing: boolean; onRemove: (mac: string) => void }) {
  const { t } = useLanguage();
  return (
    <button type="button" className="kit-button" disabled={removing} onClick={() => onRemove(binding.mac)} data-testid="binding-remove">
      {t("remove")}
    </button>
  );
}

function BindingTable({ bindings, removing, onRemove }: RowsProps) {
  const { t } = useLanguage();
  return (
    <table className="kit-card bindings-table" data-testid="bindings-rows">
      <thead>
        <tr>
          <th scope="col">{t("col_alias")}</th>
          <th scope="col">{t("col_mac")}</th>
          <th scope="col">{t("col_reserved_ip")}</th>
          <th scope="col">
            <span className="kit-visually-hidden">{t("remove")}</span>
          </th>
        </tr>
      </thead>
      <tbody>
        {bindings.map((binding) => (
          <tr key={binding.mac} data-testid={rowId(binding)} data-mac={binding.mac} data-ip={binding.ip}>
            <td data-testid="binding-alias">
              <bdi>{binding.alias ?? "—"}</bdi>
            </td>
            <td>
              <CopyCell value={binding.mac} testId="binding-mac" />
            </td>
            <td>
              <CopyCell value={binding.ip} testId="binding-ip" />
            </td>
            <td className="bindings-actions">
              <RemoveButton binding={binding} removing={removing} onRemove={onRemove} />
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

function BindingCards({ bindings, removing, onRemove }: RowsProps) {
  // Redraws the cards once the vendor table has arrived.
  useVendorTable();
  return (
    <ul className="bindings-cards" data-testid="bindings-rows">
      {bindings.map((binding) => {
        const vendor = vendorOf(binding.mac);
        return (
          <li key={binding.mac} className="kit-card bindings-card" data-testid={rowId(binding)} data-mac={binding.mac} data-ip={binding.ip}>
            <div className="bindings-card-text">
              <strong data-testid="binding-alias">
                <bdi>{binding.alias ?? "—"}</bdi>
              </strong>
              {vendor && (
                <span className="bindings-vendor" data-testid="binding-vendor">
                  <bdi>{vendor}</bdi>
                </span>
              )}
              <CopyCell value={binding.mac} testId="binding-mac" />
              <CopyCell value={binding.ip} testId="binding-ip" />
            </div>
            <RemoveButton binding={binding} removing={removing} onRemove={onRemove} />
          </li>
        );
      })}
    </ul>
  );
}
