import { hopTone, parsePing, parseTraceroute, pingHealth, receivedBarPercent, SILENT_HOST } from "./diagRules";

const IPUTILS_OK = `PING 1.1.1.1 (1.1.1.1) 56(84) bytes of data.
64 bytes from 1.1.1.1: icmp_seq=1 ttl=57 time=9.10 ms
64 bytes from 1.1.1.1: icmp_seq=2 ttl=57 time=12.0 ms
64 bytes from 1.1.1.1: icmp_seq=3 ttl=57 time=10.2 ms
64 bytes from 1.1.1.1: icmp_seq=4 ttl=57 time=10.3 ms

--- 1.1.1.1 ping statistics ---
4 packets transmitted, 4 received, 0% packet loss, time 3005ms
rtt min/avg/max/mdev = 9.1/10.4/12.0/0.9 ms
`;

const IPUTILS_PARTIAL = `PING 8.8.8.8 (8.8.8.8) 56(84) bytes of data.
64 bytes from 8.8.8.8: icmp_seq=1 ttl=116 time=31.4 ms
64 bytes from 8.8.8.8: icmp_seq=2 ttl=116 time=29.8 ms
64 bytes from 8.8.8.8: icmp_seq=4 ttl=116 time=30.6 ms

--- 8.8.8.8 ping statistics ---
4 packets transmitted, 3 received, 25% packet loss, time 3012ms
rtt min/avg/max/mdev = 29.812/30.600/31.402/0.649 ms
`;

const IPUTILS_ALL_LOST = `PING 192.168.1.1 (192.168.1.1) 56(84) bytes of data.
From 192.168.1.50 icmp_seq=1 Destination Host Unreachable
From 192.168.1.50 icmp_seq=2 Destination Host Unreachable

--- 192.168.1.1 ping statistics ---
4 packets transmitted, 0 received, +4 errors, 100% packet loss, time 3050ms
pipe 4
`;

const IPUTILS_UNKNOWN = "ping: nosuch.invalid: Name or service not known\n";

const BUSYBOX_OK = `PING 1.1.1.1 (1.1.1.1): 56 data bytes
64 bytes from 1.1.1.1: seq=0 ttl=57 time=9.875 ms
64 bytes from 1.1.1.1: seq=1 ttl=57 time=9.633 ms
64 bytes from 1.1.1.1: seq=2 ttl=57 time=10.002 ms
64 bytes from 1.1.1.1: seq=3 ttl=57 time=9.711 ms

--- 1.1.1.1 ping statistics ---
4 packets transmitted, 4 packets received, 0% packet loss
round-trip min/avg/max = 9.633/9.805/10.002 ms
`;

const BUSYBOX_ALL_LOST = `PING 8.8.8.8 (8.8.8.8): 56 data bytes

--- 8.8.8.8 ping statistics ---
4 packets transmitted, 0 packets received, 100% packet loss
`;

const BUSYBOX_UNKNOWN = "ping: bad address 'nosuch.invalid'\n";

describe("reading ping output", () => {
  it.each([
    ["iputils, all answered", IPUTILS_OK, { sent: 4, received: 4, loss: 0, minMs: 9.1, avgMs: 10.4, maxMs: 12 }],
    ["iputils, one lost", IPUTILS_PARTIAL, { sent: 4, received: 3, loss: 25, minMs: 29.812, avgMs: 30.6, maxMs: 31.402 }],
    ["iputils, all lost with errors", IPUTILS_ALL_LOST, { sent: 4, received: 0, loss: 100 }],
    ["BusyBox, all answered", BUSYBOX_OK, { sent: 4, received: 4, loss: 0, minMs: 9.633, avgMs: 9.805, maxMs: 10.002 }],
    ["BusyBox, all lost", BUSYBOX_ALL_LOST, { sent: 4, received: 0, loss: 100 }],
    ["macOS deviation figure", "4 packets transmitted, 4 packets received, 0.0% packet loss\nround-trip min/avg/max/stddev = 9.1/10.4/12.0/0.9 ms", { sent: 4, received: 4, loss: 0, minMs: 9.1, avgMs: 10.4, maxMs: 12 }],
  ])("%s", (_name, text, summary) => {
    expect(parsePing(text)).toStrictEqual(summary);
  });

  it.each([
    ["iputils unknown host", IPUTILS_UNKNOWN],
    ["BusyBox unknown host", BUSYBOX_UNKNOWN],
    ["empty output", ""],
    ["a router's error page", "<html><body>Error 500</body></html>"],
    ["a cut-off statistics line", "--- 1.1.1.1 ping statistics ---\n4 packets transmitted, "],
  ])("gives no summary for %s", (_name, text) => {
    expect(parsePing(text)).toBeNull();
  });

  it("judges loss and sizes the received bar", () => {
    expect([0, 0.1, 9.9, 10, 25, 100].map(pingHealth)).toEqual(["healthy", "someLoss", "someLoss", "highLoss", "highLoss", "highLoss"]);
    expect(receivedBarPercent(parsePing(IPUTILS_PARTIAL))).toBe(75);
    expect(receivedBarPercent(null)).toBe(100);
    expect(receivedBarPercent({ sent: 1, received: 0, loss: 140 })).toBe(0);
  });
});

