// The devices screen and the device naming rules that other screens (overview, MAC filter,
// reservations, parental, palette) share.

export { DevicesScreen } from "./DevicesScreen";
export { normaliseMac, isLocallyAdministered, prefixLabel } from "./mac";
export { vendorOf, loadVendorTable, useVendorTable, type OuiVendorTable } from "./vendor/vendorTable";
export { deviceDisplayName, deviceKind, nonEmpty, type DeviceKind } from "./names";
export { describeDevice, type DeviceDescription } from "./describe";
export { AliasStore, useAliasLookup, useAliasVersion } from "./aliasStore";
export { isListed, lastSeenAge } from "./deviceList";
export { DeviceIcon } from "./DeviceIcon";
export { placeMenu, type MenuPlacement } from "./ActionsMenu";
