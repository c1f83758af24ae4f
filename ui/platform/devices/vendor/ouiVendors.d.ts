// The module that the build generates from the IEEE registries (ui/scripts/ouiVendors.ts).
declare module "virtual:oui-vendors" {
  /** Prefix (6, 7 or 9 lower-case hex digits) → organisation name, at most 30 characters. */
  const vendors: Readonly<Record<string, string>>;
  export default vendors;
}
