import { useState } from "react";

import { useLanguage } from "../../../platform/i18n";
import { nonEmpty, useReserveAddress } from "../../../platform/devices";
import { FormDialog } from "../../../platform/kit";
import { isDottedQuad } from "../../../platform/router";
import { Field, MacField, type DeviceDialogProps } from "./parts";
import { ALIAS_MAX_LENGTH } from "./RenameDialog";

/** What the address field keeps of typed or pasted text: digits and dots. */
export function addressCharacters(text: string): string {
  return text.replace(/[^0-9.]/g, "");
}

/** Reserves the device's address in the router's DHCP server. */
export function ReserveDialog({ description, adapter, onClose }: DeviceDialogProps<"addDhcpBinding">) {
  const { t } = useLanguage();
  const { device, alias } = description;
  const [ip, setIp] = useState(() => addressCharacters(device.ip));
  const [name, setName] = useState(() => (nonEmpty(alias) ?? nonEmpty(device.hostname) ?? "").slice(0, ALIAS_MAX_LENGTH));

  const write = useReserveAddress(adapter, onClose);

  const submit = () => {
    const trimmed = name.trim();
    write.mutate({ mac: device.mac, ip, ...(trimmed !== "" ? { alias: trimmed } : {}) });
  };

  return (
    <FormDialog
      title={t("device_reserve")}
      submitLabel={t("save")}
      onSubmit={submit}
      onClose={onClose}
      busy={write.isPending}
      submitDisabled={!isDottedQuad(ip)}
      error={write.error}
      testId="reserve-dialog"
    >
      <p className="devices-dialog-hint">{t("reserve_hint")}</p>
      <MacField mac={device.mac} testId="reserve-mac" />
      <Field label={t("ip_address")}>
        <input
          className="kit-input devices-input ltr-value"
          value={ip}
          inputMode="decimal"
          onChange={(event) => setIp(addressCharacters(event.target.value))}
          data-testid="reserve-ip"
        />
      </Field>
      <Field label={t("friendly_name_optional")}>
        <input
          className="kit-input devices-input"
          value={name}
          maxLength={ALIAS_MAX_LENGTH}
          onChange={(event) => setName(event.target.value)}
          data-testid="reserve-name"
        />
      </Field>
    </FormDialog>
  );
}
