// The records and value sets of the router adapter contract, with the member names the router
// engine sends. An optional member (`?`) is left out when the router gave nothing; an empty text
// is a different answer.

import type { SectionId } from "../storage/sections";

export type { SectionId };

export type Band = "ghz24" | "ghz5";
export type FilterBand = Band | "both";
export type Security = "open" | "wep" | "wpa" | "wpa2" | "wpa3" | "mixed";
export type ConnectionType = "wifi" | "ethernet" | "unknown";
export type MacFilterPolicy = "allow" | "deny" | "off";
export type ParentalAction = "allow" | "block";
export type PortProtocol = "tcp" | "udp" | "both";

/** The sign-in states, in the order in which they occur. */
export const AUTH_PROGRESS_STATES = [
  "connecting",
  "loadingForm",
  "verifying",
  "submittingCredentials",
  "rehydratingSession",
] as const;
export type AuthProgress = (typeof AUTH_PROGRESS_STATES)[number];

export interface AdapterMeta {
  adapterId: string;
  vendor: string;
  model: string;
}

export interface RouterCapabilities {
  readWifi: boolean;
  changeWifiPassword: boolean;
  changeWifiSsid: boolean;
  listDevices: boolean;
  reboot: boolean;
  readDsl: boolean;
  supportedSections: SectionId[];
}

export interface RouterInfo {
  gatewayIp: string;
  manufacturer: string;
  model: string;
  firmwareVersion: string;
  isp?: string;
  capabilities: RouterCapabilities;
}

export interface WifiNetwork {
  ssid: string;
  password: string;
  band: Band;
  enabled: boolean;
  security: Security;
  apInstId?: string;
  /** Absent means not hidden. */
  hidden?: boolean;
}

/** Also the record of one DHCP lease. */
export interface ConnectedDevice {
  mac: string;
  ip: string;
  hostname?: string;
  friendlyName?: string;
  connectionType: ConnectionType;
  isOnline: boolean;
  /** Unix time in seconds. */
  lastSeen?: number;
}

export interface DslInfo {
  lineStatus?: string;
  downstreamMbps?: number;
  upstreamMbps?: number;
  downstreamMaxMbps?: number;
  upstreamMaxMbps?: number;
  snrMargin?: number;
  snrMarginUp?: number;
  attenuationDown?: number;
  attenuationUp?: number;
  powerDown?: number;
  powerUp?: number;
  crcErrorsDown?: number;
  crcErrorsUp?: number;
  fecErrors?: number;
  linkRetrains?: number;
  uptime?: number;
  mode?: string;
  profile?: string;
}

export interface FirmwareInfo {
  deviceType: string;
  serialNumber: string;
  hardwareVersion: string;
  softwareVersion: string;
  bootVersion: string;
}

export interface MacFilterEntry {
  mac: string;
  alias?: string;
  band: FilterBand;
}

export interface MacFilterState {
  policy24: MacFilterPolicy;
  policy5: MacFilterPolicy;
  /** Equal to `policy24`. */
  policy: MacFilterPolicy;
  devices: MacFilterEntry[];
}

export interface ParentalEntry {
  /** The router's identifier; ignored when adding. */
  id: string;
  targetMac: string;
  /** 0 = Sunday … 6 = Saturday. */
  daysOfWeek: number[];
  /** "HH:MM", 24-hour. */
  startTime: string;
  endTime: string;
  action: ParentalAction;
  label?: string;
}

export interface DnsConfig {
  useIsp: boolean;
  primary?: string;
  secondary?: string;
}

export interface PortForwardRule {
  /** The router's identifier; ignored when adding. */
  id: string;
  name: string;
  enabled: boolean;
  protocol: PortProtocol;
  externalStart: number;
  externalEnd: number;
  internalStart: number;
  internalEnd: number;
  internalHost: string;
}

export interface WlanAdvanced {
  /** 0 means automatic. */
  channel24: number;
  channel5: number;
  bandwidth24?: string;
  bandwidth5?: string;
  bandSteering: boolean;
}

export interface WpsConfig {
  enabled: boolean;
  pin: string;
  lastSession: string;
}

export interface LanIpv4Config {
  gatewayIp: string;
  subnetMask: string;
  dhcpEnabled: boolean;
  dhcpStart: string;
  dhcpEnd: string;
  leaseSeconds: number;
}

export interface DhcpBinding {
  mac: string;
  ip: string;
  alias?: string;
}

export interface DnsHostMapping {
  id: string;
  hostname: string;
  ip: string;
}

/** What `addDnsHostMapping` takes: the router chooses the id. */
export type NewDnsHostMapping = Omit<DnsHostMapping, "id">;

export interface SntpConfig {
  currentLocalTime: string;
  zoneIndex: number;
  ntpServers: string[];
  pollIntervalSec: number;
  dscp?: string;
  daylightSaving?: boolean;
}

export interface DmzConfig {
  enabled: boolean;
  internalClient: string;
}
