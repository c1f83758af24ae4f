// MAC address helpers shared by every screen that shows a device. Routers write addresses with
// colons, hyphens, dots or nothing, in either case; these read them all alike.

/** Lower-case hexadecimal digits only: "AA-BB-CC-00-11-22" → "aabbcc001122". */
export function normaliseMac(mac: string): string {
  return mac.toLowerCase().replace(/[^0-9a-f]/g, "");
}

/**
 * True for an address whose first octet has the locally-administered bit (0x02) set: phones and
 * laptops make these up per network to hide their real card, so the prefix names no maker.
 */
export function isLocallyAdministered(mac: string): boolean {
  const digits = normaliseMac(mac);
  if (digits.length < 2) return false;
  return (Number.parseInt(digits.slice(0, 2), 16) & 0x02) !== 0;
}

/** The maker's prefix as "aa:bb:cc"; an address too short for one is shown as its digits. */
export function prefixLabel(mac: string): string {
  const digits = normaliseMac(mac);
  if (digits.length < 6) return digits;
  return `${digits.slice(0, 2)}:${digits.slice(2, 4)}:${digits.slice(4, 6)}`;
}
