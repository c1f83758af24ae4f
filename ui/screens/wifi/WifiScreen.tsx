import { useQuery } from "@tanstack/react-query";
import { useState } from "react";

import { Value, useLanguage } from "../../platform/i18n";
import { LoadPanel, ScreenHeader, UpdatedAgo, useWidthClass } from "../../platform/kit";
import type { WifiNetwork } from "../../platform/router";
import { WIFI_VIEWS, readWifiView, saveWifiView, type WifiView } from "../../platform/storage";
import type { SectionScreenProps } from "../../platform/sections";
import { BandTiles } from "./BandTiles";
import { NetworkCard, type NetworkViewProps } from "./NetworkCard";
import { NetworkTable } from "./NetworkTable";
import { ChipGroup } from "./parts/ChipGroup";
import { useWifiSwitches, type WifiSwitches } from "./useWifiSwitches";
import {
  WIFI_FILTERS,
  WifiDialogs,
  enableTarget,
  filterCounts,
  isMarkedPrimary,
  matchesFilter,
  networkKey,
  wifiNetworksQuery,
  type WifiDialogKind,
  type WifiDialogRequest,
  type WifiFilter,
  type WifiSystem,
} from "../../platform/wifi";

const FILTER_LABEL: Record<WifiFilter, string> = {
  all: "filter_all",
  ghz24: "band_24",
  ghz5: "band_5",
  enabled: "wifi_enabled",
};

export function WifiScreen({ adapter, system }: Pick<SectionScreenProps, "adapter"> & { system?: WifiSystem }) {
  const { t } = useLanguage();
  const read = useQuery(wifiNetworksQuery(adapter));
  const switches = useWifiSwitches(adapter);
  const [filter, setFilter] = useState<WifiFilter>("all");
  const [view, setView] = useState<WifiView>(readWifiView);
  const [dialog, setDialog] = useState<WifiDialogRequest | null>(null);
  const narrow = useWidthClass() === "narrow";

  const chooseView = (next: WifiView) => {
    setView(next);
    saveWifiView(next);
  };

  return (
    <div className="wifi-screen" data-testid="wifi-screen">
      <ScreenHeader title={t("section_wifi")} subtitle={t("wifi_subtitle_v2")}>
        <UpdatedAgo updatedAt={read.dataUpdatedAt} />
      </ScreenHeader>
      <LoadPanel read={read}>
        {(networks) => (
          <NetworkList
            networks={networks}
            filter={filter}
            onFilter={setFilter}
            view={narrow ? "grid" : view}
            // Narrow windows always use the grid, so they offer no choice.
            onView={narrow ? null : chooseView}
            switches={switches}
            onOpen={(kind, network) => setDialog({ kind, network })}
          />
        )}
      </LoadPanel>
      <WifiDialogs adapter={adapter} request={dialog} onClose={() => setDialog(null)} {...(system ? { system } : {})} />
    </div>
  );
}

interface NetworkListProps {
  networks: readonly WifiNetwork[];
  filter: WifiFilter;
  onFilter: (filter: WifiFilter) => void;
  view: WifiView;
  onView: ((view: WifiView) => void) | null;
  switches: WifiSwitches;
  onOpen: (kind: WifiDialogKind, network: WifiNetwork) => void;
}

function NetworkList({ networks, filter, onFilter, view, onView, switches, onOpen }: NetworkListProps) {
  const { t } = useLanguage();
  const counts = filterCounts(networks);
  const shown = networks
    .map((network, index) => ({ network, key: networkKey(network, index) }))
    .filter(({ network }) => matchesFilter(network, filter));
  const rows: NetworkViewProps[] = shown.map(({ network, key }, position) => ({
    network,
    position,
    busyKey: key,
    enableTarget: enableTarget(network, view, position),
    switches,
    onOpen,
  }));

  return (
    <>
      <BandTiles networks={networks} switches={switches} />
      <div className="wifi-toolbar">
        <ChipGroup options={WIFI_FILTERS} chosen={filter} onPick={onFilter} testIdOf={(id) => `wifi-filter-${id}`}>
          {(id) => (
            <>
              <Value>{t(FILTER_LABEL[id])}</Value> <Value className="wifi-chip-count">{counts[id]}</Value>
            </>
          )}
        </ChipGroup>
        {onView && (
          <ChipGroup options={WIFI_VIEWS} chosen={view} onPick={onView} testIdOf={(id) => `wifi-view-${id}`}>
            {(id) => t(id === "grid" ? "view_grid" : "view_table")}
          </ChipGroup>
        )}
      </div>
      {rows.length === 0 ? (
        <p className="wifi-empty" data-testid="wifi-empty">
          {t("wifi_no_networks")}
        </p>
      ) : view === "table" ? (
        <NetworkTable rows={rows} />
      ) : (
        <div className="wifi-grid" data-testid="wifi-grid">
          {rows.map((row) => (
            <NetworkCard key={row.busyKey} {...row} primary={isMarkedPrimary(row.position, row.network)} />
          ))}
        </div>
      )}
    </>
  );
}
