// The monthly data plan: quota in GB and the day of the month it resets.

import { useEffect, useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { FormDialog } from "../../platform/kit";
import { saveDataPlan, type DataPlan } from "../../platform/storage";
import { validPlan } from "./usageRules";

export function PlanDialog({ plan, onClose }: { plan: DataPlan | null; onClose: (saved: DataPlan | null) => void }) {
  const { t } = useLanguage();
  const [quota, setQuota] = useState(String(plan?.quotaGb ?? 200));
  const [resetDay, setResetDay] = useState(String(plan?.resetDay ?? 1));
  const quotaGb = quota.trim() === "" ? Number.NaN : Number(quota);
  const day = resetDay.trim() === "" ? Number.NaN : Number(resetDay);
  const valid = validPlan(quotaGb, day);

  // A press on the dimmed page around the dialog closes it, as a press outside any menu does.
  useEffect(() => {
    const onPress = (event: MouseEvent) => {
      if (event.target instanceof HTMLElement && event.target.classList.contains("kit-dialog-backdrop")) onClose(null);
    };
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  }, [onClose]);

  const save = () => {
    if (!valid) return;
    const saved = { quotaGb, resetDay: day };
    saveDataPlan(saved);
    onClose(saved);
  };

  return (
    <FormDialog
      title={t("du_plan_title")}
      submitLabel={t("du_plan_save")}
      submitDisabled={!valid}
      onSubmit={save}
      onClose={() => onClose(null)}
      testId="usage-plan-dialog"
    >
      <label className="kit-field">
        <span className="kit-field-label">{t("du_plan_quota")}</span>
        <input
          className="kit-input usage-input"
          type="number"
          inputMode="decimal"
          min={0}
          step="any"
          value={quota}
          onChange={(event) => setQuota(event.target.value)}
          data-testid="usage-plan-quota"
        />
      </label>
      <label className="kit-field">
        <span className="kit-field-label">{t("du_plan_reset")}</span>
        <input
          className="kit-input usage-input"
          type="number"
          inputMode="numeric"
          min={1}
          max={28}
          step={1}
          value={resetDay}
          onChange={(event) => setResetDay(event.target.value)}
          data-testid="usage-plan-reset"
        />
      </label>
    </FormDialog>
  );
}
