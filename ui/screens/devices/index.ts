// The devices screen. The device naming rules other screens share are the platform's devices
// feature (ui/platform/devices).

export { DevicesScreen } from "./DevicesScreen";
export { isListed, lastSeenAge } from "./deviceList";
