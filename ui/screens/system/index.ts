// The router-management sections: `admin`, `firmware`, `sntp`, `idleTimeout` and `system` (reboot).
export { AdminScreen } from "./AdminScreen";
export { FirmwareScreen } from "./FirmwareScreen";
export { ClockScreen } from "./ClockScreen";
export { IdleTimeoutScreen } from "./IdleTimeoutScreen";
export { RebootScreen } from "./RebootScreen";
