// The one dialog that edits the LAN: address, mask, DHCP switch, pool and lease. Moving the gateway
// cuts this computer off the router, so it asks for a typed confirmation word first.

import { useState, type ReactNode } from "react";

import { useLanguage } from "../../platform/i18n";
import { FormDialog, Switch } from "../../platform/kit";
import type { LanIpv4Config } from "../../platform/router";
import type { RouterOperations } from "../../platform/sections";
import { useSetLanConfig } from "./api";
import {
  CHANGE_TOKEN,
  LEASE_HOURS_MAX,
  LEASE_HOURS_MIN,
  configOf,
  draftOf,
  gatewayChanges,
  lanDraftProblems,
  type LanDraft,
  type LanField,
} from "./lanRules";

export interface LanDialogProps {
  adapter: Pick<RouterOperations, "setLanIpv4Config">;
  config: LanIpv4Config;
  onClose: () => void;
}

export function LanDialog({ adapter, config, onClose }: LanDialogProps) {
  const { t, tIsolated } = useLanguage();
  const [draft, setDraft] = useState<LanDraft>(() => draftOf(config));
  const write = useSetLanConfig(adapter, onClose);
  const moving = gatewayChanges(draft, config);
  const problems = lanDraftProblems(draft, config);

  const set = (field: keyof LanDraft) => (value: string) => setDraft((current) => ({ ...current, [field]: value }));
  const problemText = (field: LanField): string | null => {
    if (!problems.includes(field)) return null;
    if (field === "leaseHours") return t("lan_err_lease");
    if (field === "confirmation") return null;
    return t("lan_err_address");
  };

  const submit = () => {
    // Enter can reach here before a redraw disabled the button; the rules decide again.
    if (lanDraftProblems(draft, config).length > 0) return;
    write.mutate(configOf(draft));
  };

  return (
    <FormDialog
      title={t("lan_edit_title")}
      submitLabel={t("save")}
      onSubmit={submit}
      onClose={onClose}
      busy={write.isPending}
      submitDisabled={problems.length > 0}
      error={write.error}
      danger={moving}
      testId="lan-dialog"
    >
      <AddressField
        label={t("lan_gateway")}
        value={draft.gatewayIp}
        onChange={set("gatewayIp")}
        problem={problemText("gatewayIp")}
        testId="lan-input-gateway"
      />
      <AddressField
        label={t("lan_subnet")}
        value={draft.subnetMask}
        onChange={set("subnetMask")}
        problem={problemText("subnetMask")}
        testId="lan-input-mask"
      />
      <div className="lan-dialog-switch" data-testid="lan-input-dhcp">
        <Switch
          checked={draft.dhcpEnabled}
          onChange={(next) => setDraft((current) => ({ ...current, dhcpEnabled: next }))}
          label={t("lan_dhcp_server")}
        />
        <p className="lan-hint">{t("lan_dhcp_hint")}</p>
      </div>
      <AddressField
        label={t("lan_pool_start")}
        value={draft.dhcpStart}
        onChange={set("dhcpStart")}
        problem={problemText("dhcpStart")}
        disabled={!draft.dhcpEnabled}
        testId="lan-input-start"
      />
      <AddressField
        label={t("lan_pool_end")}
        value={draft.dhcpEnd}
        onChange={set("dhcpEnd")}
        problem={problemText("dhcpEnd")}
        disabled={!draft.dhcpEnabled}
        testId="lan-input-end"
      />
      <Field label={t("lan_lease_hours")} problem={problemText("leaseHours")} testId="lan-input-lease">
        <input
          className="kit-input lan-input ltr-value"
          type="number"
          min={LEASE_HOURS_MIN}
          max={LEASE_HOURS_MAX}
          step={1}
          value={draft.leaseHours}
          disabled={!draft.dhcpEnabled}
          aria-invalid={problems.includes("leaseHours") || undefined}
          onChange={(event) => set("leaseHours")(event.target.value)}
          data-testid="lan-input-lease"
        />
      </Field>
      {moving && write.error !== null && (
        // A router that takes the new address before its answer leaves looks exactly like one that
        // refused: say that it may have moved, rather than let the failure read as "nothing changed".
        <p className="lan-hint" role="note" data-testid="lan-maybe-moved">
          {tIsolated("lan_maybe_moved", { ip: draft.gatewayIp.trim() })}
        </p>
      )}
      {moving && (
        <div className="lan-change-warning" role="alert" data-testid="lan-change-warning">
          <strong>{t("lan_change_warn_title")}</strong>
          <p>{tIsolated("lan_change_warn_body", { ip: draft.gatewayIp.trim(), token: t("lan_change_token") })}</p>
          <Field
            label={<span className="kit-visually-hidden">{t("lan_change_token")}</span>}
            problem={
              draft.confirmation !== "" && draft.confirmation !== CHANGE_TOKEN
                ? tIsolated("lan_err_confirm", { token: t("lan_change_token") })
                : null
            }
            testId="lan-input-confirm"
          >
            <input
              className="kit-input lan-input ltr-value"
              value={draft.confirmation}
              placeholder={t("lan_change_token")}
              autoComplete="off"
              spellCheck={false}
              onChange={(event) => set("confirmation")(event.target.value)}
              data-testid="lan-input-confirm"
            />
          </Field>
        </div>
      )}
    </FormDialog>
  );
}

function Field({
  label,
  problem,
  testId,
  children,
}: {
  label: ReactNode;
  problem: ReactNode;
  testId: string;
  children: ReactNode;
}) {
  return (
    <label className="kit-field">
      <span className="kit-field-label">{label}</span>
      {children}
      {problem !== null && (
        <span className="lan-field-problem" data-testid={`${testId}-problem`}>
          {problem}
        </span>
      )}
    </label>
  );
}

function AddressField({
  label,
  value,
  onChange,
  problem,
  disabled = false,
  testId,
}: {
  label: string;
  value: string;
  onChange: (value: string) => void;
  problem: string | null;
  disabled?: boolean;
  testId: string;
}) {
  return (
    <Field label={label} problem={problem} testId={testId}>
      <input
        className="kit-input lan-input ltr-value"
        value={value}
        inputMode="decimal"
        disabled={disabled}
        aria-invalid={problem !== null || undefined}
        onChange={(event) => onChange(event.target.value)}
        data-testid={testId}
      />
    </Field>
  );
}
