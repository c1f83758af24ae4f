// The `lan` section: the router's address, its subnet and the DHCP pool, with the figures a user
// checks at a glance and one dialog that edits them all.

import { useQuery } from "@tanstack/react-query";
import { useState, type ReactNode } from "react";

import { devicesQuery } from "../../platform/devices";
import { Value, useLanguage } from "../../platform/i18n";
import { LoadPanel, ScreenHeader, Switch, UpdatedAgo, useWidthClass } from "../../platform/kit";
import type { ConnectedDevice, LanIpv4Config } from "../../platform/router";
import type { SectionScreenProps } from "../../platform/sections";
import { lanQuery } from "./api";
import { LanDialog } from "./LanDialog";
import { barWidth, broadcastOf, groupDigits, leaseParts, networkOf, poolFigures, prefixLength, type PoolFigures } from "./lanRules";
import "./lan.css";

const NO_DEVICES: readonly ConnectedDevice[] = [];

export function LanScreen({ adapter }: Pick<SectionScreenProps, "adapter">) {
  const { t } = useLanguage();
  const read = useQuery(lanQuery(adapter));
  // The pool's usage only: a devices list that cannot be read leaves the figures at zero.
  const devices = useQuery(devicesQuery(adapter));
  const [editing, setEditing] = useState(false);

  return (
    <section className="lan-screen" data-testid="lan-screen">
      <ScreenHeader title={t("section_lan")} subtitle={t("lan_subtitle_v2")}>
        <UpdatedAgo updatedAt={read.dataUpdatedAt} />
      </ScreenHeader>
      <LoadPanel read={read}>
        {(config) => (
          <LanPanels
            config={config}
            pool={poolFigures(config, (devices.data ?? NO_DEVICES).map((device) => device.ip))}
            onEdit={() => setEditing(true)}
          />
        )}
      </LoadPanel>
      {editing && read.data && <LanDialog adapter={adapter} config={read.data} onClose={() => setEditing(false)} />}
    </section>
  );
}

interface PanelsProps {
  config: LanIpv4Config;
  pool: PoolFigures;
  onEdit: () => void;
}

function LanPanels(props: PanelsProps) {
  return useWidthClass() === "narrow" ? <NarrowPanels {...props} /> : <WidePanels {...props} />;
}

/** "1 day", "2 days", "5 h" or "—": the number and its unit, one unit of text. */
function useLeaseShort(seconds: number): string {
  const { t } = useLanguage();
  const lease = leaseParts(seconds);
  return lease.unitKey === null ? lease.amount : `${lease.amount} ${t(lease.unitKey)}`;
}

function useLeaseLong(seconds: number): string {
  const { t } = useLanguage();
  const lease = leaseParts(seconds);
  return lease.seconds === "" ? "" : `${lease.seconds} ${t("seconds_unit")}`;
}

function prefixText(mask: string): string {
  const prefix = prefixLength(mask);
  return `/${prefix === null ? "?" : prefix}`;
}

function WidePanels({ config, pool, onEdit }: PanelsProps) {
  const { t, tIsolated } = useLanguage();
  const leaseShort = useLeaseShort(config.leaseSeconds);
  const leaseLong = useLeaseLong(config.leaseSeconds);
  return (
    <>
      <div className="lan-figures" data-testid="lan-figures">
        <Figure testId="lan-kpi-gateway" label={t("lan_kpi_gateway")} value={config.gatewayIp}>
          {t("lan_kpi_gateway_sub")} · <bdi dir="ltr" className="ltr-value">{prefixText(config.subnetMask)}</bdi>
        </Figure>
        <Figure testId="lan-kpi-network" label={t("lan_kpi_network")} value={networkOf(config.gatewayIp)}>
          {t("lan_kpi_broadcast_short")} <bdi dir="ltr" className="ltr-value">{broadcastOf(config.gatewayIp)}</bdi>
        </Figure>
        <Figure
          testId="lan-kpi-pool"
          label={t("lan_kpi_pool")}
          value={`${pool.startTail} – ${pool.endTail}`}
          tone={config.dhcpEnabled ? "success" : undefined}
        >
          {tIsolated("lan_kpi_pool_sub", { used: pool.inUse, total: pool.size })}
        </Figure>
        <Figure testId="lan-kpi-lease" label={t("lan_kpi_lease")} value={leaseShort} numeric={false}>
          <Value>{leaseLong}</Value>
        </Figure>
      </div>
      <div className="lan-cards">
        <RouterCard config={config} onEdit={onEdit} />
        <DhcpCard config={config} pool={pool} onEdit={onEdit} />
      </div>
    </>
  );
}

