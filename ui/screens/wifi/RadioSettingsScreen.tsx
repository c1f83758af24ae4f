import { useQuery } from "@tanstack/react-query";
import { useState } from "react";

import { Value, useLanguage } from "../../platform/i18n";
import { LoadPanel, ScreenHeader, Switch } from "../../platform/kit";
import type { WlanAdvanced } from "../../platform/router";
import type { SectionScreenProps } from "../../platform/sections";
import { SEPARATOR, bandLabel, radioSettingsQuery, useSaveRadioSettings } from "../../platform/wifi";
import { ChipGroup } from "./parts/ChipGroup";
import { BAND_RADIOS, draftDiffers, shownWidth, type BandRadio } from "../../platform/wifi";

/**
 * Channels, widths and band steering. Edits go to a draft of the read settings; "Apply" sends the
 * whole draft, "Discard" drops it.
 */
export function RadioSettingsScreen({ adapter }: Pick<SectionScreenProps, "adapter">) {
  const { t } = useLanguage();
  const read = useQuery(radioSettingsQuery(adapter));
  const [draft, setDraft] = useState<WlanAdvanced | null>(null);
  const save = useSaveRadioSettings(adapter, () => setDraft(null));
  const saving = save.isPending;
  const changed = draftDiffers(draft, read.data);

  const edit = (change: (settings: WlanAdvanced) => WlanAdvanced) => {
    if (!read.data) return;
    const base = read.data;
    setDraft((current) => change(current ?? base));
  };

  const apply = () => {
    if (!draft || !changed || saving) return;
    save.mutate(draft);
  };

  return (
    <div className="wifi-screen" data-testid="radio-screen">
      <ScreenHeader title={t("section_wlanAdvanced")} subtitle={t("radio_subtitle_v2")} />
      <LoadPanel read={read}>
        {(settings) => {
          const shown = draft ?? settings;
          return (
            <>
              <section className="kit-card wifi-tile" data-testid="radio-steering-tile">
                <div className="wifi-tile-text">
                  <h2 className="wifi-tile-title">{t("radio_band_steering")}</h2>
                  <p className="wifi-tile-state">{t(shown.bandSteering ? "radio_steering_on_name" : "radio_steering_off_name")}</p>
                </div>
                <span data-testid="radio-steering-switch">
                  <Switch
                    checked={shown.bandSteering}
                    disabled={saving}
                    onChange={(bandSteering) => edit((s) => ({ ...s, bandSteering }))}
                    label={<span className="kit-visually-hidden">{t("radio_band_steering")}</span>}
                  />
                </span>
              </section>
              <div className="radio-panels">
                {BAND_RADIOS.map((radio) => (
                  <RadioPanel key={radio.band} radio={radio} settings={shown} disabled={saving} onEdit={edit} />
                ))}
              </div>
              <div className="wifi-callout kit-tone-info">
                <strong>{t("radio_warn_title")}</strong> {t("radio_warn_body")}
              </div>
              <div className="radio-actions">
                <button
                  type="button"
                  className="kit-button"
                  data-testid="radio-discard"
                  disabled={!changed || saving}
                  onClick={() => setDraft(null)}
                >
                  {t("discard")}
                </button>
                <button
                  type="button"
                  className="kit-button kit-button-primary"
                  data-testid="radio-apply"
                  disabled={!changed || saving}
                  onClick={apply}
                >
                  {saving ? t("saving") : t("apply")}
                </button>
              </div>
            </>
          );
        }}
      </LoadPanel>
    </div>
  );
}

interface RadioPanelProps {
  radio: BandRadio;
  settings: WlanAdvanced;
  disabled: boolean;
  onEdit: (change: (settings: WlanAdvanced) => WlanAdvanced) => void;
}

function RadioPanel({ radio, settings, disabled, onEdit }: RadioPanelProps) {
  const { t } = useLanguage();
  const channel = radio.channelOf(settings);
  const width = shownWidth(radio, settings);
  const channelName = channel === 0 ? t("radio_channel_auto") : t("radio_channel_n", { n: channel });
  return (
    <section className="kit-card radio-panel" data-testid={`radio-panel-${radio.band}`} data-channel={channel} data-width={width}>
      <header className="radio-panel-head">
        <h2 className="wifi-tile-title">
          <Value>{bandLabel(radio.band)}</Value>
        </h2>
        <span className="wifi-tile-aps ltr-value">{radio.apLabel}</span>
      </header>
      <p className="radio-now">
        <span className="kit-field-label">{t("radio_now_using")}</span>{" "}
        <span className="radio-badge" data-testid={`radio-badge-${radio.band}`}>
          {channelName}
          {SEPARATOR}
          {t("radio_width")} <span className="ltr-value">{width}</span>
        </span>
      </p>
      <p className="kit-field-label">{t("radio_channel")}</p>
      <ChipGroup
        label={t("radio_channel")}
        options={radio.channels}
        chosen={channel}
        disabled={disabled}
        testIdOf={(option) => `radio-channel-${radio.band}-${option}`}
        onPick={(option) => onEdit((s) => radio.withChannel(s, option))}
      >
        {(option) => (option === 0 ? t("radio_channel_auto") : option)}
      </ChipGroup>
      <p className="kit-field-label">{t("radio_bandwidth")}</p>
      <ChipGroup
        label={t("radio_bandwidth")}
        options={radio.widths}
        chosen={width}
        disabled={disabled}
        values
        testIdOf={(option) => `radio-width-${radio.band}-${option}`}
        onPick={(option) => onEdit((s) => radio.withWidth(s, option))}
      >
        {(option) => option}
      </ChipGroup>
    </section>
  );
}
