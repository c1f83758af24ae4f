import { useMutation } from "@tanstack/react-query";

import { useLanguage } from "../../../platform/i18n";
import { CacheKey, FormDialog, useInvalidate, useNotices } from "../../../platform/kit";
import type { MacFilterEntry } from "../../../platform/router";
import { appendAudit } from "../../audit";
import { DeviceLine, type DeviceDialogProps } from "./parts";
import { nonEmpty } from "../names";

/** Lists the device on the router's MAC filter, on both bands. */
export function BlockDialog({ description, adapter, onClose }: DeviceDialogProps<"addMacFilterEntry">) {
  const { t } = useLanguage();
  const { show } = useNotices();
  const { invalidate } = useInvalidate();
  const { device } = description;
  const alias = nonEmpty(description.alias);

  const write = useMutation({
    mutationFn: (entry: MacFilterEntry) => adapter.addMacFilterEntry(entry),
    onSuccess: (_, entry) => {
      appendAudit({ action: "mac.add", target: entry.mac, ...(entry.alias !== undefined ? { detail: entry.alias } : {}) });
      show(t("blocked_device", { mac: entry.mac }), "success");
      void invalidate(CacheKey.mac);
      onClose();
    },
  });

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
