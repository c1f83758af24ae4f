// The `upnp` and `ipv6` sections: one router switch each. They show no load panel: a read that
// failed or has not answered shows the switch off, and the switch is busy while reading.

import { useQuery, type UseMutationResult, type UseQueryResult } from "@tanstack/react-query";

import { useLanguage } from "../../platform/i18n";
import { Switch, ScreenHeader } from "../../platform/kit";
import type { SectionScreenProps } from "../../platform/sections";
import { ipv6Query, upnpQuery, useSetIpv6, useSetUpnp } from "./api";
import "./firewall.css";

type Adapter = SectionScreenProps["adapter"];

export function UpnpScreen({ adapter }: { adapter: Pick<Adapter, "getUpnpEnabled" | "setUpnpEnabled"> }) {
  const { t } = useLanguage();
  const read = useQuery(upnpQuery(adapter));
  const write = useSetUpnp(adapter);
  return (
    <div className="fw-screen" data-testid="upnp-screen">
      <ScreenHeader title={t("section_upnp")} subtitle={t("upnp_subtitle")} />
      <ToggleTile name="UPnP" read={read} write={write} testId="upnp" />
      <div className="fw-callout kit-tone-warning" data-testid="upnp-note">
        <strong>{t("upnp_info_title")}</strong> {t("upnp_info_body")}
      </div>
    </div>
  );
}

export function Ipv6Screen({ adapter }: { adapter: Pick<Adapter, "getIpv6Enabled" | "setIpv6Enabled"> }) {
  const { t } = useLanguage();
  const read = useQuery(ipv6Query(adapter));
  const write = useSetIpv6(adapter);
  return (
    <div className="fw-screen" data-testid="ipv6-screen">
      <ScreenHeader title={t("section_ipv6")} subtitle={t("ipv6_subtitle")} />
      <ToggleTile name="IPv6" read={read} write={write} testId="ipv6" />
      <div className="fw-callout kit-tone-info" data-testid="ipv6-note">
        <strong>{t("ipv6_reboot_title")}</strong> {t("ipv6_reboot_body")}
      </div>
    </div>
  );
}

interface ToggleTileProps {
  /** A fixed technical label, the same in both languages. */
  name: string;
  read: Pick<UseQueryResult<boolean, unknown>, "data" | "status" | "isFetching">;
  write: Pick<UseMutationResult<void, unknown, boolean>, "mutate" | "isPending">;
  testId: string;
}

function ToggleTile({ name, read, write, testId }: ToggleTileProps) {
  const { t } = useLanguage();
  const enabled = read.data === true;
  const firstRead = read.status === "pending" && read.isFetching;
  return (
    <section className="kit-card fw-tile" data-testid={`${testId}-tile`} data-enabled={enabled}>
      <div className="fw-tile-text">
        <h2 className="fw-card-title">{name}</h2>
        {firstRead ? (
          <span className="fw-tile-skeleton" aria-busy="true" data-testid={`${testId}-skeleton`} />
        ) : (
          <p className={`fw-tile-state ${enabled ? "kit-tone-success" : ""}`} data-testid={`${testId}-state`}>
            {t(enabled ? "fw_state_enabled" : "fw_state_disabled")}
          </p>
        )}
      </div>
      <span data-testid={`${testId}-switch`}>
        <Switch
          checked={enabled}
          busy={read.isFetching || write.isPending}
          onChange={(next) => write.mutate(next)}
          label={<span className="kit-visually-hidden">{name}</span>}
        />
      </span>
    </section>
  );
}
