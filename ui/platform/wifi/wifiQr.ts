// The "WIFI:" join code that phone cameras understand, and its picture.

import QRCode from "qrcode";

import type { WifiNetwork } from "../router";

/**
 * Backslashes are doubled first, so the backslashes added in front of ; , " and : afterwards are
 * not doubled again.
 */
export function escapeWifiField(value: string): string {
  return value.replace(/\\/g, "\\\\").replace(/[;,":]/g, "\\$&");
}

export function wifiQrType(security: WifiNetwork["security"] | undefined): "nopass" | "WEP" | "WPA" {
  if (security === "open") return "nopass";
  if (security === "wep") return "WEP";
  return "WPA";
}

/** "WIFI:T:WPA;S:Home\;Net;P:secret;;" with "H:true;" before the last ";" for a hidden network. */
export function wifiQrPayload(network: Pick<WifiNetwork, "ssid" | "password" | "security" | "hidden">): string {
  const type = wifiQrType(network.security);
  // An open network has no key to join with, whatever the router still keeps in its password field.
  const password = type === "nopass" ? "" : network.password;
  const hidden = network.hidden === true ? "H:true;" : "";
  return `WIFI:T:${type};S:${escapeWifiField(network.ssid)};P:${escapeWifiField(password)};${hidden};`;
}

export const QR_SIZE_PX = 360;

export const QR_OPTIONS = {
  errorCorrectionLevel: "M",
  margin: 2,
  width: QR_SIZE_PX,
  color: { dark: "#0E5E5E", light: "#FFFFFF" },
  type: "image/png",
} as const;

/** The code as a PNG data URL, 360 × 360 px. */
export function renderWifiQr(payload: string): Promise<string> {
  return QRCode.toDataURL(payload, QR_OPTIONS);
}

/** The name a saved picture gets: "wifi-" + SSID + ".png". */
export function qrFileName(ssid: string): string {
  return `wifi-${ssid}.png`;
}
