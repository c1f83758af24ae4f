import { useState } from "react";

import { Value, useLanguage } from "../../platform/i18n";
import { DISABLED_PASSWORD_MASK, DialogButtons, RevealButton, SecretText, UNKNOWN_AP, apNumber, bandLabel, useCopy } from "../../platform/wifi";
import { EnableSwitch, HideSwitch } from "./parts/NetworkSwitches";
import type { NetworkViewProps } from "./NetworkCard";

export function NetworkTable({ rows }: { rows: readonly NetworkViewProps[] }) {
  const { t } = useLanguage();
  return (
    <div className="wifi-table-wrap">
      <table className="wifi-table" data-testid="wifi-table">
        <thead>
          <tr>
            <th>{t("col_ssid")}</th>
            <th>{t("col_band")}</th>
            <th>{t("col_enabled")}</th>
            <th>{t("col_hidden")}</th>
            <th>{t("col_password")}</th>
            <th>{t("col_security")}</th>
            <th>{t("actions")}</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <NetworkRow key={row.busyKey} {...row} />
          ))}
        </tbody>
      </table>
    </div>
  );
}

function NetworkRow({ network, position, busyKey, enableTarget, switches, onOpen }: NetworkViewProps) {
  const { t } = useLanguage();
  const copy = useCopy();
  const [revealed, setRevealed] = useState(false);
  const ap = apNumber(network.apInstId);
  return (
    <tr data-testid={`wifi-row-${position}`} data-band={network.band} data-ap={ap} data-enabled={network.enabled}>
      <td>
        <span className="wifi-ssid" data-testid="wifi-ssid">
          {network.ssid ? <bdi>{network.ssid}</bdi> : t("no_name")}
        </span>
        {/* Routers that name their networks another way than "AP<n>" get no label rather than "AP ?". */}
        {ap !== UNKNOWN_AP && (
          <span className="wifi-row-ap">
            {t("ap")}
            {ap}
          </span>
        )}
      </td>
      <td>
        <Value>{bandLabel(network.band)}</Value>
      </td>
      <td>
        <EnableSwitch network={network} busyKey={busyKey} enableTarget={enableTarget} switches={switches} quietLabel />
      </td>
      <td>
        <HideSwitch network={network} switches={switches} quietLabel />
      </td>
      <td>
        {network.enabled ? (
          <span className="wifi-secret-row">
            <button
              type="button"
              className="wifi-secret-button"
              title={t("password_copied")}
              data-testid="wifi-copy"
              onClick={() => void copy(network.password, t("password_copied"))}
            >
              <SecretText secret={network.password} revealed={revealed} testId="wifi-password" />
            </button>
            <RevealButton revealed={revealed} onToggle={() => setRevealed((r) => !r)} testId="wifi-reveal" />
          </span>
        ) : (
          <span className="wifi-secret ltr-value" data-testid="wifi-password">
            {DISABLED_PASSWORD_MASK}
          </span>
        )}
      </td>
      <td>{network.security && <span className="ltr-value">{network.security}</span>}</td>
      <td>
        {network.enabled && (
          <span className="wifi-row-actions">
            <DialogButtons network={network} kinds={["rename", "qr", "password"]} onOpen={onOpen} />
          </span>
        )}
      </td>
    </tr>
  );
}
