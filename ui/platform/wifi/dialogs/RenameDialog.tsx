import { useState } from "react";

import { useLanguage } from "../../i18n";
import { FormDialog } from "../../kit";
import type { WifiNetwork } from "../../router";
import type { RouterOperations } from "../../sections";
import { useRenameNetwork } from "../api";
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
  const { t, tIsolated } = useLanguage();
  const [name, setName] = useState(network.ssid);
  const rename = useRenameNetwork(adapter, onClose);
  const allowed = canRename(name, network.ssid);

  const submit = () => {
    if (!allowed || rename.isPending) return;
    // Sent as typed: blanks at either end are part of a name the user may want.
    rename.mutate(name);
  };

  return (
    <FormDialog
      testId="wifi-rename-dialog"
      title={tIsolated("rename_network", { band: bandLabel(network.band) })}
      submitLabel={t("save")}
      onSubmit={submit}
      onClose={onClose}
      busy={rename.isPending}
      submitDisabled={!allowed}
      error={rename.error}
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
