// The `dmz` section: one LAN host that receives every inbound connection no port-forward rule
// matches. The target can be typed or picked from the devices online now.

import { useQuery } from "@tanstack/react-query";
import { useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { devicesQuery, deviceName, useAliasLookup, useVendorTable, vendorOf } from "../../platform/devices";
import { LoadPanel, Switch, ScreenHeader } from "../../platform/kit";
import type { ConnectedDevice, DmzConfig } from "../../platform/router";
import type { SectionScreenProps } from "../../platform/sections";
import { dmzQuery, useSetDmz } from "./api";
import { canApply, canDiscard, switchSends } from "./dmzRules";
import { Field } from "./parts";
import "./firewall.css";

type DmzAdapter = Pick<SectionScreenProps["adapter"], "getDmzConfig" | "setDmzConfig" | "getConnectedDevices">;

export function DmzScreen({ adapter }: { adapter: DmzAdapter }) {
  const { t } = useLanguage();
  const read = useQuery(dmzQuery(adapter));
  // The edited target: none until the user types or picks, so the router's target shows.
  const [edited, setEdited] = useState<string | null>(null);
  return (
    <div className="fw-screen" data-testid="dmz-screen">
      <ScreenHeader title={t("section_dmz")} subtitle={t("dmz_subtitle_v2")} />
      <LoadPanel read={read}>
        {(config) => <DmzPanels adapter={adapter} config={config} edited={edited} onEdit={setEdited} />}
      </LoadPanel>
    </div>
  );
}

interface DmzPanelsProps {
  adapter: DmzAdapter;
  config: DmzConfig;
  edited: string | null;
  onEdit: (value: string | null) => void;
}

function DmzPanels({ adapter, config, edited, onEdit }: DmzPanelsProps) {
  const { t, tIsolated } = useLanguage();
  const write = useSetDmz(adapter, () => onEdit(null));
  const field = edited ?? config.internalClient;
  const on = config.enabled;
  const pending = write.isPending;
  const target = config.internalClient.trim() === "" ? "—" : config.internalClient;

  return (
    <>
      <section className={`kit-card fw-hero ${on ? "kit-tone-danger" : ""}`} data-testid="dmz-status" data-enabled={on}>
        <div className="fw-hero-text">
          <div className="fw-hero-title-row">
            <h2 className="fw-card-title">{t(on ? "dmz_hero_on_title" : "dmz_hero_off_title")}</h2>
            <span className={`fw-pill ${on ? "fw-pill-live" : ""}`} data-testid="dmz-pill">
              {t(on ? "dmz_pill_live" : "dmz_pill_off")}
            </span>
          </div>
          <p className="fw-hero-body" data-testid="dmz-status-body">
            {on ? tIsolated("dmz_hero_on_body", { ip: target }) : t("dmz_hero_off_body")}
          </p>
        </div>
        <span data-testid="dmz-switch">
          <Switch
            checked={on}
            busy={pending}
            onChange={(next) => write.mutate(switchSends(next, config, field))}
            label={<span className="kit-visually-hidden">DMZ</span>}
          />
        </span>
      </section>

      <div className="fw-two-columns">
        <section className="kit-card fw-card" data-testid="dmz-target-card">
          <div className="fw-card-head">
            <h2 className="fw-card-title">{t("dmz_target_card_title")}</h2>
            <span className="fw-required">{t("required")}</span>
          </div>
          <Field label={t("dmz_label")}>
            <input
              className="kit-input fw-input ltr-value"
              value={field}
              placeholder="192.168.1.42"
              inputMode="decimal"
              onChange={(event) => onEdit(event.target.value)}
              data-testid="dmz-target"
            />
          </Field>
          <OnlineDevices adapter={adapter} field={field} onPick={onEdit} />
          <div className="fw-card-actions">
            <button
              type="button"
              className="kit-button"
              disabled={!canDiscard(field, config) || pending}
              onClick={() => onEdit(null)}
              data-testid="dmz-discard"
            >
              {t("discard")}
            </button>
            <button
              type="button"
              className="kit-button kit-button-primary"
              disabled={!canApply(field) || pending}
              onClick={() => write.mutate({ enabled: true, internalClient: field.trim() })}
              data-testid="dmz-apply"
            >
              {pending ? t("saving") : t(on ? "apply" : "dmz_enable")}
            </button>
          </div>
        </section>

        <section className="kit-card fw-card" data-testid="dmz-explainer">
          <h2 className="fw-card-title">{t("dmz_explainer_title")}</h2>
          <p className="fw-note">{t("dmz_explainer_body")}</p>
          <div className="fw-callout kit-tone-danger">
            <strong>{t("dmz_risk_title")}</strong>
            <ul className="fw-risks">
              {["dmz_risk_1", "dmz_risk_2", "dmz_risk_3", "dmz_risk_4"].map((key) => (
                <li key={key}>{t(key)}</li>
              ))}
            </ul>
          </div>
          {on && (
            <button
              type="button"
              className="kit-button kit-button-danger"
              disabled={pending}
              onClick={() => write.mutate({ enabled: false, internalClient: "" })}
              data-testid="dmz-disable"
            >
              {t("dmz_disable")}
            </button>
          )}
        </section>
      </div>
    </>
  );
}

/** One button per online device; the device whose address is in the field is marked. */
function OnlineDevices({ adapter, field, onPick }: { adapter: DmzAdapter; field: string; onPick: (ip: string) => void }) {
  const { t } = useLanguage();
  const devices = useQuery(devicesQuery(adapter)).data ?? [];
  useVendorTable();
  const aliasOf = useAliasLookup();
  const online = devices.filter((device: ConnectedDevice) => device.isOnline && device.ip.trim() !== "");
  return (
    <div className="fw-pick">
      <span className="kit-field-label">{t("dmz_pick_from_devices")}</span>
      {online.length === 0 ? (
        <span className="fw-muted" data-testid="dmz-no-online">
          {t("dmz_no_online")}
        </span>
      ) : (
        <div className="fw-pick-list">
          {online.map((device) => {
            const chosen = device.ip.trim() === field.trim();
            return (
              <button
                key={`${device.mac}-${device.ip}`}
                type="button"
                className="kit-chip fw-pick-device"
                aria-pressed={chosen}
                onClick={() => onPick(device.ip.trim())}
                data-testid={`dmz-device-${device.ip.trim()}`}
              >
                <bdi className="fw-strong">{deviceName(device, aliasOf(device.mac), vendorOf(device.mac))}</bdi>{" "}
                <bdi className="ltr-value">{device.ip}</bdi>
              </button>
            );
          })}
        </div>
      )}
    </div>
  );
}
