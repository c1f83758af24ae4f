import { bindingOf, filterBindings, reservationProblems } from "./bindingRules";

const BINDINGS = [
  { mac: "aa:bb:cc:dd:ee:01", ip: "192.168.1.20", alias: "Printer" },
  { mac: "AA:BB:CC:DD:EE:02", ip: "192.168.1.21" },
  { mac: "f0:18:9e:00:00:03", ip: "192.168.1.120", alias: "NAS" },
];

describe("filtering reservations", () => {
  it.each([
    ["", ["aa:bb:cc:dd:ee:01", "AA:BB:CC:DD:EE:02", "f0:18:9e:00:00:03"]],
    ["  printer ", ["aa:bb:cc:dd:ee:01"]],
    ["EE:02", ["AA:BB:CC:DD:EE:02"]],
    ["1.12", ["f0:18:9e:00:00:03"]],
    ["192.168.1.2", ["aa:bb:cc:dd:ee:01", "AA:BB:CC:DD:EE:02"]],
    ["scanner", []],
  ])("%j keeps %j", (text, macs) => {
    expect(filterBindings(BINDINGS, text).map((binding) => binding.mac)).toEqual(macs);
  });
});

describe("the add dialog", () => {
  it.each([
    ["aa:bb:cc:dd:ee:ff", "192.168.1.42", []],
    ["AA-BB-CC-DD-EE-FF", "192.168.1.42", []],
    [" aa:bb:cc:dd:ee:ff ", " 192.168.1.42 ", []],
    // The router judges the values; the dialog only the shapes.
    ["aa:bb:cc:dd:ee:ff", "192.168.1.300", []],
    ["aabbccddeeff", "192.168.1.42", ["mac"]],
    ["aa:bb:cc:dd:ee", "192.168.1.42", ["mac"]],
    ["aa:bb:cc:dd:ee:fg", "192.168.1.42", ["mac"]],
    ["aa:bb:cc:dd:ee:ff", "192.168.1", ["ip"]],
    ["", "", ["mac", "ip"]],
  ])("%j with %j: %j", (mac, ip, problems) => {
    expect(reservationProblems({ alias: "", mac, ip })).toEqual(problems);
  });

  it("sends the MAC trimmed, lower-cased and with colons, and the alias only when given", () => {
    expect(bindingOf({ alias: "  ", mac: " AA-BB-CC-DD-EE-FF ", ip: " 192.168.1.42 " })).toEqual({
      mac: "aa:bb:cc:dd:ee:ff",
      ip: "192.168.1.42",
    });
    expect(bindingOf({ alias: " Printer ", mac: "aa:bb:cc:dd:ee:ff", ip: "192.168.1.42" })).toEqual({
      mac: "aa:bb:cc:dd:ee:ff",
      ip: "192.168.1.42",
      alias: "Printer",
    });
  });
});
