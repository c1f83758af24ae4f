// Names of every stored key. The `brivane:` prefix is the stored format of earlier releases and
// stays, so that existing state and export files keep working.

export const KEY_PREFIX = "brivane:";

export const StorageKey = {
  lang: "brivane:lang",
  theme: "brivane:theme",
  advancedMode: "brivane:advanced-mode",
  onboarded: "brivane:onboarded",
  isp: "brivane:isp",
  lastHost: "brivane:last-host",
  lastUsername: "brivane:last-username",
  section: "brivane:section",
  sidebarCollapsed: "brivane:sidebar-collapsed",
  adapterPick: "brivane:adapter-pick",
  wifiView: "brivane:wifi-view",
  deviceAliases: "brivane:device-aliases",
  blockedUrls: "brivane:blocked-urls",
  auditLog: "brivane:audit-log",
  speedtestHistory: "brivane:speedtest-history",
  shortcuts: "brivane:shortcuts",
  dataUsage: "zeph.dataUsage.desktop",
  dataPlan: "zeph.dataUsage.plan",
} as const;

export const explainerDismissedKey = (section: string): string => `brivane:explainer-dismissed:${section}`;
export const deviceTypeKey = (host: string): string => `brivane:device-type:${host}`;
