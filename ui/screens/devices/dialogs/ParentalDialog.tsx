import { useId, useState } from "react";

import { useLanguage } from "../../../platform/i18n";
import { nonEmpty, useAddParentalRule } from "../../../platform/devices";
import { FormDialog } from "../../../platform/kit";
import type { ParentalAction } from "../../../platform/router";
import { DeviceLine, Field, type DeviceDialogProps } from "./parts";

export const PARENTAL_LABEL_MAX_LENGTH = 32;

/** The day chips in the order shown (Monday first) with the router's day numbers (0 = Sunday). */
export const WEEK_DAYS: ReadonlyArray<{ key: string; day: number }> = [
  { key: "day_mon", day: 1 },
  { key: "day_tue", day: 2 },
  { key: "day_wed", day: 3 },
  { key: "day_thu", day: 4 },
  { key: "day_fri", day: 5 },
  { key: "day_sat", day: 6 },
  { key: "day_sun", day: 0 },
];

const SCHOOL_DAYS = [1, 2, 3, 4, 5];
const CLOCK_TIME = /^\d{2}:\d{2}$/;

/** Puts the device on a weekly time rule of the router's parental control. */
export function ParentalDialog({ description, adapter, onClose }: DeviceDialogProps<"addParentalEntry">) {
  const { t } = useLanguage();
  const { device } = description;
  const [label, setLabel] = useState(() =>
    (nonEmpty(description.alias) ?? nonEmpty(device.hostname) ?? "").slice(0, PARENTAL_LABEL_MAX_LENGTH),
  );
  const [days, setDays] = useState<ReadonlySet<number>>(() => new Set(SCHOOL_DAYS));
  const [startTime, setStartTime] = useState("22:00");
  const [endTime, setEndTime] = useState("07:00");
  const [action, setAction] = useState<ParentalAction>("block");
  const radioGroup = useId();

  const write = useAddParentalRule(adapter, onClose);

  const toggleDay = (day: number) =>
    setDays((current) => {
      const next = new Set(current);
      if (next.has(day)) next.delete(day);
      else next.add(day);
      return next;
    });

  const valid = days.size > 0 && CLOCK_TIME.test(startTime) && CLOCK_TIME.test(endTime);
  const trimmedLabel = label.trim();

  const submit = () =>
    write.mutate({
      id: "",
      targetMac: device.mac,
      daysOfWeek: [...days].sort((a, b) => a - b),
      startTime,
      endTime,
      action,
      ...(trimmedLabel !== "" ? { label: trimmedLabel } : {}),
    });

  return (
    <FormDialog
      title={t("device_parental")}
      submitLabel={t("save")}
      onSubmit={submit}
      onClose={onClose}
      busy={write.isPending}
      submitDisabled={!valid}
      error={write.error}
      testId="parental-dialog"
    >
      <p className="devices-dialog-hint">{t("parental_hint")}</p>
      <DeviceLine name={nonEmpty(label)} mac={device.mac} testId="parental-device" />
      <Field label={t("parental_label_v2")}>
        <input
          className="kit-input devices-input"
          value={label}
          maxLength={PARENTAL_LABEL_MAX_LENGTH}
          placeholder={t("parental_label_placeholder")}
          onChange={(event) => setLabel(event.target.value)}
          data-testid="parental-label"
        />
      </Field>
      <fieldset className="devices-fieldset">
        <legend className="kit-field-label">{t("parental_days")}</legend>
        <div className="kit-chips">
          {WEEK_DAYS.map(({ key, day }) => (
            <button
              key={day}
              type="button"
              className="kit-chip devices-chip"
              aria-pressed={days.has(day)}
              onClick={() => toggleDay(day)}
              data-testid={`parental-day-${day}`}
            >
              {t(key)}
            </button>
          ))}
        </div>
      </fieldset>
      <div className="devices-field-row">
        <TimeField label={t("parental_start")} value={startTime} onChange={setStartTime} testId="parental-start" />
        <TimeField label={t("parental_end")} value={endTime} onChange={setEndTime} testId="parental-end" />
      </div>
      <fieldset className="devices-fieldset">
        <legend className="kit-field-label">{t("parental_action_v2")}</legend>
        <div className="devices-radio-row">
          {(["block", "allow"] as const).map((choice) => (
            <label key={choice} className="devices-radio">
              <input
                type="radio"
                name={radioGroup}
                value={choice}
                checked={action === choice}
                onChange={() => setAction(choice)}
                data-testid={`parental-action-${choice}`}
              />
              {t(choice === "block" ? "parental_block_v2" : "parental_allow_v2")}
            </label>
          ))}
        </div>
      </fieldset>
    </FormDialog>
  );
}

function TimeField({ label, value, onChange, testId }: { label: string; value: string; onChange: (time: string) => void; testId: string }) {
  return (
    <Field label={label}>
      <input
        className="kit-input devices-input ltr-value"
        type="time"
        value={value}
        onChange={(event) => onChange(event.target.value)}
        data-testid={testId}
      />
    </Field>
  );
}
