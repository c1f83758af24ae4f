import { useState } from "react";

import { useLanguage } from "../../../platform/i18n";
import { FormDialog, useNotices } from "../../../platform/kit";
import { AliasStore } from "../../../platform/devices";
import { Field, MacField, type DeviceDialogProps } from "./parts";

export const ALIAS_MAX_LENGTH = 64;

/** Gives the device a local name; the router is not told (it keeps no such names). */
export function RenameDialog({ description, onClose }: DeviceDialogProps) {
  const { t } = useLanguage();
  const { show } = useNotices();
  const { device, alias } = description;
  const [name, setName] = useState(() => (alias ?? "").slice(0, ALIAS_MAX_LENGTH));

  const save = () => {
    AliasStore.setAlias(device.mac, name);
    show(t("alias_saved"), "success");
    onClose();
  };

  return (
    <FormDialog title={t("device_rename")} submitLabel={t("save")} onSubmit={save} onClose={onClose} testId="rename-dialog">
      <p className="devices-dialog-hint">{t("alias_hint")}</p>
      <MacField mac={device.mac} testId="rename-mac" />
      <Field label={t("friendly_name")}>
        <input
          className="kit-input devices-input"
          value={name}
          maxLength={ALIAS_MAX_LENGTH}
          placeholder={device.hostname ?? ""}
          onChange={(event) => setName(event.target.value)}
          data-testid="rename-name"
        />
      </Field>
    </FormDialog>
  );
}
