import type { WifiNetwork } from "../../router";
import type { RouterOperations } from "../../sections";
import { PasswordDialog } from "./PasswordDialog";
import { QrDialog } from "./QrDialog";
import { RenameDialog } from "./RenameDialog";
import type { WifiSystem } from "./wifiSystem";

export type WifiDialogKind = "rename" | "password" | "qr";

/** Which Wi-Fi dialog is open, for which network. */
export interface WifiDialogRequest {
  kind: WifiDialogKind;
  network: WifiNetwork;
}

export interface WifiDialogsProps {
  adapter: Pick<RouterOperations, "changeWifiSsid" | "changeWifiPassword">;
  request: WifiDialogRequest | null;
  onClose: () => void;
  system?: WifiSystem;
}

/** Draws the open Wi-Fi dialog, if any: the networks screen and the overview share these. */
export function WifiDialogs({ adapter, request, onClose, system }: WifiDialogsProps) {
  if (!request) return null;
  const { kind, network } = request;
  switch (kind) {
    case "rename":
      return <RenameDialog adapter={adapter} network={network} onClose={onClose} />;
    case "password":
      return <PasswordDialog adapter={adapter} network={network} onClose={onClose} {...(system ? { system } : {})} />;
    case "qr":
      return <QrDialog network={network} onClose={onClose} />;
  }
}
