// The `sntp` section: the router's clock, its time zone, the time servers it asks and how often.
// Edits go to a draft over the router's configuration until Apply sends the whole draft.

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { LoadPanel, ScreenHeader, UpdatedAgo } from "../../platform/kit";
import type { SntpConfig } from "../../platform/router";
import type { SectionScreenProps } from "../../platform/sections";
import { sntpQuery, useSetSntp } from "./api";
import { DraftActions, Field } from "./parts";
import {
  NTP_SERVER_MAX_LENGTH,
  POLL_INTERVAL_MAX_SEC,
  POLL_INTERVAL_MIN_SEC,
  readPollInterval,
  serverSlots,
  sntpDraftDiffers,
  sntpToSend,
  withServerAt,
} from "./systemRules";
import { TIME_ZONES, zoneByIndex } from "./timeZones";
import "./system.css";

type ClockAdapter = Pick<SectionScreenProps["adapter"], "getSntpConfig" | "setSntpConfig">;

/** Shown in the first server slot: a pool anyone may use. */
const NTP_POOL_PLACEHOLDER = "pool.ntp.org";

export function ClockScreen({ adapter }: { adapter: ClockAdapter }) {
  const { t } = useLanguage();
  const read = useQuery(sntpQuery(adapter));
  const [draft, setDraft] = useState<SntpConfig | null>(null);
  return (
    <div className="sys-screen" data-testid="sntp-screen">
      <ScreenHeader title={t("section_sntp")} subtitle={t("sntp_subtitle")}>
        <UpdatedAgo updatedAt={read.dataUpdatedAt} />
      </ScreenHeader>
      <LoadPanel read={read}>{(config) => <ClockForm adapter={adapter} config={config} draft={draft} onDraft={setDraft} />}</LoadPanel>
    </div>
  );
}

interface ClockFormProps {
  adapter: ClockAdapter;
  config: SntpConfig;
  draft: SntpConfig | null;
  onDraft: (draft: SntpConfig | null) => void;
}

function ClockForm({ adapter, config, draft, onDraft }: ClockFormProps) {
  const { t, tIsolated } = useLanguage();
  const write = useSetSntp(adapter, () => onDraft(null));
  const shown = draft ?? config;
  const edit = (change: Partial<SntpConfig>) => onDraft({ ...shown, ...change });
  const changed = draft !== null && sntpDraftDiffers(draft, config);
  const zone = zoneByIndex(shown.zoneIndex);
  // The interval field keeps what is typed; the draft holds the number it reads as.
  const [intervalText, setIntervalText] = useState<string | null>(null);
  // An option holds plain text only; the index is a bare number, which needs no isolation there.
  const unknownZoneOption = t("sntp_zone_number", { index: shown.zoneIndex });

  return (
    <>
      <section className="kit-card sys-card sys-clock" data-testid="sntp-clock">
        <span className="sys-caption">{t("sntp_current_time")}</span>
        <strong className="sys-clock-time ltr-value" data-testid="sntp-time">
          <bdi>{config.currentLocalTime.trim() === "" ? "—" : config.currentLocalTime}</bdi>
        </strong>
        <span className="sys-hint" data-testid="sntp-dst">
          {t(config.daylightSaving === true ? "sntp_dst_on" : "sntp_dst_off")}
        </span>
      </section>

      <section className="kit-card sys-card" data-testid="sntp-form">
        <Field label={t("sntp_timezone")}>
          <select
            className="kit-input"
            // The router's zone names are English with a leading offset; they read left to right in both languages.
            dir="ltr"
            value={zone ? String(zone.index) : ""}
            onChange={(event) => edit({ zoneIndex: Number(event.target.value) })}
            data-testid="sntp-zone"
          >
            {zone === null && <option value="">{unknownZoneOption}</option>}
            {TIME_ZONES.map((each) => (
              <option key={each.index} value={each.index}>
                {each.label}
              </option>
            ))}
          </select>
        </Field>
        <p className="sys-hint" data-testid="sntp-zone-label">
          {zone ? <bdi dir="ltr">{zone.label}</bdi> : tIsolated("sntp_zone_number", { index: shown.zoneIndex })}
        </p>

        <fieldset className="sys-fieldset">
          <legend className="kit-field-label">{t("sntp_servers")}</legend>
          <p className="sys-hint">{t("sntp_servers_hint")}</p>
          <div className="sys-servers">
            {serverSlots(shown.ntpServers).map((server, position) => (
              <input
                key={position}
                className="kit-input ltr-value"
                dir="ltr"
                value={server}
                maxLength={NTP_SERVER_MAX_LENGTH}
                placeholder={position === 0 ? NTP_POOL_PLACEHOLDER : t("sntp_optional")}
                aria-label={t("sntp_server_label", { n: position + 1 })}
                spellCheck={false}
                onChange={(event) => edit({ ntpServers: withServerAt(shown.ntpServers, position, event.target.value) })}
                data-testid={`sntp-server-${position}`}
              />
            ))}
          </div>
        </fieldset>

        <Field label={t("sntp_poll_interval")} hint={t("sntp_poll_hint")}>
          <input
            className="kit-input sys-number"
            type="number"
            min={POLL_INTERVAL_MIN_SEC}
            max={POLL_INTERVAL_MAX_SEC}
            value={draft !== null && intervalText !== null ? intervalText : String(shown.pollIntervalSec)}
            onChange={(event) => {
              setIntervalText(event.target.value);
              edit({ pollIntervalSec: readPollInterval(event.target.value) });
            }}
            data-testid="sntp-interval"
          />
        </Field>

        <DraftActions
          prefix="sntp"
          pending={write.isPending}
          canDiscard={changed && !write.isPending}
          canApply={changed && !write.isPending}
          onDiscard={() => {
            setIntervalText(null);
            onDraft(null);
          }}
          onApply={() => {
            if (draft !== null) write.mutate(sntpToSend(draft), { onSuccess: () => setIntervalText(null) });
          }}
        />
      </section>
    </>
  );
}
