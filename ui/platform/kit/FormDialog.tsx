import { useId, useRef, type KeyboardEvent, type ReactNode } from "react";

import { useLanguage } from "../i18n";
import { useDialogFocus, useEscapeKey } from "./dialogHooks";
import { CAPABILITY_NOT_SUPPORTED, errorName } from "./errors";
import { ErrorDetails } from "./ErrorDetails";
import "./FormDialog.css";

export interface FormDialogProps {
  title: ReactNode;
  submitLabel: ReactNode;
  onSubmit: () => void;
  onClose: () => void;
  busy?: boolean;
  submitDisabled?: boolean;
  /** The failure of the last submit; null or undefined shows no error area. */
  error?: unknown;
  danger?: boolean;
  /** Browser tests find the dialog by this id, its submit by the id + "-submit". */
  testId?: string;
  children?: ReactNode;
}

/** Enter in these places belongs to the control itself (a new line, a pressed button). */
function enterBelongsToTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.tagName === "TEXTAREA" || target.tagName === "BUTTON" || target.isContentEditable) return true;
  const editable = target.closest("[contenteditable]")?.getAttribute("contenteditable");
  return editable !== undefined && editable !== null && editable !== "false";
}

export function FormDialog({
  title,
  submitLabel,
  onSubmit,
  onClose,
  busy = false,
  submitDisabled = false,
  error,
  danger = false,
  testId,
  children,
}: FormDialogProps) {
  const { t } = useLanguage();
  const titleId = useId();
  const dialogRef = useRef<HTMLDivElement>(null);
  const canSubmit = !busy && !submitDisabled;

  useEscapeKey(onClose, busy);
  useDialogFocus(dialogRef);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key !== "Enter" || event.nativeEvent.isComposing) return;
    if (event.shiftKey || event.metaKey || event.ctrlKey || event.altKey) return;
    if (enterBelongsToTarget(event.target) || !canSubmit) return;
    event.preventDefault();
    onSubmit();
  };

  const hasError = error !== undefined && error !== null;

  return (
    <div className="kit-dialog-backdrop">
      <div
        ref={dialogRef}
        className="kit-dialog"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        data-testid={testId}
        onKeyDown={onKeyDown}
      >
        <header className="kit-dialog-header">
          <h2 id={titleId} className="kit-dialog-title">
            {title}
          </h2>
          <button
            type="button"
            className="kit-icon-button"
            aria-label={t("close")}
            title={t("close")}
            disabled={busy}
            onClick={onClose}
            data-testid={testId && `${testId}-close`}
          >
            ✕
          </button>
        </header>
        <div className="kit-dialog-body">{children}</div>
        {hasError && (
          <div className="kit-dialog-error" role="alert">
            <strong>{t(errorName(error) === CAPABILITY_NOT_SUPPORTED ? "not_supported" : "action_failed")}</strong>
            <ErrorDetails error={error} />
          </div>
        )}
        <footer className="kit-dialog-footer">
          <button
            type="button"
            className="kit-button"
            disabled={busy}
            onClick={onClose}
            data-testid={testId && `${testId}-cancel`}
          >
            {t("cancel")}
          </button>
          <button
            type="button"
            className={danger ? "kit-button kit-button-danger" : "kit-button kit-button-primary"}
            disabled={!canSubmit}
            data-testid={testId === undefined ? undefined : `${testId}-submit`}
            onClick={onSubmit}
          >
            {busy ? t("saving") : submitLabel}
          </button>
        </footer>
      </div>
    </div>
  );
}
