/**
 * What the address field keeps of typed or pasted text: digits and dots only, at most four
 * dot-separated groups of at most three digits, at most 15 characters. Extra characters are cut,
 * so "192.168.1.1x" stays "192.168.1.1" and a pasted "10.0.0.138.5" becomes "10.0.0.138".
 */
export function sanitizeAddressInput(text: string): string {
  const groups = text
    .replace(/[^0-9.]/g, "")
    .split(".")
    .slice(0, 4)
    .map((group) => group.slice(0, 3));
  return groups.join(".").slice(0, 15);
}
