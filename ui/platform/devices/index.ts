// The devices feature: the reads and writes (api.ts) and the device naming rules that the devices
// screen, the overview and later the MAC filter, reservations, parental and palette share.

export * from "./api";
export { normaliseMac, isLocallyAdministered, prefixLabel } from "./mac";
export { vendorOf, loadVendorTable, useVendorTable, type OuiVendorTable } from "./vendor/vendorTable";
export { deviceDisplayName, deviceKind, deviceName, nonEmpty, type DeviceKind } from "./names";
export { describeDevice, type DeviceDescription } from "./describe";
export { AliasStore, useAliasLookup, useAliasVersion } from "./aliasStore";
export { DeviceIcon } from "./DeviceIcon";
