// Edits the resolvers by hand: the provider's own servers, or a primary and an optional secondary.

import { useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { FormDialog } from "../../platform/kit";
import type { DnsConfig } from "../../platform/router";
import type { RouterOperations } from "../../platform/sections";
import { useSetDns } from "./api";
import { configOfDraft, dnsDraftOf, dnsDraftProblem, type DnsDraft } from "./dnsRules";

export interface DnsDialogProps {
  adapter: Pick<RouterOperations, "setDnsConfig">;
  config: DnsConfig;
  onClose: () => void;
}

export function DnsDialog({ adapter, config, onClose }: DnsDialogProps) {
  const { t } = useLanguage();
  const [draft, setDraft] = useState<DnsDraft>(() => dnsDraftOf(config));
  const write = useSetDns(adapter, { from: "dialog", onSaved: onClose });
  const problem = dnsDraftProblem(draft);
  // An empty primary is not yet wrong: its message waits until something is typed.
  const primaryProblem = problem === "primary" && draft.primary.trim() !== "";

  const submit = () => {
    if (dnsDraftProblem(draft) !== null) return;
    write.mutate(configOfDraft(draft));
  };

  return (
    <FormDialog
      title={t("edit_dns")}
      submitLabel={t("save")}
      onSubmit={submit}
      onClose={onClose}
      busy={write.isPending}
      submitDisabled={problem !== null}
      error={write.error}
      testId="dns-dialog"
    >
      <label className="dns-checkbox">
        <input
          type="checkbox"
          checked={draft.useIsp}
          onChange={(event) => setDraft((current) => ({ ...current, useIsp: event.target.checked }))}
          data-testid="dns-use-isp"
        />
        {t("dns_use_isp")}
      </label>
      {!draft.useIsp && (
        <>
          <label className="kit-field">
            <span className="kit-field-label">{t("dns_primary")}</span>
            <input
              className="kit-input dns-input ltr-value"
              value={draft.primary}
              placeholder="1.1.1.1"
              inputMode="decimal"
              aria-invalid={primaryProblem || undefined}
              onChange={(event) => setDraft((current) => ({ ...current, primary: event.target.value }))}
              data-testid="dns-primary"
            />
            {primaryProblem && (
              <span className="dns-field-problem" data-testid="dns-primary-problem">
                {t("dns_err_primary")}
              </span>
            )}
          </label>
          <label className="kit-field">
            <span className="kit-field-label">{t("dns_secondary_optional")}</span>
            <input
              className="kit-input dns-input ltr-value"
              value={draft.secondary}
              placeholder="1.0.0.1"
              inputMode="decimal"
              onChange={(event) => setDraft((current) => ({ ...current, secondary: event.target.value }))}
              data-testid="dns-secondary"
            />
          </label>
        </>
      )}
    </FormDialog>
  );
}
