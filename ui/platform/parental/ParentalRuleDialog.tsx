// The one dialog that writes a parental time rule. The parental section opens it to add or edit
// a rule with every field typed; the devices screen's "Add to parental" opens it for one device,
// whose MAC is fixed and whose names start the label. What differs is in `RULE_FORMS` and
// `FORM_TEXTS`; the fields, the checks and the write are the same.

import { useId, useState, type ReactNode } from "react";

import { useLanguage } from "../i18n";
import { FormDialog } from "../kit";
import type { ParentalAction, ParentalEntry } from "../router";
import type { RouterOperations } from "../sections";
import { useSaveParentalRule } from "./api";
import { RULE_FORMS, dayName, entryOfDraft, ruleDraftOf, ruleProblems, toggleDay, type RuleDraft, type RuleOrigin } from "./parentalRules";
import "./ParentalRuleDialog.css";

/** The device a rule is written for from the devices screen. */
export interface RuleDevice {
  /** As the router reported it; sent as it is. */
  mac: string;
  alias: string | null;
  hostname?: string;
}

interface SectionRule {
  origin: "section";
  /** The rule to rewrite; none adds a new one. */
  rule?: ParentalEntry;
  adapter: Pick<RouterOperations, "addParentalEntry" | "editParentalEntry">;
}

interface DeviceRule {
  origin: "device";
  device: RuleDevice;
  adapter: Pick<RouterOperations, "addParentalEntry">;
}

export type ParentalRuleDialogProps = (SectionRule | DeviceRule) & { onClose: () => void };

interface FormTexts {
  title: (editing: boolean) => string;
  submit: (editing: boolean) => string;
  label: string;
  start: string;
  end: string;
  action: string;
  choices: Readonly<Record<ParentalAction, string>>;
}

const FORM_TEXTS: Readonly<Record<RuleOrigin, FormTexts>> = {
  section: {
    title: (editing) => (editing ? "edit_rule" : "add_rule_title"),
    submit: (editing) => (editing ? "save" : "add_rule"),
    label: "parental_label_optional",
    start: "parental_start_label",
    end: "parental_end_label",
    action: "parental_action_label",
    choices: { block: "parental_action_block_full", allow: "parental_action_allow_full" },
  },
  device: {
    title: () => "device_parental",
    submit: () => "save",
    label: "parental_label_v2",
    start: "parental_start",
    end: "parental_end",
    action: "parental_action_v2",
    choices: { block: "parental_block_v2", allow: "parental_allow_v2" },
  },
};

const ACTIONS: readonly ParentalAction[] = ["block", "allow"];

function firstDraft(props: ParentalRuleDialogProps): RuleDraft {
  const form = RULE_FORMS[props.origin];
  if (props.origin === "section") return ruleDraftOf(form, props.rule);
  const { device } = props;
  const label = (device.alias?.trim() || device.hostname?.trim() || "").slice(0, form.labelMaxLength);
  return { ...ruleDraftOf(form, undefined, device.mac), label };
}

