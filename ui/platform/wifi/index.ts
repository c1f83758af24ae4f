// The Wi-Fi feature the networks screen and the overview share: reads and writes (api.ts), the
// network-name, password (with its rejoin step) and QR dialogs, the controls of one network, and
// the rules that need no drawing.
import "./wifi.css";

export * from "./api";
export { WifiDialogs, type WifiDialogKind, type WifiDialogRequest } from "./dialogs/WifiDialogs";
export { RenameDialog } from "./dialogs/RenameDialog";
export { PasswordDialog } from "./dialogs/PasswordDialog";
export { QrDialog } from "./dialogs/QrDialog";
export { HOST_WIFI_SYSTEM, type WifiSystem } from "./dialogs/wifiSystem";
export { RevealButton, SecretText } from "./SecretText";
export { CopyPasswordButton, DialogButtons } from "./NetworkControls";
export { useCopy } from "./useCopy";
export { QR_SIZE_PX, qrFileName, renderWifiQr, wifiQrPayload } from "./wifiQr";
export * from "./wifiRules";
export * from "./radioRules";
export * from "./wpsRules";
