import { useLanguage } from "../../../platform/i18n";
import { nonEmpty, useBlockDevice } from "../../../platform/devices";
import { FormDialog } from "../../../platform/kit";
import { DeviceLine, type DeviceDialogProps } from "./parts";

/** Lists the device on the router's MAC filter, on both bands. */
export function BlockDialog({ description, adapter, onClose }: DeviceDialogProps<"addMacFilterEntry">) {
  const { t } = useLanguage();
  const { device } = description;
  const alias = nonEmpty(description.alias);

  const write = useBlockDevice(adapter, onClose);

  const submit = () => write.mutate({ mac: device.mac, band: "both", ...(alias !== null ? { alias } : {}) });

  return (
    <FormDialog
      title={t("device_block")}
      submitLabel={t("device_block")}
      onSubmit={submit}
      onClose={onClose}
      busy={write.isPending}
      error={write.error}
      danger
      testId="block-dialog"
    >
      <p className="devices-dialog-hint">{t("block_hint")}</p>
      <DeviceLine name={alias ?? nonEmpty(device.hostname)} mac={device.mac} testId="block-device" />
      <p className="devices-dialog-note">{t("block_note")}</p>
    </FormDialog>
  );
}
