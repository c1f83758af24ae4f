import { useState } from "react";

import { useLanguage } from "../../../platform/i18n";
import { CacheKey, FormDialog, useInvalidate, useNotices } from "../../../platform/kit";
import type { WifiNetwork } from "../../../platform/router";
import type { RouterOperations } from "../../../shell/types";
import { SSID_MAX_LENGTH, bandLabel, canRename } from "../wifiRules";

export interface RenameDialogProps {
  adapter: Pick<RouterOperations, "changeWifiSsid">;
  /** The network whose button opened the dialog: it names the band and gives the first value. */
  network: WifiNetwork;
  onClose: () => void;
}

/**
 * The network-name dialog. The router renames its primary network whichever network's button
 * opened it (the operation takes no band); the title still names the band the user started from.
 */
export function RenameDialog({ adapter, network, onClose }: RenameDialogProps) {
  const { t } = useLanguage();
  const { show } = useNotices();
  const { invalidate } = useInvalidate();
  const [name, setName] = useState(network.ssid);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const allowed = canRename(name, network.ssid);

  const submit = async () => {
    if (!allowed || busy) return;
    setBusy(true);
    setError(null);
    try {
      // Sent as typed: blanks at either end are part of a name the user may want.
      await adapter.changeWifiSsid(name);
    } catch (e) {
      setError(e);
      setBusy(false);
      return;
    }
    show(t("ssid_renamed", { name }), "success");
    void invalidate(CacheKey.wifi);
    onClose();
  };

  return (
    <FormDialog
      testId="wifi-rename-dialog"
      title={t("rename_network", { band: bandLabel(network.band) })}
      submitLabel={t("save")}
      onSubmit={() => void submit()}
      onClose={onClose}
      busy={busy}
      submitDisabled={!allowed}
      error={error}
    >
      <label className="kit-field">
        <span className="kit-field-label">{t("ssid_label")}</span>
        <input
          className="kit-input wifi-input"
          data-testid="wifi-ssid-input"
          dir="auto"
          value={name}
          maxLength={SSID_MAX_LENGTH}
          autoComplete="off"
          spellCheck={false}
          onChange={(event) => setName(event.target.value)}
        />
      </label>
    </FormDialog>
  );
}
