import { useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { Switch } from "../../platform/kit";
import type { WifiNetwork } from "../../platform/router";
import type { WifiDialogKind } from "./dialogs/WifiDialogs";
import { RevealButton, SecretText } from "./parts/SecretText";
import { useCopy } from "./useCopy";
import type { WifiSwitches } from "./useWifiSwitches";
import { SEPARATOR, apNumber, bandLabel } from "./wifiRules";

export interface NetworkViewProps {
  network: WifiNetwork;
  /** Place in the filtered list. */
  position: number;
  /** Key of the network's busy mark. */
  busyKey: string;
  /** What the enable switch sends. */
  enableTarget: string;
  switches: WifiSwitches;
  onOpen: (kind: WifiDialogKind, network: WifiNetwork) => void;
}

export function NetworkCard({
  network,
  position,
  busyKey,
  enableTarget,
  switches,
  onOpen,
  primary,
}: NetworkViewProps & { primary: boolean }) {
  const { t } = useLanguage();
  const copy = useCopy();
  const [revealed, setRevealed] = useState(false);
  const ap = apNumber(network.apInstId);

  return (
    <article
      className="kit-card wifi-card"
      data-testid={`wifi-card-${position}`}
      data-band={network.band}
      data-ap={ap}
      data-enabled={network.enabled}
    >
      <header className="wifi-card-head">
        <span className="wifi-band-label">{bandLabel(network.band)}</span>
        {primary && (
          <span className="wifi-chip-primary" data-testid="wifi-primary-mark">
            {t("primary")}
          </span>
        )}
      </header>
      <h3 className="wifi-ssid" data-testid="wifi-ssid">
        {network.ssid ? <bdi>{network.ssid}</bdi> : t("no_name")}
      </h3>
      <p className="wifi-card-meta">
        {t("ap")} {ap}
        {network.security && (
          <>
            {SEPARATOR}
            <span className="ltr-value">{network.security}</span>
          </>
        )}
      </p>
      <div className="wifi-card-switches">
        <span data-testid="wifi-enable-switch">
          <Switch
            checked={network.enabled}
            busy={switches.enableBusy(busyKey)}
            onChange={(next) => switches.setEnabled(busyKey, enableTarget, next)}
            label={t("enable_ssid")}
          />
        </span>
        <span data-testid="wifi-hide-switch">
          <Switch
            checked={network.hidden === true}
            disabled={!network.enabled}
            busy={switches.hideBusy(network.band)}
            onChange={(next) => switches.setHidden(network.band, next)}
            label={t("hide_ssid")}
          />
        </span>
      </div>
      {network.enabled ? (
        <>
          <div className="wifi-secret-row">
            <SecretText secret={network.password} revealed={revealed} testId="wifi-password" />
            <RevealButton revealed={revealed} onToggle={() => setRevealed((r) => !r)} testId="wifi-reveal" />
          </div>
          <div className="wifi-card-actions">
            <button
              type="button"
              className="kit-button"
              data-testid="wifi-copy"
              onClick={() => void copy(network.password, t("password_copied"))}
            >
              {t("copy")}
            </button>
            <button type="button" className="kit-button" data-testid="wifi-qr-button" onClick={() => onOpen("qr", network)}>
              {t("qr")}
            </button>
            <button type="button" className="kit-button" data-testid="wifi-rename-button" onClick={() => onOpen("rename", network)}>
              {t("rename")}
            </button>
            <button type="button" className="kit-button" data-testid="wifi-pwd-button" onClick={() => onOpen("password", network)}>
              {t("pwd")}
            </button>
          </div>
        </>
      ) : (
        <p className="wifi-disabled-banner" data-testid="wifi-disabled-banner">
          {t("ssid_disabled_banner")}
        </p>
      )}
    </article>
  );
}