export function ParentalRuleDialog(props: ParentalRuleDialogProps) {
  const { t } = useLanguage();
  const { origin, onClose } = props;
  const form = RULE_FORMS[origin];
  const texts = FORM_TEXTS[origin];
  const editing = props.origin === "section" ? props.rule : undefined;
  const [draft, setDraft] = useState<RuleDraft>(() => firstDraft(props));
  const change = (part: Partial<RuleDraft>) => setDraft((current) => ({ ...current, ...part }));
  const radioGroup = useId();

  const write = useSaveParentalRule(
    props.origin === "section" && editing
      ? { origin, editing: true, write: (entry) => props.adapter.editParentalEntry(entry), onSaved: onClose }
      : { origin, editing: false, write: (entry) => props.adapter.addParentalEntry(entry), onSaved: onClose },
  );

  const problems = ruleProblems(form, draft);
  const submit = () => {
    if (problems.length === 0 && !write.isPending) write.mutate(entryOfDraft(form, draft, editing));
  };
  // A field says what is wrong once something is typed in it; an empty MAC is only not yet done.
  const problemOf = (field: "mac" | "start" | "end", typed: string) =>
    problems.includes(field) && typed.trim() !== "" ? t(`parental_err_${field === "mac" ? "mac" : "time"}`) : null;

  return (
    <FormDialog
      title={t(texts.title(editing !== undefined))}
      submitLabel={t(texts.submit(editing !== undefined))}
      onSubmit={submit}
      onClose={onClose}
      busy={write.isPending}
      submitDisabled={problems.length > 0}
      error={write.error}
      testId="parental-dialog"
    >
      <div className="parental-form">
        {props.origin === "device" && (
          <>
            <p className="parental-hint">{t("parental_hint")}</p>
            <div className="parental-device-line" data-testid="parental-device">
              <span className="kit-field-label">{t("device")}</span>
              <strong>
                <bdi>{draft.label.trim() || t("unnamed_device")}</bdi>
              </strong>{" "}
              <bdi className="ltr-value">{props.device.mac}</bdi>
            </div>
          </>
        )}
        <RuleField label={t(texts.label)}>
          <input
            className="kit-input parental-input"
            value={draft.label}
            maxLength={form.labelMaxLength}
            placeholder={t("parental_label_placeholder")}
            onChange={(event) => change({ label: event.target.value })}
            data-testid="parental-label"
          />
        </RuleField>
        {props.origin === "section" && (
          <RuleField label={t("parental_target_mac")} problem={problemOf("mac", draft.mac)} problemTestId="parental-mac-problem">
            <input
              className="kit-input parental-input ltr-value"
              dir="ltr"
              value={draft.mac}
              placeholder="aa:bb:cc:dd:ee:ff"
              aria-invalid={problemOf("mac", draft.mac) !== null}
              onChange={(event) => change({ mac: event.target.value })}
              data-testid="parental-mac"
            />
          </RuleField>
        )}
        {origin === "device" && <DayChips form={origin} days={draft.days} onDays={(days) => change({ days })} />}
        <div className="parental-field-row">
          {(["start", "end"] as const).map((end) => {
            const value = end === "start" ? draft.startTime : draft.endTime;
            const problem = problemOf(end, value);
            return (
              <RuleField key={end} label={t(end === "start" ? texts.start : texts.end)} problem={problem} problemTestId={`parental-${end}-problem`}>
                <input
                  className="kit-input parental-input ltr-value"
                  dir="ltr"
                  type={origin === "device" ? "time" : "text"}
                  value={value}
                  placeholder={origin === "section" ? "HH:MM" : undefined}
                  aria-invalid={problem !== null}
                  onChange={(event) => change(end === "start" ? { startTime: event.target.value } : { endTime: event.target.value })}
                  data-testid={`parental-${end}`}
                />
              </RuleField>
            );
          })}
        </div>
        {origin === "section" && <DayChips form={origin} days={draft.days} onDays={(days) => change({ days })} />}
        <fieldset className="parental-fieldset">
          <legend className="kit-field-label">{t(texts.action)}</legend>
          <div className="parental-radio-row">
            {ACTIONS.map((choice) => (
              <label key={choice} className="parental-radio">
                <input
                  type="radio"
                  name={radioGroup}
                  value={choice}
                  checked={draft.action === choice}
                  onChange={() => change({ action: choice })}
                  data-testid={`parental-action-${choice}`}
                />
                {t(texts.choices[choice])}
              </label>
            ))}
          </div>
        </fieldset>
      </div>
    </FormDialog>
  );
}

function DayChips({ form, days, onDays }: { form: RuleOrigin; days: readonly number[]; onDays: (days: number[]) => void }) {
  const { t } = useLanguage();
  return (
    <fieldset className="parental-fieldset">
      <legend className="kit-field-label">{t("parental_days")}</legend>
      <div className="kit-chips">
        {RULE_FORMS[form].dayOrder.map((day) => (
          <button
            key={day}
            type="button"
            className="kit-chip parental-chip"
            aria-pressed={days.includes(day)}
            onClick={() => onDays(toggleDay(days, day))}
            data-testid={`parental-day-${day}`}
          >
            {dayName(day, t)}
          </button>
        ))}
      </div>
      {days.length === 0 && (
        <span className="parental-problem" role="alert" data-testid="parental-days-problem">
          {t("parental_err_days")}
        </span>
      )}
    </fieldset>
  );
}

interface RuleFieldProps {
  label: string;
  children: ReactNode;
  problem?: string | null;
  problemTestId?: string;
}

function RuleField({ label, children, problem, problemTestId }: RuleFieldProps) {
  return (
    <label className="kit-field parental-field">
      <span className="kit-field-label">{label}</span>
      {children}
      {problem !== undefined && problem !== null && (
        <span className="parental-problem" role="alert" data-testid={problemTestId}>
          {problem}
        </span>
      )}
    </label>
  );
}