/**
 * One key figure. Addresses and ranges read left to right in both languages; a figure with a
 * translated unit ("12 h") takes the direction of its words.
 */
function Figure({
  label,
  value,
  tone,
  numeric = true,
  testId,
  children,
}: {
  label: string;
  value: string;
  tone?: "success" | undefined;
  numeric?: boolean;
  testId: string;
  children: ReactNode;
}) {
  return (
    <div className={`kit-card lan-figure${tone ? ` kit-tone-${tone}` : ""}`} data-testid={testId} data-tone={tone}>
      <span className="lan-figure-label">{label}</span>
      <bdi className="lan-figure-value" dir={numeric ? "ltr" : undefined} data-testid={`${testId}-value`}>
        {value}
      </bdi>
      <span className="lan-figure-sub" data-testid={`${testId}-sub`}>
        {children}
      </span>
    </div>
  );
}

function Row({ label, testId, children }: { label: string; testId: string; children: ReactNode }) {
  return (
    <div className="lan-row">
      <dt>{label}</dt>
      <dd data-testid={testId}>{children}</dd>
    </div>
  );
}

/** A row whose value is an address or a figure: drawn left to right in both languages. */
function AddressRow({ label, testId, value }: { label: string; testId: string; value: string }) {
  return (
    <Row label={label} testId={testId}>
      <bdi dir="ltr" className="ltr-value">
        {value}
      </bdi>
    </Row>
  );
}

function EditButton({ onEdit, testId }: { onEdit: () => void; testId: string }) {
  const { t } = useLanguage();
  return (
    <button type="button" className="kit-button" onClick={onEdit} data-testid={testId}>
      {t("edit")}
    </button>
  );
}

function RouterWarning() {
  const { t } = useLanguage();
  return (
    <p className="lan-warning" role="note" data-testid="lan-router-warning">
      {t("lan_router_warn")}
    </p>
  );
}

function RouterCard({ config, onEdit }: { config: LanIpv4Config; onEdit: () => void }) {
  const { t } = useLanguage();
  const prefix = prefixLength(config.subnetMask);
  return (
    <section className="kit-card lan-card" data-testid="lan-router-card">
      <header className="lan-card-head">
        <h2 className="lan-card-title">{t("lan_card_router")}</h2>
        <EditButton onEdit={onEdit} testId="lan-edit-router" />
      </header>
      <dl className="lan-rows">
        <AddressRow label={t("lan_gateway")} testId="lan-gateway" value={config.gatewayIp} />
        <AddressRow label={t("lan_subnet")} testId="lan-subnet" value={config.subnetMask} />
        <Row label={t("lan_kpi_network")} testId="lan-network">
          <bdi dir="ltr" className="ltr-value">
            {networkOf(config.gatewayIp)}
            {prefix === null ? "" : ` / ${prefix}`}
          </bdi>
        </Row>
        <AddressRow label={t("lan_kpi_broadcast")} testId="lan-broadcast" value={broadcastOf(config.gatewayIp)} />
      </dl>
      <RouterWarning />
    </section>
  );
}

function DhcpState({ on }: { on: boolean }) {
  const { t } = useLanguage();
  return (
    <span className={`lan-state ${on ? "kit-tone-success" : ""}`} data-testid="lan-dhcp-state" data-on={on}>
      <span className="lan-state-dot" aria-hidden="true" />
      {t(on ? "active" : "off")}
    </span>
  );
}

function PoolBar({ pool }: { pool: PoolFigures }) {
  const { t } = useLanguage();
  if (pool.size <= 0) return null;
  const width = barWidth(pool.usage);
  return (
    <div className="lan-pool-usage" data-testid="lan-pool-usage" data-usage={pool.usage}>
      <div className="lan-pool-usage-head">
        <span>{t("lan_pool_usage")}</span>
        <bdi dir="ltr" className="ltr-value">{`${pool.usage}%`}</bdi>
      </div>
      <div
        className="lan-bar"
        role="progressbar"
        aria-label={t("lan_pool_usage")}
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={width}
      >
        <div className="lan-bar-fill" style={{ inlineSize: `${width}%` }} />
      </div>
      <div className="lan-pool-ends">
        <bdi dir="ltr" className="ltr-value">.{pool.startTail}</bdi>
        <bdi dir="ltr" className="ltr-value">.{pool.endTail}</bdi>
      </div>
    </div>
  );
}

