import { useState } from "react";

import { Value, useLanguage } from "../../platform/i18n";
import type { WifiNetwork } from "../../platform/router";
import {
  CopyPasswordButton,
  DialogButtons,
  RevealButton,
  SEPARATOR,
  SecretText,
  UNKNOWN_AP,
  apNumber,
  bandLabel,
  type WifiDialogKind,
} from "../../platform/wifi";
import { EnableSwitch, HideSwitch, type NetworkSwitchProps } from "./parts/NetworkSwitches";

export interface NetworkViewProps extends Omit<NetworkSwitchProps, "quietLabel"> {
  /** Place in the filtered list. */
  position: number;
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
        <Value className="wifi-band-label">{bandLabel(network.band)}</Value>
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
        {ap !== UNKNOWN_AP && `${t("ap")} ${ap}`}
        {network.security && (
          <>
            {ap !== UNKNOWN_AP && SEPARATOR}
            <span className="ltr-value">{network.security}</span>
          </>
        )}
      </p>
      <div className="wifi-card-switches">
        <EnableSwitch network={network} busyKey={busyKey} enableTarget={enableTarget} switches={switches} />
        <HideSwitch network={network} switches={switches} />
      </div>
      {network.enabled ? (
        <>
          <div className="wifi-secret-row">
            <SecretText secret={network.password} revealed={revealed} testId="wifi-password" />
            <RevealButton revealed={revealed} onToggle={() => setRevealed((r) => !r)} testId="wifi-reveal" />
          </div>
          <div className="wifi-card-actions">
            <CopyPasswordButton network={network} testId="wifi-copy" />
            <DialogButtons network={network} kinds={["qr", "rename", "password"]} onOpen={onOpen} />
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
