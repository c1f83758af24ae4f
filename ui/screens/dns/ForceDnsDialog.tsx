// Per-device DNS-bypass blocking: pick the devices online now, see the built-in endpoints, keep a
// list of your own domains, and add one all-week block rule per device.

import { useId, useState, type KeyboardEvent } from "react";

import { useLanguage } from "../../platform/i18n";
import { useAliasLookup, useVendorTable, vendorOf } from "../../platform/devices";
import { FormDialog, useNotices } from "../../platform/kit";
import type { ConnectedDevice } from "../../platform/router";
import type { RouterOperations } from "../../platform/sections";
import { addBlockedUrl, clearBlockedUrls, listBlockedUrls, removeBlockedUrl } from "../../platform/storage";
import { useForceDns } from "./api";
import { CUSTOM_DOMAIN_CAP, DEFAULT_DOH_BLOCKS, blockRuleName, domainToAdd, pickerName, toggleSelection } from "./forceDnsRules";
import "./forceDns.css";

export interface ForceDnsDialogProps {
  adapter: Pick<RouterOperations, "addDohBlockRule">;
  /** The router's devices; undefined while they are still being read. Only online ones are offered. */
  devices: readonly ConnectedDevice[] | undefined;
  onClose: () => void;
}

export function ForceDnsDialog({ adapter, devices, onClose }: ForceDnsDialogProps) {
  const { t, tIsolated } = useLanguage();
  const aliasOf = useAliasLookup();
  useVendorTable();
  const [custom, setCustom] = useState<string[]>(() => listBlockedUrls());
  // Untouched, every device online is picked, including ones whose read arrives after opening.
  const [picked, setPicked] = useState<string[] | null>(null);
  const force = useForceDns(adapter, onClose);
  const devicesTitle = useId();

  const online = (devices ?? []).filter((device) => device.isOnline);
  const selected = (picked ?? online.map((device) => device.mac)).filter((mac) => online.some((device) => device.mac === mac));

  const submit = () => {
    if (selected.length === 0 || force.isPending) return;
    const targets = selected.map((mac) => {
      const device = online.find((each) => each.mac === mac) as ConnectedDevice;
      return { mac, name: blockRuleName(device, aliasOf(mac)) };
    });
    force.mutate({ targets, extraHosts: custom });
  };

  const failed = force.data?.failed;
  return (
    <FormDialog
      title={t("dns_force_dialog_title")}
      submitLabel={selected.length === 0 ? t("dns_force_pick_first") : tIsolated("dns_force_apply_btn", { count: selected.length })}
      onSubmit={submit}
      onClose={onClose}
      busy={force.isPending}
      submitDisabled={selected.length === 0}
      error={failed?.error}
      testId="force-dialog"
    >
      <div className="dns-force-form">
        <p className="dns-force-lead">{t("dns_force_dialog_lead")}</p>
        <details className="dns-force-defaults" data-testid="force-defaults">
          <summary>{tIsolated("dns_force_default_label", { n: DEFAULT_DOH_BLOCKS.length })}</summary>
          <p className="dns-caption">{t("dns_force_default_explain")}</p>
          <ul className="dns-force-default-list" data-testid="force-default-list">
            {DEFAULT_DOH_BLOCKS.map((entry) => (
              <li key={entry} className="ltr-value" dir="ltr">
                {entry}
              </li>
            ))}
          </ul>
        </details>
        <CustomDomains custom={custom} onCustom={setCustom} />
        <section className="dns-force-devices" aria-labelledby={devicesTitle}>
          <div className="dns-force-section-head">
            <h3 id={devicesTitle} className="dns-force-section-title" data-testid="force-devices-header">
              {tIsolated("dns_force_devices_header", { n: online.length })}
            </h3>
            {online.length > 0 && (
              <span className="dns-force-links">
                <button type="button" className="dns-link" onClick={() => setPicked(online.map((device) => device.mac))} data-testid="force-select-all">
                  {t("select_all")}
                </button>
                <span aria-hidden="true">·</span>
                <button type="button" className="dns-link" onClick={() => setPicked([])} data-testid="force-select-none">
                  {t("clear")}
                </button>
              </span>
            )}
          </div>
          {online.length === 0 ? (
            <p className="dns-caption" data-testid="force-no-devices">
              {t("dns_force_no_devices")}
            </p>
          ) : (
            <ul className="dns-force-device-list" data-testid="force-devices">
              {online.map((device) => (
                <li key={device.mac}>
                  <label className="dns-force-device" data-testid={`force-device-${device.mac.toLowerCase()}`}>
                    <input
                      type="checkbox"
                      checked={selected.includes(device.mac)}
                      onChange={() => setPicked(toggleSelection(selected, device.mac))}
                    />
                    {/* The name keeps its own direction but sits at the row's start in either language. */}
                    <span className="dns-force-device-name">
                      <bdi data-testid="force-device-name">{pickerName(device, aliasOf(device.mac), vendorOf(device.mac), t)}</bdi>
                    </span>
                    <bdi className="dns-caption ltr-value" dir="ltr" data-testid="force-device-address">
                      {device.ip.trim() !== "" ? device.ip : device.mac}
                    </bdi>
                  </label>
                </li>
              ))}
            </ul>
          )}
        </section>
        <p className="dns-caption dns-force-disclaimer">{t("dns_force_disclaimer")}</p>
      </div>
    </FormDialog>
  );
}

