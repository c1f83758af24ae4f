// Pins a MAC to a fixed LAN address. The router judges whether the address lies in its pool; the
// dialog only insists on the shapes, and says which field is wrong.

import { useState, type ReactNode } from "react";

import { useLanguage } from "../../platform/i18n";
import { FormDialog } from "../../platform/kit";
import type { RouterOperations } from "../../platform/sections";
import { useAddBinding } from "./api";
import { ALIAS_MAX_LENGTH, bindingOf, reservationProblems, type ReservationDraft } from "./bindingRules";

export interface AddReservationDialogProps {
  adapter: Pick<RouterOperations, "addDhcpBinding">;
  onClose: () => void;
}

export function AddReservationDialog({ adapter, onClose }: AddReservationDialogProps) {
  const { t } = useLanguage();
  const [draft, setDraft] = useState<ReservationDraft>({ alias: "", mac: "", ip: "" });
  const write = useAddBinding(adapter, onClose);
  const problems = reservationProblems(draft);
  // An empty field is not yet wrong: its message waits until something is typed.
  const problemOf = (field: "mac" | "ip", key: string) =>
    problems.includes(field) && draft[field].trim() !== "" ? t(key) : null;

  const submit = () => {
    if (reservationProblems(draft).length > 0) return;
    write.mutate(bindingOf(draft));
  };
  const set = (field: keyof ReservationDraft) => (value: string) => setDraft((current) => ({ ...current, [field]: value }));

  return (
    <FormDialog
      title={t("reserve_for_device")}
      submitLabel={t("reserve_button")}
      onSubmit={submit}
      onClose={onClose}
      busy={write.isPending}
      submitDisabled={problems.length > 0}
      error={write.error}
      testId="reservation-dialog"
    >
      <Field label={t("reserve_label_alias")} problem={null} testId="reservation-alias">
        <input
          className="kit-input bindings-input"
          value={draft.alias}
          maxLength={ALIAS_MAX_LENGTH}
          onChange={(event) => set("alias")(event.target.value)}
          data-testid="reservation-alias"
        />
      </Field>
      <Field label={t("mac_address")} problem={problemOf("mac", "reserve_err_mac")} testId="reservation-mac">
        <input
          className="kit-input bindings-input ltr-value"
          value={draft.mac}
          placeholder="aa:bb:cc:dd:ee:ff"
          spellCheck={false}
          aria-invalid={problemOf("mac", "reserve_err_mac") !== null || undefined}
          onChange={(event) => set("mac")(event.target.value)}
          data-testid="reservation-mac"
        />
      </Field>
      <Field label={t("reserve_label_ip")} problem={problemOf("ip", "reserve_err_ip")} testId="reservation-ip">
        <input
          className="kit-input bindings-input ltr-value"
          value={draft.ip}
          placeholder="192.168.1.42"
          inputMode="decimal"
          aria-invalid={problemOf("ip", "reserve_err_ip") !== null || undefined}
          onChange={(event) => set("ip")(event.target.value)}
          data-testid="reservation-ip"
        />
      </Field>
      <p className="bindings-note">{t("reserve_pool_note")}</p>
    </FormDialog>
  );
}

function Field({ label, problem, testId, children }: { label: string; problem: string | null; testId: string; children: ReactNode }) {
  return (
    <label className="kit-field">
      <span className="kit-field-label">{label}</span>
      {children}
      {problem !== null && (
        <span className="bindings-field-problem" data-testid={`${testId}-problem`}>
          {problem}
        </span>
      )}
    </label>
  );
}
