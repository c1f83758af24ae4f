// The lookup of a maker: the longest prefix the table knows wins, since the registry's small blocks
// are carved out of large blocks that the registry itself holds.

import { loadVendorTable, vendorOf } from "./vendorTable";

// A small table in place of the generated one, shaped as the registries are: two large blocks that
// belong to the registry, one holding an MA-M block and the other an MA-S block, and a maker's own.
vi.mock("virtual:oui-vendors", () => ({
  default: {
    "70b3d5": "IEEE Registration Authority",
    "70b3d5001": "SOREDI touch systems GmbH",
    fcd2b6: "IEEE Registration Authority",
    fcd2b60: "CG POWER AND INDUSTRIAL SOLUT…",
    f4bd9e: "Cisco Systems, Inc",
    // An MA-M block whose large block is not in the table.
    abcdef1: "Small Block Only",
  },
}));

describe("vendorOf", () => {
  it("answers nothing until the table has loaded", async () => {
    expect(vendorOf("F4:BD:9E:00:00:01")).toBeNull();
    await loadVendorTable();
    expect(vendorOf("F4:BD:9E:00:00:01")).toBe("Cisco Systems, Inc");
  });

  it.each([
    ["an MA-S block inside a large block names its owner", "70:B3:D5:00:10:42", "SOREDI touch systems GmbH"],
    ["an address just outside the MA-S block falls back to the large block", "70:B3:D5:00:20:42", "IEEE Registration Authority"],
    ["an MA-M block inside a large block names its owner", "FC-D2-B6-0A-BC-DE", "CG POWER AND INDUSTRIAL SOLUT…"],
    ["an address outside the MA-M block falls back to the large block", "fc:d2:b6:1a:bc:de", "IEEE Registration Authority"],
    ["a large block with no small blocks", "f4bd.9e12.3456", "Cisco Systems, Inc"],
    ["an MA-M block alone", "AB:CD:EF:1F:FF:FF", "Small Block Only"],
    ["outside that MA-M block, with no large block: unknown", "AB:CD:EF:2F:FF:FF", null],
    ["an unknown prefix", "00:1A:2B:00:00:01", null],
    ["seven digits reach an MA-M block", "fcd2b60", "CG POWER AND INDUSTRIAL SOLUT…"],
    ["eight digits cannot reach an MA-S block", "70b3d500", "IEEE Registration Authority"],
    ["six digits reach the large block", "70:b3:d5", "IEEE Registration Authority"],
    ["fewer than six digits: nothing", "70:b3:d", null],
  ])("%s", async (_, mac, vendor) => {
    await loadVendorTable();
    expect(vendorOf(mac)).toBe(vendor);
  });
});
