// The cache keys of router reads, one factory per feature. A key is the short name other screens
// share a read by, followed by its parameters when it has any. They sit together in the kit
// because a write on one screen re-reads another feature's key (blocking a device re-reads the
// MAC filter list); every read and write names its keys through these factories only.

export const routerKeys = {
  /** `detectRouter`: identity and supported sections. */
  info: () => ["routerInfo"] as const,
  /** `getFirmwareInfo`: the header's display name. */
  firmware: () => ["firmware"] as const,
  /** The shell's heartbeat (also `getFirmwareInfo`, but never answered from the cache). */
  heartbeat: () => ["heartbeat"] as const,
};

export const wifiKeys = {
  /** `getAllWifiNetworks`: the networks screen and the overview's Wi-Fi card. */
  networks: () => ["wifi"] as const,
  /** `getWlanAdvanced`: channels, widths and band steering. */
  radio: () => ["wlanAdvanced"] as const,
  /** `getWpsConfig`. */
  wps: () => ["wps"] as const,
};

export const deviceKeys = {
  /** `getConnectedDevices`: the devices screen and the overview. */
  list: () => ["devices"] as const,
};

export const lineKeys = {
  /** `getDslInfo` for the line screen. */
  dsl: () => ["dsl"] as const,
  /** `getDslInfo` for the overview, which re-reads it on every visit. */
  overview: () => ["dsl-v2"] as const,
};

export const securityKeys = {
  macFilter: () => ["mac"] as const,
  parental: () => ["parental"] as const,
};

export const networkKeys = {
  lan: () => ["lan"] as const,
  bindings: () => ["bindings"] as const,
  dns: () => ["dns"] as const,
  portForwards: () => ["portfwd"] as const,
  dmz: () => ["dmz"] as const,
  upnp: () => ["upnp"] as const,
  ipv6: () => ["ipv6"] as const,
};

export const systemKeys = {
  idleTimeout: () => ["idleTimeout"] as const,
  sntp: () => ["sntp"] as const,
};
