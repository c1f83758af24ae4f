import { useLanguage } from "../../platform/i18n";
import type { ConnectedDevice } from "../../platform/router";
import type { SectionId } from "../../platform/sections";
import { DeviceIcon, deviceName, useAliasLookup, useVendorTable, vendorOf } from "../../platform/devices";
import { DEVICES_SHOWN, connectionTag, onlineDevices, overviewDeviceIcon } from "./overviewRules";
import { Card, ForwardLink, Skeleton } from "./parts";

interface DevicesCardProps {
  devices: readonly ConnectedDevice[];
  loading: boolean;
  selectSection: (id: SectionId) => void;
}

export function DevicesCard({ devices, loading, selectSection }: DevicesCardProps) {
  const { t, tIsolated } = useLanguage();
  // Both redraw the rows: a new alias anywhere in the console, and the vendor names arriving.
  const aliasOf = useAliasLookup();
  useVendorTable();
  const online = onlineDevices(devices);

  return (
    <Card testId="overview-devices" className="overview-devices">
      <header className="overview-card-head">
        <div>
          <h2 className="overview-card-title">{t("devices_online")}</h2>
          <p className="overview-card-sub" data-testid="overview-devices-count">
            {tIsolated("currently_active", { n: online.length })}
          </p>
        </div>
        <ForwardLink testId="overview-view-all" onClick={() => selectSection("devices")}>
          {t("view_all")}
        </ForwardLink>
      </header>
      {loading ? (
        <ul className="overview-device-list" aria-busy="true">
          {[0, 1, 2].map((row) => (
            <li key={row} className="overview-device-row">
              <Skeleton height={32} />
            </li>
          ))}
        </ul>
      ) : online.length === 0 ? (
        <p className="overview-empty" data-testid="overview-no-online">
          {t("no_online")}
        </p>
      ) : (
        <ul className="overview-device-list">
          {online.slice(0, DEVICES_SHOWN).map((device, index) => (
            <li key={`${device.mac}-${index}`} className="overview-device-row" data-testid={`overview-device-${index}`}>
              <span className="overview-device-icon">
                <DeviceIcon kind={overviewDeviceIcon(device)} />
              </span>
              <span className="overview-device-text">
                <span className="overview-device-name" data-testid="overview-device-name">
                  <bdi>{deviceName(device, aliasOf(device.mac), vendorOf(device.mac))}</bdi>
                </span>
                <span className="overview-device-meta ltr-value">
                  {device.ip} · {device.mac}
                </span>
              </span>
              <span className="overview-tag" data-testid="overview-device-tag">
                {connectionTag(device)}
              </span>
            </li>
          ))}
        </ul>
      )}
    </Card>
  );
}
