import { useQuery } from "@tanstack/react-query";
import { useState } from "react";

import { useAuditLog } from "../../platform/audit";
import { useLanguage } from "../../platform/i18n";
import { updatedAgoText, useNow } from "../../platform/kit";
import { readLastUsername } from "../../platform/storage";
import type { SectionScreenProps } from "../../platform/sections";
import { WifiDialogs, primaryNetwork, type WifiDialogRequest, type WifiSystem } from "../../platform/wifi";
import { devicesQuery, overviewLineQuery, routerInfoQuery, wifiNetworksQuery } from "./api";
import { ActivityCard } from "./ActivityCard";
import { DevicesCard } from "./DevicesCard";
import { InternetCard } from "./InternetCard";
import { KeyFigures } from "./KeyFigures";
import { greeting, latestUpdate } from "./overviewRules";
import { WifiCard } from "./WifiCard";
import "./overview.css";

/** How often the ages on the screen are redrawn. */
export const OVERVIEW_TICK_MS = 30_000;

type OverviewProps = Pick<SectionScreenProps, "adapter" | "selectSection"> & { system?: WifiSystem };

export function OverviewScreen({ adapter, selectSection, system }: OverviewProps) {
  const { t } = useLanguage();
  const now = useNow(OVERVIEW_TICK_MS);
  const [dialog, setDialog] = useState<WifiDialogRequest | null>(null);
  const auditLog = useAuditLog();

  const info = useQuery(routerInfoQuery(adapter));
  const readDsl = info.data?.capabilities?.readDsl === true;
  const wifi = useQuery(wifiNetworksQuery(adapter));
  const devices = useQuery(devicesQuery(adapter));
  const dsl = useQuery(overviewLineQuery(adapter, readDsl));

  const networks = wifi.data ?? [];
  const deviceList = devices.data ?? [];
  const line = readDsl ? dsl.data : undefined;
  const primary = primaryNetwork(networks);
  const lineLoading = info.isPending || (readDsl && dsl.isPending && dsl.isFetching);
  const updated = latestUpdate(devices.dataUpdatedAt, wifi.dataUpdatedAt, readDsl ? dsl.dataUpdatedAt : 0);

  return (
    <div className="overview" data-testid="overview-screen">
      <header className="overview-header">
        <div>
          <h1 className="overview-greeting" data-testid="overview-greeting">
            {greeting(new Date(now).getHours(), readLastUsername())}
          </h1>
          {updated > 0 && (
            <p className="kit-updated-ago" data-testid="overview-updated">
              {updatedAgoText(updated, now)}
            </p>
          )}
        </div>
        <div className="overview-quick">
          <button type="button" className="kit-button" data-testid="overview-qa-devices" onClick={() => selectSection("devices")}>
            {t("qa_view_devices")}
          </button>
          <button type="button" className="kit-button" data-testid="overview-qa-parental" onClick={() => selectSection("parental")}>
            {t("qa_parental")}
          </button>
          <button
            type="button"
            className="kit-button overview-quick-warning kit-tone-warning"
            data-testid="overview-qa-reboot"
            data-tone="warning"
            onClick={() => selectSection("system")}
          >
            {t("qa_reboot")}
          </button>
        </div>
      </header>

      <div className="overview-top">
        <InternetCard dsl={line} loading={lineLoading} selectSection={selectSection} />
        <WifiCard primary={primary} loading={wifi.isPending && wifi.isFetching} onOpen={(kind, network) => setDialog({ kind, network })} />
      </div>

      <KeyFigures devices={deviceList} networks={networks} primary={primary} dsl={line} selectSection={selectSection} />

      <div className="overview-bottom">
        <DevicesCard devices={deviceList} loading={devices.isPending && devices.isFetching} selectSection={selectSection} />
        <ActivityCard log={auditLog} now={now} selectSection={selectSection} />
      </div>

      <WifiDialogs adapter={adapter} request={dialog} onClose={() => setDialog(null)} {...(system ? { system } : {})} />
    </div>
  );
}
