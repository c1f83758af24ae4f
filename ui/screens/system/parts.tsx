// Pieces the five router-management screens share: a labelled field, a label/value row and the
// Discard / Apply pair of the draft forms.

import type { ReactNode } from "react";

import { useLanguage } from "../../platform/i18n";

export function Field({ label, hint, children }: { label: ReactNode; hint?: ReactNode; children: ReactNode }) {
  return (
    <label className="kit-field sys-field">
      <span className="kit-field-label">{label}</span>
      {children}
      {hint !== undefined && <span className="sys-hint">{hint}</span>}
    </label>
  );
}

/** One row of a facts card; a missing value shows a dash. */
export function FactRow({ label, value, testId }: { label: string; value: string | undefined; testId: string }) {
  const shown = value === undefined || value.trim() === "" ? "—" : value;
  return (
    <div className="sys-fact">
      <dt>{label}</dt>
      <dd>
        <bdi className="sys-fact-value" data-testid={testId}>
          {shown}
        </bdi>
      </dd>
    </div>
  );
}

export interface DraftActionsProps {
  canDiscard: boolean;
  canApply: boolean;
  pending: boolean;
  onDiscard: () => void;
  onApply: () => void;
  /** Test ids: `<prefix>-discard`, `<prefix>-apply`. */
  prefix: string;
}

export function DraftActions({ canDiscard, canApply, pending, onDiscard, onApply, prefix }: DraftActionsProps) {
  const { t } = useLanguage();
  return (
    <div className="sys-actions">
      <button type="button" className="kit-button" disabled={!canDiscard} onClick={onDiscard} data-testid={`${prefix}-discard`}>
        {t("discard")}
      </button>
      <button
        type="button"
        className="kit-button kit-button-primary"
        disabled={!canApply}
        onClick={onApply}
        data-testid={`${prefix}-apply`}
      >
        {pending ? t("saving") : t("apply")}
      </button>
    </div>
  );
}
