// The device list: chips, search, and the rows (a table on wide windows, compact rows on narrow).

import { useMemo, type MouseEvent } from "react";

import { Value, useLanguage } from "../../platform/i18n";
import { useNow, useWidthClass } from "../../platform/kit";
import type { ConnectedDevice } from "../../platform/router";
import { DeviceIcon, describeDevice, type DeviceDescription } from "../../platform/devices";
import { chipCounts, chipKeeps, DEVICE_CHIPS, isListed, lastSeenAge, searchKeeps, type DeviceChip } from "./deviceList";

const CHIP_TEXT: Readonly<Record<DeviceChip, string>> = {
  all: "filter_all",
  online: "filter_online",
  wired: "filter_wired",
  wifi: "filter_wifi",
};

/** Browser tests find a row by its MAC as the router wrote it, lower-cased. */
export function rowTestId(mac: string): string {
  return `device-row-${mac.trim().toLowerCase()}`;
}

interface DeviceListProps {
  devices: readonly ConnectedDevice[];
  /** Changes whenever the vendor table arrives or an alias changes, so names are worked out again. */
  aliasOf: (mac: string) => string | null;
  vendorsLoaded: boolean;
  search: string;
  onSearch: (text: string) => void;
  chip: DeviceChip;
  onChip: (chip: DeviceChip) => void;
  onRename: (description: DeviceDescription) => void;
  openMenuKey: string | null;
  onActions: (key: string, description: DeviceDescription, button: HTMLElement) => void;
}

interface Row {
  key: string;
  description: DeviceDescription;
}

export function DeviceList(props: DeviceListProps) {
  const { devices, aliasOf, vendorsLoaded, search, chip } = props;
  const { t } = useLanguage();
  const narrow = useWidthClass() === "narrow";
  const now = useNow(30_000);

  const rows = useMemo<Row[]>(() => {
    const seen = new Map<string, number>();
    return devices.filter(isListed).map((device) => {
      // The same MAC can be reported twice (two interfaces); rows still need distinct keys.
      const mac = device.mac.trim().toLowerCase();
      const occurrence = seen.get(mac) ?? 0;
      seen.set(mac, occurrence + 1);
      return { key: `${mac}#${occurrence}`, description: describeDevice(device, aliasOf(device.mac)) };
    });
    // The vendor table's arrival changes what describeDevice answers.
  }, [devices, aliasOf, vendorsLoaded]);

  const counts = useMemo(() => chipCounts(rows.map((row) => row.description.device)), [rows]);
  const shown = rows.filter((row) => chipKeeps(chip, row.description.device) && searchKeeps(row.description, search));
  const filtering = search.trim() !== "" || chip !== "all";

  return (
    <div className="devices-list">
      <div className="devices-toolbar">
        <div className="kit-chips" role="group">
          {DEVICE_CHIPS.map((id) => (
            <button
              key={id}
              type="button"
              className="kit-chip devices-chip"
              aria-pressed={chip === id}
              onClick={() => props.onChip(id)}
              data-testid={`devices-chip-${id}`}
              data-count={counts[id]}
            >
              <Value>{t(CHIP_TEXT[id])}</Value> <Value className="devices-chip-count">{counts[id]}</Value>
            </button>
          ))}
        </div>
        <input
          type="search"
          className="kit-input devices-input devices-search"
          placeholder={t("filter_devices_v2")}
          aria-label={t("filter_devices_v2")}
          value={search}
          onChange={(event) => props.onSearch(event.target.value)}
          data-testid="devices-search"
        />
      </div>

      {shown.length === 0 ? (
        <p className="devices-empty" data-testid="devices-empty">
          {t(filtering ? "no_match_filter" : "no_devices")}
        </p>
      ) : narrow ? (
        <ul className="devices-narrow" data-testid="devices-rows">
          {shown.map((row) => (
            <NarrowRow key={row.key} row={row} now={now} {...props} />
          ))}
        </ul>
      ) : (
        <table className="devices-table" data-testid="devices-rows">
          <thead>
            <tr>
              <th scope="col" className="devices-col-icon">
                <span className="kit-visually-hidden">{t("col_device")}</span>
              </th>
              <th scope="col">{t("col_device")}</th>
              <th scope="col">{t("col_alias")}</th>
              <th scope="col">{t("col_ip")}</th>
              <th scope="col">{t("col_mac")}</th>
              <th scope="col">{t("col_connection")}</th>
              <th scope="col">{t("col_last_seen")}</th>
              <th scope="col">
                <span className="kit-visually-hidden">{t("device_actions")}</span>
              </th>
            </tr>
          </thead>
          <tbody>
            {shown.map((row) => (
              <WideRow key={row.key} row={row} now={now} {...props} />
            ))}
          </tbody>
        </table>
      )}
    </div>
  );
}

