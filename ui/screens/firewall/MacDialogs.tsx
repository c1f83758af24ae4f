// The MAC filter's add and edit dialogs.

import { useState } from "react";

import { Value, useLanguage } from "../../platform/i18n";
import { FormDialog } from "../../platform/kit";
import type { FilterBand, MacFilterEntry, MacFilterState } from "../../platform/router";
import type { RouterOperations } from "../../platform/sections";
import { useAddMacEntry, useEditMacEntry } from "./api";
import { ALIAS_MAX_LENGTH, dormantBands, isMacAddress, newEntry } from "./macFilterRules";
import { Field } from "./parts";

const BAND_CHOICES: ReadonlyArray<readonly [FilterBand, string]> = [
  ["ghz24", "band_24"],
  ["ghz5", "band_5"],
  ["both", "mac_band_both"],
];

export interface AddMacDialogProps {
  adapter: Pick<RouterOperations, "addMacFilterEntry">;
  state: MacFilterState;
  onClose: () => void;
}

export function AddMacDialog({ adapter, state, onClose }: AddMacDialogProps) {
  const { t, tIsolated } = useLanguage();
  const [mac, setMac] = useState("");
  const [alias, setAlias] = useState("");
  const [band, setBand] = useState<FilterBand>("both");
  const write = useAddMacEntry(adapter, onClose);

  const valid = isMacAddress(mac);
  const dormant = dormantBands(band, state);
  const submit = () => {
    if (valid && !write.isPending) write.mutate(newEntry(mac, band, alias));
  };

  return (
    <FormDialog
      title={t("mac_add_title")}
      submitLabel={t("mac_save_rule")}
      onSubmit={submit}
      onClose={onClose}
      busy={write.isPending}
      submitDisabled={!valid}
      error={write.error}
      testId="mac-add-dialog"
    >
      <div className="fw-form">
        <Field label={t("mac_address")} problem={mac.trim() !== "" && !valid ? t("mac_err_form") : null} problemTestId="mac-add-problem">
          <input
            className="kit-input fw-input ltr-value"
            value={mac}
            placeholder="aa:bb:cc:dd:ee:ff"
            onChange={(event) => setMac(event.target.value)}
            data-testid="mac-add-mac"
          />
        </Field>
        <AliasField label={t("alias_optional")} placeholder={t("mac_alias_placeholder")} alias={alias} onAlias={setAlias} testId="mac-add-alias" />
        <fieldset className="fw-fieldset">
          <legend className="kit-field-label">{t("mac_apply_to")}</legend>
          <div className="kit-chips" role="group">
            {BAND_CHOICES.map(([value, key]) => (
              <button
                key={value}
                type="button"
                aria-pressed={band === value}
                className="kit-chip fw-chip"
                onClick={() => setBand(value)}
                data-testid={`mac-add-band-${value}`}
              >
                {value === "both" ? t(key) : <Value>{t(key)}</Value>}
              </button>
            ))}
          </div>
        </fieldset>
        {dormant.length > 0 && (
          <div className="fw-callout kit-tone-warning" data-testid="mac-add-dormant">
            {tIsolated("mac_dormant_band_warn", { band: dormant.map((each) => t(each === "ghz24" ? "band_24" : "band_5")).join(" + ") })}
          </div>
        )}
      </div>
    </FormDialog>
  );
}

export interface EditMacDialogProps {
  adapter: Pick<RouterOperations, "editMacFilterEntry">;
  entry: MacFilterEntry;
  onClose: () => void;
}

/** Only the alias changes: the entry keeps its own MAC and band. */
export function EditMacDialog({ adapter, entry, onClose }: EditMacDialogProps) {
  const { t } = useLanguage();
  const [alias, setAlias] = useState(entry.alias ?? "");
  const write = useEditMacEntry(adapter, onClose);
  const submit = () => {
    if (write.isPending) return;
    const trimmed = alias.trim();
    write.mutate({ mac: entry.mac, entry: { mac: entry.mac, band: entry.band, ...(trimmed !== "" ? { alias: trimmed } : {}) } });
  };
  return (
    <FormDialog
      title={t("edit_alias")}
      submitLabel={t("save")}
      onSubmit={submit}
      onClose={onClose}
      busy={write.isPending}
      error={write.error}
      testId="mac-edit-dialog"
    >
      <div className="fw-form">
        <Field label={t("mac_address")}>
          <input className="kit-input fw-input ltr-value" value={entry.mac} disabled data-testid="mac-edit-mac" />
        </Field>
        <AliasField label={t("col_alias")} placeholder={t("alias_no_set")} alias={alias} onAlias={setAlias} testId="mac-edit-alias" />
      </div>
    </FormDialog>
  );
}

interface AliasFieldProps {
  label: string;
  placeholder: string;
  alias: string;
  onAlias: (alias: string) => void;
  testId: string;
}

/** The alias box of both dialogs: the router keeps no more than its cap, so the box stops there. */
function AliasField({ label, placeholder, alias, onAlias, testId }: AliasFieldProps) {
  return (
    <Field label={label}>
      <input
        className="kit-input fw-input"
        value={alias}
        maxLength={ALIAS_MAX_LENGTH}
        placeholder={placeholder}
        onChange={(event) => onAlias(event.target.value)}
        data-testid={testId}
      />
    </Field>
  );
}
