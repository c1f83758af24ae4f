// The vendor table as it travels inside the interface. Tens of thousands of prefixes as a JSON object
// cost well over a megabyte, mostly in repeated quotes, keys and names (one maker often holds
// hundreds of prefixes). Instead each name is written once, and each registry's prefixes, in
// ascending order, as the distance from the one before plus which name it carries. The build encodes
// (ui/scripts/ouiVendors.ts); the lazily loaded chunk decodes once, in a few milliseconds.
//
// Layout, sections joined by a tab (names hold no tab or line break: their white space is folded):
//   names                       every distinct name, joined by a line feed, in order of first use
//   width;count;steps;references   one per registry width (6, 7 or 9 hex digits) that has prefixes:
//     count       how many prefixes (a lone prefix may have an empty step and reference)
//     steps       comma-separated base-36 distances from the previous prefix (the first from -1);
//                 an empty step means 1, the neighbouring prefix
//     references  comma-separated, one per prefix: empty for the next name not used before, else
//                 the base-36 index of a name used earlier

/** Prefix (6, 7 or 9 lower-case hex digits) → organisation name. */
export type VendorPrefixTable = Record<string, string>;

const SECTION = "\t";
const NAME = "\n";
const FIELD = ";";
const ITEM = ",";
const WIDTHS = [6, 7, 9] as const;

function splitItems(text: string, count: number, what: string): string[] {
  const items = count === 0 ? [] : text.split(ITEM);
  if (items.length !== count) throw new Error(`Vendor table: ${count} prefixes but ${items.length} ${what}`);
  return items;
}

export function encodeVendorTable(table: Readonly<VendorPrefixTable>): string {
  const names: string[] = [];
  const nameIndex = new Map<string, number>();
  const groups: string[] = [];
  for (const prefix of Object.keys(table)) {
    if (!/^[0-9a-f]+$/.test(prefix) || !(WIDTHS as readonly number[]).includes(prefix.length)) throw new Error(`Not a registry prefix: ${JSON.stringify(prefix)}`);
  }
  for (const width of WIDTHS) {
    const prefixes = Object.keys(table)
      .filter((prefix) => prefix.length === width)
      .map((prefix) => ({ value: Number.parseInt(prefix, 16), name: table[prefix] ?? "" }))
      .sort((a, b) => a.value - b.value);
    if (prefixes.length === 0) continue;
    const steps: string[] = [];
    const references: string[] = [];
    let previous = -1;
    for (const { value, name } of prefixes) {
      if (name === "" || name.includes(SECTION) || name.includes(NAME)) throw new Error(`A vendor name must be one non-empty line: ${JSON.stringify(name)}`);
      steps.push(value - previous === 1 ? "" : (value - previous).toString(36));
      previous = value;
      const known = nameIndex.get(name);
      if (known === undefined) {
        nameIndex.set(name, names.length);
        names.push(name);
        references.push("");
      } else {
        references.push(known.toString(36));
      }
    }
    groups.push([width, prefixes.length, steps.join(ITEM), references.join(ITEM)].join(FIELD));
  }
  return [names.join(NAME), ...groups].join(SECTION);
}

export function decodeVendorTable(encoded: string): VendorPrefixTable {
  const [namesText = "", ...groups] = encoded.split(SECTION);
  const names = namesText === "" ? [] : namesText.split(NAME);
  const table: VendorPrefixTable = {};
  let nextNew = 0;
  for (const group of groups) {
    const [widthText = "", countText = "", stepsText = "", referencesText = ""] = group.split(FIELD);
    const width = Number(widthText);
    const count = Number(countText);
    const steps = splitItems(stepsText, count, `steps at width ${width}`);
    const references = splitItems(referencesText, count, `references at width ${width}`);
    let value = -1;
    for (let i = 0; i < steps.length; i++) {
      const step = steps[i];
      const reference = references[i];
      value += step === "" || step === undefined ? 1 : Number.parseInt(step, 36);
      const name = reference === "" || reference === undefined ? names[nextNew++] : names[Number.parseInt(reference, 36)];
      if (name === undefined) throw new Error(`Vendor table: prefix ${i} at width ${width} names nothing`);
      table[value.toString(16).padStart(width, "0")] = name;
    }
  }
  return table;
}
