// The `admin` section: a new password for the router's admin account. The router checks the
// current one; the screen only checks that the new one is long enough and typed twice alike.

import { useState, type FormEvent } from "react";

import { useLanguage } from "../../platform/i18n";
import { ScreenHeader, errorNoticeText, useNotices } from "../../platform/kit";
import type { SectionScreenProps } from "../../platform/sections";
import { isOldPasswordRejected, useChangeAdminPassword } from "./api";
import { Field } from "./parts";
import { canChangePassword, showsMismatch, type PasswordForm } from "./systemRules";
import "./system.css";

const EMPTY: PasswordForm = { current: "", next: "", confirm: "" };

export function AdminScreen({ adapter }: { adapter: Pick<SectionScreenProps["adapter"], "changeAdminPassword"> }) {
  const { t } = useLanguage();
  const { show } = useNotices();
  const [form, setForm] = useState<PasswordForm>(EMPTY);
  const write = useChangeAdminPassword(adapter, () => {
    // Nothing on the screen shows the change, so the notice is a confirmation the user sees.
    show(t("admin_changed_toast"), "confirmation");
    setForm(EMPTY);
  });
  const ready = canChangePassword(form, write.isPending);

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!ready) return;
    write.mutate(
      { current: form.current, next: form.next },
      {
        // The typed passwords stay, so a mistyped current one is corrected without typing the rest again.
        onError: (error) =>
          show(isOldPasswordRejected(error) ? t("admin_old_rejected") : t("admin_failed", { msg: errorNoticeText(error) }), "error"),
      },
    );
  };

  const input = (name: keyof PasswordForm, label: string, autoComplete: string) => (
    <Field label={label}>
      <input
        className="kit-input"
        type="password"
        required
        autoComplete={autoComplete}
        value={form[name]}
        onChange={(event) => setForm((current) => ({ ...current, [name]: event.target.value }))}
        data-testid={`admin-${name}`}
      />
    </Field>
  );

  return (
    <div className="sys-screen" data-testid="admin-screen">
      <ScreenHeader title={t("section_admin")} subtitle={t("admin_subtitle")} />
      <form className="kit-card sys-card sys-narrow-card" onSubmit={submit} noValidate data-testid="admin-form">
        {input("current", t("admin_old"), "current-password")}
        {input("next", t("admin_new"), "new-password")}
        {input("confirm", t("admin_confirm"), "new-password")}
        {showsMismatch(form) && (
          <p className="sys-problem" role="alert" data-testid="admin-mismatch">
            {t("pwd_mismatch")}
          </p>
        )}
        <div className="sys-actions">
          <button type="submit" className="kit-button kit-button-primary" disabled={!ready} data-testid="admin-submit">
            {write.isPending ? t("saving") : t("admin_change_btn")}
          </button>
        </div>
        <p className="sys-note">{t("admin_signin_again_note")}</p>
      </form>
    </div>
  );
}
