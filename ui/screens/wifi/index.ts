// The Wi-Fi sections. What the overview shares with them (dialogs, reads, rules) is the platform's
// Wi-Fi feature (ui/platform/wifi).
export { WifiScreen } from "./WifiScreen";
export { RadioSettingsScreen } from "./RadioSettingsScreen";
export { WpsScreen } from "./WpsScreen";
