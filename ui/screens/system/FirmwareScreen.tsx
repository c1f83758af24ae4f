// The `firmware` section: who the router says it is and what software it runs. Read-only; the
// H188A takes its firmware updates from the provider, not from here.

import { useQuery } from "@tanstack/react-query";

import { useLanguage } from "../../platform/i18n";
import { LoadPanel, ScreenHeader, UpdatedAgo, duration } from "../../platform/kit";
import type { FirmwareInfo } from "../../platform/router";
import type { SectionScreenProps } from "../../platform/sections";
import { firmwareQuery, lineQuery } from "./api";
import { FactRow } from "./parts";
import "./system.css";

type FirmwareAdapter = Pick<SectionScreenProps["adapter"], "getFirmwareInfo" | "getDslInfo">;

export function FirmwareScreen({ adapter }: { adapter: FirmwareAdapter }) {
  const { t } = useLanguage();
  const read = useQuery(firmwareQuery(adapter));
  return (
    <div className="sys-screen" data-testid="firmware-screen">
      <ScreenHeader title={t("section_firmware")} subtitle={t("firmware_subtitle_v2")}>
        <UpdatedAgo updatedAt={read.dataUpdatedAt} />
      </ScreenHeader>
      <LoadPanel read={read}>{(info) => <FirmwareCards adapter={adapter} info={info} />}</LoadPanel>
      <section className="kit-card sys-card sys-strip" data-testid="fw-auto-update">
        <div className="sys-strip-head">
          <div>
            <h2 className="sys-card-title">{t("fw_auto_update_title")}</h2>
            <p className="sys-hint">{t("fw_auto_update_sub")}</p>
          </div>
          <span className="sys-badge">{t("fw_not_available")}</span>
          <button type="button" className="kit-button" disabled>
            {t("fw_check_updates")}
          </button>
        </div>
        <p className="sys-note">{t("fw_no_ota_note")}</p>
      </section>
    </div>
  );
}

function FirmwareCards({ adapter, info }: { adapter: FirmwareAdapter; info: FirmwareInfo }) {
  const { t } = useLanguage();
  // The uptime is the line's; a router without line information shows a dash.
  const line = useQuery(lineQuery(adapter));
  const uptime = line.data?.uptime;
  return (
    <div className="sys-two-columns" data-testid="fw-cards">
      <section className="kit-card sys-card">
        <h2 className="sys-card-title">{t("fw_device_title")}</h2>
        <p className="sys-hint">{t("fw_device_hint")}</p>
        <dl className="sys-facts">
          <FactRow label={t("fw_device")} value={info.deviceType} testId="fw-device" />
          <FactRow label={t("fw_serial")} value={info.serialNumber} testId="fw-serial" />
          <FactRow label={t("fw_hardware")} value={info.hardwareVersion} testId="fw-hardware" />
        </dl>
      </section>
      <section className="kit-card sys-card">
        <h2 className="sys-card-title">{t("fw_software_title")}</h2>
        <p className="sys-hint">{t("fw_software_hint")}</p>
        <dl className="sys-facts">
          <FactRow label={t("fw_software")} value={info.softwareVersion} testId="fw-software" />
          <FactRow label={t("fw_boot")} value={info.bootVersion} testId="fw-boot" />
          <FactRow label={t("uptime")} value={uptime !== undefined ? duration(uptime) : undefined} testId="fw-uptime" />
        </dl>
      </section>
    </div>
  );
}