/** The user's own domains. Every change is stored at once, not on submit. */
function CustomDomains({ custom, onCustom }: { custom: string[]; onCustom: (list: string[]) => void }) {
  const { t, tIsolated } = useLanguage();
  const { show } = useNotices();
  const [input, setInput] = useState("");
  const title = useId();

  const add = () => {
    const outcome = domainToAdd(custom, input);
    if (outcome.kind === "empty") return;
    if (outcome.kind === "full") {
      show(t("dns_force_max_reached", { max: CUSTOM_DOMAIN_CAP }), "error");
      return;
    }
    if (outcome.kind === "added") {
      addBlockedUrl(outcome.domain);
      onCustom([...custom, outcome.domain]);
    }
    setInput("");
  };
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Enter" || event.nativeEvent.isComposing) return;
    // Enter here adds the domain; it must not reach the dialog, where it would submit.
    event.preventDefault();
    event.stopPropagation();
    add();
  };
  const remove = (domain: string) => {
    removeBlockedUrl(domain);
    onCustom(custom.filter((each) => each !== domain));
  };
  const clear = () => {
    clearBlockedUrls();
    onCustom([]);
  };

  return (
    <section className="dns-force-custom" aria-labelledby={title}>
      <div className="dns-force-section-head">
        <h3 id={title} className="dns-force-section-title" data-testid="force-custom-label">
          {tIsolated("dns_force_custom_label", { n: custom.length, max: CUSTOM_DOMAIN_CAP })}
        </h3>
        {custom.length > 0 && (
          <button type="button" className="dns-link" onClick={clear} data-testid="force-custom-clear">
            {t("clear_all")}
          </button>
        )}
      </div>
      {custom.length === 0 ? (
        <p className="dns-caption" data-testid="force-custom-empty">
          {t("dns_force_no_custom")}
        </p>
      ) : (
        <ul className="kit-chips dns-force-chips" data-testid="force-custom-list">
          {custom.map((domain) => (
            <li key={domain} className="dns-force-chip" data-testid={`force-custom-${domain}`}>
              <bdi dir="ltr">{domain}</bdi>
              <button
                type="button"
                className="kit-icon-button dns-force-chip-remove"
                title={t("remove")}
                aria-label={`${t("remove")} ${domain}`}
                onClick={() => remove(domain)}
                data-testid="force-custom-remove"
              >
                ✕
              </button>
            </li>
          ))}
        </ul>
      )}
      <div className="dns-force-add">
        <input
          className="kit-input dns-force-input ltr-value"
          dir="ltr"
          value={input}
          placeholder={t("dns_force_custom_placeholder")}
          aria-label={t("dns_force_custom_placeholder")}
          onChange={(event) => setInput(event.target.value)}
          onKeyDown={onKeyDown}
          data-testid="force-custom-input"
        />
        <button type="button" className="kit-button" disabled={input.trim() === ""} onClick={add} data-testid="force-custom-add">
          {t("add")}
        </button>
      </div>
    </section>
  );
}
