// Pieces the four device dialogs share.

import type { ReactNode } from "react";

import { useLanguage } from "../../../platform/i18n";
import type { DeviceDescription } from "../../../platform/devices";
import type { RouterOperations } from "../../../platform/sections";

export interface DeviceDialogProps<Ops extends keyof RouterOperations = never> {
  description: DeviceDescription;
  /** Only the router operations the dialog writes through. */
  adapter: Pick<RouterOperations, Ops>;
  onClose: () => void;
}

export function Field({ label, children }: { label: ReactNode; children: ReactNode }) {
  return (
    <label className="kit-field">
      <span className="kit-field-label">{label}</span>
      {children}
    </label>
  );
}

export function MacField({ mac, testId }: { mac: string; testId: string }) {
  const { t } = useLanguage();
  return (
    <Field label={t("mac_address")}>
      <input className="kit-input devices-input ltr-value" value={mac} readOnly data-testid={testId} />
    </Field>
  );
}

/** "Device: <name> <MAC>", the line that tells which device a block or a rule is for. */
export function DeviceLine({ name, mac, testId }: { name: string | null; mac: string; testId: string }) {
  const { t } = useLanguage();
  return (
    <div className="devices-dialog-device" data-testid={testId}>
      <span className="kit-field-label">{t("device")}</span>
      <strong>{name ?? t("unnamed_device")}</strong> <bdi className="ltr-value">{mac}</bdi>
    </div>
  );
}