type RowProps = DeviceListProps & { row: Row; now: number };

function KindIcon({ description }: { description: DeviceDescription }) {
  return (
    <span className="devices-kind" data-online={description.device.isOnline}>
      <DeviceIcon kind={description.kind} />
      <span className="devices-online-dot" aria-hidden="true" />
    </span>
  );
}

function connectionText(device: ConnectedDevice, t: (key: string) => string): string {
  if (!device.isOnline) return t("offline");
  if (device.connectionType === "ethernet") return t("ethernet");
  if (device.connectionType === "wifi") return t("wifi_short");
  return "—";
}

function LastSeen({ device, now }: { device: ConnectedDevice; now: number }) {
  const { t } = useLanguage();
  if (device.isOnline) {
    return (
      <span className="devices-seen-now">
        <span className="devices-pulse" aria-hidden="true" />
        {t("seen_now")}
      </span>
    );
  }
  if (device.lastSeen === undefined) return <>—</>;
  return <bdi className="ltr-value">{lastSeenAge(device.lastSeen, now)}</bdi>;
}

function ActionsButton({ row, openMenuKey, onActions }: RowProps) {
  const { t } = useLanguage();
  const open = openMenuKey === row.key;
  return (
    <button
      type="button"
      className="kit-icon-button devices-actions"
      aria-label={t("device_actions")}
      title={t("device_actions")}
      aria-haspopup="menu"
      aria-expanded={open}
      onClick={(event: MouseEvent<HTMLButtonElement>) => onActions(row.key, row.description, event.currentTarget)}
      data-testid="device-actions"
    >
      ⋯
    </button>
  );
}

function WideRow(props: RowProps) {
  const { row, now, onRename } = props;
  const { t } = useLanguage();
  const { description } = row;
  const { device, alias } = description;
  return (
    <tr className="devices-row" data-testid={rowTestId(device.mac)} data-mac={device.mac} data-online={device.isOnline}>
      <td className="devices-col-icon">
        <KindIcon description={description} />
      </td>
      <td data-testid="device-name">
        <bdi>{description.displayName}</bdi>
      </td>
      <td>
        {alias !== null ? (
          <span className="devices-alias" data-testid="device-alias">
            <DeviceIcon kind="bookmark" size={14} />
            <bdi>{alias}</bdi>
          </span>
        ) : (
          <button type="button" className="devices-add-alias" onClick={() => onRename(description)} data-testid="device-add-alias">
            {t("add_alias")}
          </button>
        )}
      </td>
      <td>
        <bdi className="ltr-value" data-testid="device-ip">
          {device.ip}
        </bdi>
      </td>
      <td>
        <bdi className="ltr-value" data-testid="device-mac">
          {device.mac}
        </bdi>
      </td>
      <td>
        <span className="devices-tag" data-testid="device-connection">
          {connectionText(device, t)}
        </span>
      </td>
      <td data-testid="device-last-seen">
        <LastSeen device={device} now={now} />
      </td>
      <td className="devices-col-actions">
        <ActionsButton {...props} />
      </td>
    </tr>
  );
}

function NarrowRow(props: RowProps) {
  const { row, now } = props;
  const { t } = useLanguage();
  const { description } = row;
  const { device, alias, displayName, vendor } = description;
  // With an alias the alias leads and the router's name follows; without one, the vendor follows.
  const secondLine = alias !== null ? displayName : vendor;
  return (
    <li className="devices-narrow-row" data-testid={rowTestId(device.mac)} data-mac={device.mac} data-online={device.isOnline}>
      <KindIcon description={description} />
      <div className="devices-narrow-main">
        <div className="devices-narrow-title">
          <bdi className="devices-narrow-name" data-testid="device-name">
            {alias ?? displayName}
          </bdi>
          <span className="devices-tag" data-testid="device-connection">
            {connectionText(device, t)}
          </span>
        </div>
        {secondLine !== null && (
          <div className="devices-narrow-sub">
            <bdi>{secondLine}</bdi>
          </div>
        )}
        <div className="devices-narrow-sub">
          <bdi className="ltr-value" data-testid="device-ip">
            {device.ip}
          </bdi>
        </div>
        <div className="devices-narrow-sub">
          <bdi className="ltr-value" data-testid="device-mac">
            {device.mac}
          </bdi>
          {" · "}
          <span data-testid="device-last-seen">
            <LastSeen device={device} now={now} />
          </span>
        </div>
      </div>
      <ActionsButton {...props} />
    </li>
  );
}
