// The `idleTimeout` section: how long the router's own web pages keep an idle administrator signed
// in. The console's session countdown is its own and does not follow this value.

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { ScreenHeader, UpdatedAgo } from "../../platform/kit";
import type { SectionScreenProps } from "../../platform/sections";
import { idleTimeoutQuery, useSetIdleTimeout } from "./api";
import { DraftActions, Field } from "./parts";
import { IDLE_MAX_MINUTES, IDLE_MIN_MINUTES, canApplyIdle, idleMinutesInRange, readIdleMinutes, shownIdleMinutes } from "./systemRules";
import "./system.css";

type IdleAdapter = Pick<SectionScreenProps["adapter"], "getIdleTimeout" | "setIdleTimeout">;

export function IdleTimeoutScreen({ adapter }: { adapter: IdleAdapter }) {
  const { t } = useLanguage();
  const read = useQuery(idleTimeoutQuery(adapter));
  const [draft, setDraft] = useState<number | null>(null);
  const [text, setText] = useState<string | null>(null);
  const write = useSetIdleTimeout(adapter, () => {
    setDraft(null);
    setText(null);
  });
  const routerValue = read.data ?? undefined;
  const minutes = shownIdleMinutes(draft, routerValue);
  const outOfRange = draft !== null && !idleMinutesInRange(draft);

  return (
    <div className="sys-screen" data-testid="idle-screen">
      <ScreenHeader title={t("section_idleTimeout")} subtitle={t("idle_subtitle")}>
        <UpdatedAgo updatedAt={read.dataUpdatedAt} />
      </ScreenHeader>
      {read.status === "pending" ? (
        <div className="kit-skeleton" aria-busy="true" data-testid="load-skeleton">
          <div className="kit-skeleton-block" style={{ blockSize: 120 }} />
        </div>
      ) : (
        <section className="kit-card sys-card sys-narrow-card" data-testid="idle-form" data-router-value={routerValue ?? ""}>
          <Field label={t("idle_minutes")} hint={<span className={outOfRange ? "sys-problem" : undefined}>{t("idle_hint")}</span>}>
            <input
              className="kit-input sys-number"
              type="number"
              min={IDLE_MIN_MINUTES}
              max={IDLE_MAX_MINUTES}
              value={text ?? String(minutes)}
              aria-invalid={outOfRange || undefined}
              onChange={(event) => {
                setText(event.target.value);
                setDraft(readIdleMinutes(event.target.value));
              }}
              data-testid="idle-minutes"
            />
          </Field>
          <DraftActions
            prefix="idle"
            pending={write.isPending}
            canDiscard={draft !== null && draft !== routerValue && !write.isPending}
            canApply={canApplyIdle(draft, routerValue, write.isPending)}
            onDiscard={() => {
              setDraft(null);
              setText(null);
            }}
            onApply={() => {
              if (draft !== null) write.mutate(draft);
            }}
          />
        </section>
      )}
    </div>
  );
}
