import { useState } from "react";

import { Value, useLanguage } from "../../platform/i18n";
import type { WifiNetwork } from "../../platform/router";
import { CopyPasswordButton, DialogButtons, SEPARATOR, SecretText, bandLabel, type WifiDialogKind } from "../../platform/wifi";
import { Card, Skeleton } from "./parts";

interface WifiCardProps {
  primary: WifiNetwork | undefined;
  loading: boolean;
  onOpen: (kind: WifiDialogKind, network: WifiNetwork) => void;
}

const DIALOG_TEST_IDS = { qr: "overview-wifi-qr", rename: "overview-wifi-rename", password: "overview-wifi-pwd" } as const;

/** The primary network with its password and the shortcuts into the Wi-Fi dialogs. */
export function WifiCard({ primary, loading, onOpen }: WifiCardProps) {
  const { t } = useLanguage();
  const [revealed, setRevealed] = useState(false);

  if (loading) {
    return (
      <Card testId="overview-wifi" className="overview-wifi">
        <Skeleton width={140} />
        <Skeleton width="60%" height={24} />
        <Skeleton width="40%" />
      </Card>
    );
  }
  if (!primary) {
    return (
      <Card testId="overview-wifi" className="overview-wifi">
        <p className="overview-empty" data-testid="overview-no-primary">
          {t("no_primary_network")}
        </p>
      </Card>
    );
  }
  return (
    <Card testId="overview-wifi" className="overview-wifi">
      <p className="overview-card-kicker" data-testid="overview-wifi-band" data-band={primary.band}>
        <Value>{bandLabel(primary.band)}</Value>
        {SEPARATOR}
        {t("primary")}
      </p>
      <h2 className="overview-ssid" data-testid="overview-wifi-ssid">
        {primary.ssid ? <bdi>{primary.ssid}</bdi> : t("no_name")}
      </h2>
      <button
        type="button"
        className="overview-secret"
        aria-pressed={revealed}
        aria-label={t(revealed ? "hide_password" : "show_password")}
        data-testid="overview-wifi-password-toggle"
        onClick={() => setRevealed((r) => !r)}
      >
        <SecretText secret={primary.password} revealed={revealed} testId="overview-wifi-password" />
      </button>
      <div className="overview-card-actions">
        <CopyPasswordButton network={primary} testId="overview-wifi-copy" />
        <DialogButtons network={primary} kinds={["qr", "rename", "password"]} onOpen={onOpen} testIds={DIALOG_TEST_IDS} />
      </div>
    </Card>
  );
}
