import { useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { LoadPanel, ScreenRefreshButton, UpdatedAgo, useWidthClass } from "../../platform/kit";
import type { WifiNetwork } from "../../platform/router";
import { readWifiView, saveWifiView, type WifiView } from "../../platform/storage";
import type { SectionScreenProps } from "../../shell/types";
import { BandTiles } from "./BandTiles";
import { WifiDialogs, type WifiDialogKind, type WifiDialogRequest } from "./dialogs/WifiDialogs";
import type { WifiSystem } from "./dialogs/wifiSystem";
import { NetworkCard, type NetworkViewProps } from "./NetworkCard";
import { NetworkTable } from "./NetworkTable";
import { useWifiSwitches, type WifiSwitches } from "./useWifiSwitches";
import { useWifiNetworks } from "./wifiReads";
import {
  WIFI_FILTERS,
  enableTarget,
  filterCounts,
  isMarkedPrimary,
  matchesFilter,
  networkKey,
  type WifiFilter,
} from "./wifiRules";
import "./wifi.css";

const FILTER_LABEL: Record<WifiFilter, string> = {
  all: "filter_all",
  ghz24: "band_24",
  ghz5: "band_5",
  enabled: "wifi_enabled",
};

export function WifiScreen({ adapter, system }: Pick<SectionScreenProps, "adapter"> & { system?: WifiSystem }) {
  const { t } = useLanguage();
  const read = useWifiNetworks(adapter);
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
      <header className="wifi-header">
        <div>
          <h1 className="wifi-title">{t("section_wifi")}</h1>
          <p className="wifi-subtitle">{t("wifi_subtitle_v2")}</p>
          <UpdatedAgo updatedAt={read.dataUpdatedAt} />
        </div>
        <ScreenRefreshButton reading={read.isFetching} onRefresh={() => void read.refetch()} />
      </header>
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
        <div className="wifi-chips" role="group">
          {WIFI_FILTERS.map((id) => (
            <button
              key={id}
              type="button"
              className="kit-chip wifi-chip"
              aria-pressed={filter === id}
              data-testid={`wifi-filter-${id}`}
              onClick={() => onFilter(id)}
            >
              {t(FILTER_LABEL[id])} <span className="wifi-chip-count">{counts[id]}</span>
            </button>
          ))}
        </div>
        {onView && (
          <div className="wifi-views" role="group">
            {(["grid", "table"] as const).map((id) => (
              <button
                key={id}
                type="button"
                className="kit-chip wifi-chip"
                aria-pressed={view === id}
                data-testid={`wifi-view-${id}`}
                onClick={() => onView(id)}
              >
                {t(id === "grid" ? "view_grid" : "view_table")}
              </button>
            ))}
          </div>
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