function inUseText(pool: PoolFigures): string {
  return pool.size === 0 ? String(pool.inUse) : `${pool.inUse} / ${pool.size}`;
}

/** The wide card edits from its header and shows the lease; the narrow one leaves both to the tiles above it. */
function DhcpCard({ config, pool, onEdit, narrow = false }: PanelsProps & { narrow?: boolean }) {
  const { t } = useLanguage();
  const leaseShort = useLeaseShort(config.leaseSeconds);
  return (
    <section className="kit-card lan-card" data-testid="lan-dhcp-card">
      <header className="lan-card-head">
        <h2 className="lan-card-title">{t("lan_card_dhcp")}</h2>
        <DhcpState on={config.dhcpEnabled} />
        {!narrow && <EditButton onEdit={onEdit} testId="lan-edit-dhcp" />}
      </header>
      <dl className="lan-rows">
        <AddressRow label={t("lan_pool_start")} testId="lan-pool-start" value={config.dhcpStart} />
        <AddressRow label={t("lan_pool_end")} testId="lan-pool-end" value={config.dhcpEnd} />
        {!narrow && (
          <Row label={t("lan_lease")} testId="lan-lease">
            <Value>{`${groupDigits(config.leaseSeconds)} ${t("seconds_unit")}`}</Value> · <Value>{leaseShort}</Value>
          </Row>
        )}
        <AddressRow label={t("lan_in_use")} testId="lan-in-use" value={inUseText(pool)} />
      </dl>
      <PoolBar pool={pool} />
    </section>
  );
}

function NarrowPanels({ config, pool, onEdit }: PanelsProps) {
  const { t } = useLanguage();
  const leaseShort = useLeaseShort(config.leaseSeconds);
  const leaseLong = useLeaseLong(config.leaseSeconds);
  return (
    <div className="lan-narrow">
      <section className="kit-card lan-tile" data-testid="lan-dhcp-tile">
        <div className="lan-tile-text">
          <h2 className="lan-card-title">{t("lan_dhcp_server")}</h2>
          <span className={config.dhcpEnabled ? "kit-tone-success lan-tile-state" : "lan-tile-state"}>
            {t(config.dhcpEnabled ? "enabled" : "disabled")}
          </span>
        </div>
        <span data-testid="lan-dhcp-switch">
          {/* The switch asks for the dialog: turning DHCP off alone is too easy to do by accident. */}
          <Switch
            checked={config.dhcpEnabled}
            onChange={onEdit}
            label={<span className="kit-visually-hidden">{t("lan_dhcp_server")}</span>}
          />
        </span>
      </section>
      <NarrowTile testId="lan-tile-gateway" label={t("lan_kpi_gateway")} value={config.gatewayIp} onEdit={onEdit}>
        {t("lan_kpi_gateway_sub")} · <bdi dir="ltr" className="ltr-value">{prefixText(config.subnetMask)}</bdi>
      </NarrowTile>
      <NarrowTile testId="lan-tile-network" label={t("lan_kpi_network")} value={networkOf(config.gatewayIp)} onEdit={onEdit}>
        {t("lan_kpi_broadcast_short")} <bdi dir="ltr" className="ltr-value">{broadcastOf(config.gatewayIp)}</bdi>
      </NarrowTile>
      <NarrowTile testId="lan-tile-lease" label={t("lan_kpi_lease")} value={leaseShort} numeric={false} onEdit={onEdit}>
        <Value>{leaseLong}</Value>
      </NarrowTile>
      <DhcpCard config={config} pool={pool} onEdit={onEdit} narrow />
      <RouterWarning />
    </div>
  );
}

function NarrowTile({
  label,
  value,
  numeric = true,
  testId,
  onEdit,
  children,
}: {
  label: string;
  value: string;
  numeric?: boolean;
  testId: string;
  onEdit: () => void;
  children: ReactNode;
}) {
  return (
    <section className="kit-card lan-tile" data-testid={testId}>
      <div className="lan-tile-text">
        <span className="lan-figure-label">{label}</span>
        <bdi className="lan-figure-value" dir={numeric ? "ltr" : undefined} data-testid={`${testId}-value`}>
          {value}
        </bdi>
        <span className="lan-figure-sub">{children}</span>
      </div>
      <EditButton onEdit={onEdit} testId={`${testId}-edit`} />
    </section>
  );
}
