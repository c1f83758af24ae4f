// The table's compact encoding: whatever the build encodes, the chunk decodes to the same table, and
// a damaged or impossible table is refused rather than shipped half right.

import { decodeVendorTable, encodeVendorTable, type VendorPrefixTable } from "./vendorCodec";

describe("the vendor table's encoding", () => {
  it.each<[string, VendorPrefixTable]>([
    ["an empty table", {}],
    // The lowest prefix with a new name has an empty step and an empty reference: nothing but its count shows it.
    ["a lone prefix at the very start", { "000000": "XEROX CORPORATION" }],
    ["the highest prefix of every width", { ffffff: "Top", fffffff: "Top M", fffffffff: "Top S" }],
    [
      "neighbours, gaps and a name held by many prefixes, across the three widths",
      {
        "000000": "XEROX CORPORATION",
        "000001": "XEROX CORPORATION",
        "000002": "XEROX CORPORATION",
        "00000c": "Cisco Systems, Inc",
        f4bd9e: "Cisco Systems, Inc",
        "70b3d5": "IEEE Registration Authority",
        fcd2b6: "IEEE Registration Authority",
        fcd2b60: "CG POWER AND INDUSTRIAL SOLUT…",
        "1006480": "XEROX CORPORATION",
        "70b3d5001": "SOREDI touch systems GmbH",
        "70b3d5fff": "Cisco Systems, Inc",
        "001bc5000": "Converging Systems Inc.",
      },
    ],
    [
      "names with the encoding's own separators, quotes, backslashes and other scripts",
      { "5cf838d": "Watts A\\S", aabbcc: 'JSC "MASSA-K"', aabbcd: "A;B,C", aabbce: "北京 Ltd …", aabbcf: "Private" },
    ],
  ])("round trip: %s", (_, table) => {
    expect(decodeVendorTable(encodeVendorTable(table))).toEqual(table);
  });

  it("writes each name once however many prefixes carry it", () => {
    const table: VendorPrefixTable = {};
    for (let i = 0; i < 500; i++) table[(0x100000 + i * 7).toString(16)] = "HUAWEI TECHNOLOGIES CO.,LTD";
    const encoded = encodeVendorTable(table);
    expect(encoded.split("HUAWEI")).toHaveLength(2);
    expect(decodeVendorTable(encoded)).toEqual(table);
  });

  it.each([
    ["a prefix of another length", { "12345": "Short" }],
    ["a prefix of 8 digits", { "12345678": "Between" }],
    ["upper-case digits", { ABCDEF: "Upper" }],
    ["a prefix that is not hexadecimal", { xyz123: "Broken" }],
    ["an empty name", { abcdef: "" }],
    ["a name with a line break", { abcdef: "Two\nlines" }],
    ["a name with a tab", { abcdef: "Tab\there" }],
  ])("refuses to encode %s", (_, table) => {
    expect(() => encodeVendorTable(table)).toThrow();
  });

  it.each([
    ["fewer steps than its count", "A\nB\t6;3;,;,"],
    ["fewer references than its count", "A\nB\t6;2;,;"],
    ["a reference past the names", "A\t6;2;,;,5"],
    ["more new names than written", "A\t6;2;,;,"],
  ])("refuses to decode %s", (_, encoded) => {
    expect(() => decodeVendorTable(encoded)).toThrow();
  });
});