const TRACEROUTE_N = `traceroute to 1.1.1.1 (1.1.1.1), 30 hops max, 60 byte packets
 1  192.168.1.1  0.512 ms
 2  10.0.0.1  4.1 ms
 3  *
 4  41.33.12.9  11.872 ms
 5  2001:db8::1  24.1 ms
`;

const BUSYBOX_TRACEROUTE = `traceroute to 1.1.1.1 (1.1.1.1), 30 hops max, 38 byte packets
 1  192.168.1.1  0.436 ms  0.297 ms  0.290 ms
 2  10.0.0.1  4.1 ms  3.9 ms  4.0 ms
 3  *  *  *
 4  41.33.12.9  12.101 ms  *  11.899 ms
 5  1.1.1.1  150.2 ms  149.8 ms  150.0 ms
`;

describe("reading traceroute output", () => {
  it("reads one probe per hop, with a lone star for a silent hop", () => {
    expect(parseTraceroute(TRACEROUTE_N)).toStrictEqual([
      { num: 1, host: "192.168.1.1", avgMs: 0.512 },
      { num: 2, host: "10.0.0.1", avgMs: 4.1 },
      { num: 3, host: SILENT_HOST },
      { num: 4, host: "41.33.12.9", avgMs: 11.872 },
      { num: 5, host: "2001:db8::1", avgMs: 24.1 },
    ]);
  });

  it("averages BusyBox's three probes and reads its padded stars", () => {
    const hops = parseTraceroute(BUSYBOX_TRACEROUTE);
    expect(hops.map((hop) => hop.num)).toEqual([1, 2, 3, 4, 5]);
    expect(hops[1]).toStrictEqual({ num: 2, host: "10.0.0.1", avgMs: expect.closeTo(4, 5) as number });
    expect(Math.round(hops[1]?.avgMs ?? 0)).toBe(4);
    expect(hops[2]).toStrictEqual({ num: 3, host: SILENT_HOST });
    expect(hops[3]?.avgMs).toBeCloseTo(12, 5);
  });

  it.each([
    ["three stars in one line", " 3 * * *", { num: 3, host: SILENT_HOST }],
    ["stars after a time", " 7  10.9.9.9  4 ms * * *", { num: 7, host: SILENT_HOST }],
    ["a host without times", " 9  10.0.0.9 !H", { num: 9, host: "10.0.0.9" }],
  ])("%s", (_name, line, hop) => {
    expect(parseTraceroute(line)).toStrictEqual([hop]);
  });

  it.each([
    ["empty output", ""],
    ["an unknown host", "traceroute: unknown host nosuch.invalid\n"],
    ["BusyBox's unknown host", "traceroute: bad address 'nosuch.invalid'\n"],
    ["a name that is not an address", " 1  router.lan (192.168.1.1)  0.4 ms"],
  ])("finds no hops in %s", (_name, text) => {
    expect(parseTraceroute(text)).toEqual([]);
  });

  it("colours hop times", () => {
    expect([0, 29.9, 30, 99.9, 100].map(hopTone)).toEqual(["good", "good", "warning", "warning", "bad"]);
  });
});
