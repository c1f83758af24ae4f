// The module that the build generates from the IEEE registry (ui/scripts/ouiVendors.ts).
declare module "virtual:oui-vendors" {
  /** Prefix (6 lower-case hex digits) → organisation name, at most 30 characters. */
  const vendors: Readonly<Record<string, string>>;
  export default vendors;
}
