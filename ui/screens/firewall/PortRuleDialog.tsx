// The add and edit dialog of a port-forward rule. Each field says what is wrong with it as it is
// typed, and submit stays off until every field is sound, so nothing the router would store
// mangled is ever sent.

import { useQuery } from "@tanstack/react-query";
import { useState, type ReactNode } from "react";

import { useLanguage } from "../../platform/i18n";
import { FormDialog } from "../../platform/kit";
import type { PortForwardRule, PortProtocol } from "../../platform/router";
import type { RouterOperations } from "../../platform/sections";
import { lanQuery, useAddPortForward, useEditPortForward } from "./api";
import { Field } from "./parts";
import {
  EMPTY_DRAFT,
  draftComplete,
  draftOf,
  draftProblems,
  lanText,
  ruleFromDraft,
  type HostProblem,
  type PortProblem,
  type RuleDraft,
} from "./portForwardRules";

const PROTOCOLS: ReadonlyArray<readonly [PortProtocol, string]> = [
  ["tcp", "pf_proto_tcp"],
  ["udp", "pf_proto_udp"],
  ["both", "pf_proto_both"],
];

const PORT_PROBLEM_TEXT: Readonly<Record<PortProblem, string>> = {
  digits: "pf_err_port_digits",
  range: "pf_err_port_range",
  below_start: "pf_err_port_below_start",
};

export interface PortRuleDialogProps {
  adapter: Pick<RouterOperations, "addPortForwardRule" | "editPortForwardRule" | "getLanIpv4Config">;
  /** The rule being edited, or null to add one. */
  editing: PortForwardRule | null;
  onClose: () => void;
}

export function PortRuleDialog({ adapter, editing, onClose }: PortRuleDialogProps) {
  const { t, tIsolated } = useLanguage();
  const [draft, setDraft] = useState<RuleDraft>(() => (editing === null ? EMPTY_DRAFT : draftOf(editing)));
  const [nameTouched, setNameTouched] = useState(false);
  // The LAN's addressing, when the router tells it: a host outside it is refused by name.
  const lan = useQuery({ ...lanQuery(adapter), retry: false }).data ?? null;

  const add = useAddPortForward(adapter, onClose);
  const edit = useEditPortForward(adapter, onClose);
  const write = editing === null ? add : edit;

  const problems = draftProblems(draft, lan);
  const complete = draftComplete(draft, problems);
  const set = (field: keyof RuleDraft) => (value: string) => setDraft((current) => ({ ...current, [field]: value }));

  const portProblem = (problem: PortProblem | null) => (problem === null ? null : t(PORT_PROBLEM_TEXT[problem]));
  const hostText = (problem: HostProblem | null): ReactNode => {
    if (problem === "form") return t("pf_err_host_form");
    if (problem === "reserved") return t("pf_err_host_reserved");
    if (problem === "router") return t("pf_err_host_router");
    if (problem === "outside") {
      const subnet = lan === null ? null : lanText(lan);
      return subnet === null ? t("pf_err_host_outside_unknown") : tIsolated("pf_err_host_outside", { lan: subnet });
    }
    return null;
  };

  const submit = () => {
    if (!complete || write.isPending) return;
    write.mutate(ruleFromDraft(draft, editing));
  };

  return (
    <FormDialog
      title={t(editing === null ? "pf_add_rule" : "pf_edit_rule")}
      submitLabel={t(editing === null ? "add_rule" : "save")}
      onSubmit={submit}
      onClose={onClose}
      busy={write.isPending}
      submitDisabled={!complete}
      error={write.error}
      testId="pf-dialog"
    >
      <div className="fw-form">
        <Field
          label={t("pf_rule_name")}
          problem={nameTouched && draft.name.trim() === "" ? t("pf_err_name_required") : null}
          problemTestId="pf-name-problem"
        >
          <input
            className="kit-input fw-input"
            value={draft.name}
            onChange={(event) => set("name")(event.target.value)}
            onBlur={() => setNameTouched(true)}
            data-testid="pf-name-input"
          />
        </Field>
        <Field label={t("pf_protocol")}>
          <select
            className="kit-input fw-input"
            value={draft.protocol}
            onChange={(event) => set("protocol")(event.target.value)}
            data-testid="pf-protocol-input"
          >
            {PROTOCOLS.map(([value, key]) => (
              <option key={value} value={value}>
                {t(key)}
              </option>
            ))}
          </select>
        </Field>
        <div className="fw-form-pair">
          <PortField label={t("pf_wan_start")} value={draft.wanStart} onChange={set("wanStart")} problem={portProblem(problems.wanStart)} testId="pf-wan-start" />
          <PortField label={t("pf_wan_end")} value={draft.wanEnd} onChange={set("wanEnd")} problem={portProblem(problems.wanEnd)} testId="pf-wan-end" />
        </div>
        <Field label={t("pf_lan_host")} problem={hostText(problems.host)} problemTestId="pf-host-problem">
          <input
            className="kit-input fw-input ltr-value"
            value={draft.host}
            placeholder="192.168.1.42"
            inputMode="decimal"
            onChange={(event) => set("host")(event.target.value)}
            data-testid="pf-host"
          />
        </Field>
        <div className="fw-form-pair">
          <PortField label={t("pf_lan_start")} value={draft.lanStart} onChange={set("lanStart")} problem={portProblem(problems.lanStart)} testId="pf-lan-start" />
          <PortField label={t("pf_lan_end")} value={draft.lanEnd} onChange={set("lanEnd")} problem={portProblem(problems.lanEnd)} testId="pf-lan-end" />
        </div>
      </div>
    </FormDialog>
  );
}

interface PortFieldProps {
  label: string;
  value: string;
  onChange: (value: string) => void;
  problem: string | null;
  testId: string;
}

function PortField({ label, value, onChange, problem, testId }: PortFieldProps) {
  return (
    <Field label={label} problem={problem} problemTestId={`${testId}-problem`}>
      <input
        className="kit-input fw-input ltr-value"
        value={value}
        inputMode="numeric"
        onChange={(event) => onChange(event.target.value)}
        aria-invalid={problem !== null || undefined}
        data-testid={testId}
      />
    </Field>
  );
}
