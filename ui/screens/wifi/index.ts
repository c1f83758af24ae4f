// The Wi-Fi sections, and the dialogs and rules that the overview borrows.
export { WifiScreen } from "./WifiScreen";
export { RadioSettingsScreen } from "./RadioSettingsScreen";
export { WpsScreen } from "./WpsScreen";
export { WifiDialogs, type WifiDialogKind, type WifiDialogRequest } from "./dialogs/WifiDialogs";
export { RenameDialog } from "./dialogs/RenameDialog";
export { PasswordDialog } from "./dialogs/PasswordDialog";
export { QrDialog } from "./dialogs/QrDialog";
export { HOST_WIFI_SYSTEM, type WifiSystem } from "./dialogs/wifiSystem";
export { RevealButton, SecretText } from "./parts/SecretText";
export { CopyPasswordButton, DialogButtons } from "./parts/NetworkControls";
export { useCopy } from "./useCopy";
export { useWifiNetworks } from "./wifiReads";
export { wifiQrPayload } from "./wifiQr";
export { SEPARATOR, apNumber, bandLabel, knownApNumbers, maskedSecret, primaryNetwork } from "./wifiRules";
