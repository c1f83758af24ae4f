import { afterEach, describe, expect, it } from "vitest";

import { resetStorage, storage } from "../../platform/storage";
import { compareIdentity, isLoopbackAddress, recallRouterIdentity, recordRouterIdentity, type RouterIdentity } from "./routerIdentity";

const MAC = "a4:2b:b0:11:22:33";
const CERT = "1f".repeat(32);
const OTHER_MAC = "02:00:00:00:00:99";
const OTHER_CERT = "e0".repeat(32);
const id = (mac: string | null, certificate: string | null): RouterIdentity => ({ mac, certificate });

describe("compareIdentity", () => {
  it.each<[string, RouterIdentity | null, RouterIdentity, string]>([
    ["the same router", id(MAC, CERT), id(MAC, CERT), "match"],
    ["the same router, hardware address written in capitals", id(MAC, CERT), id(MAC.toUpperCase(), CERT), "match"],
    ["a router without HTTPS, same hardware address", id(MAC, null), id(MAC, null), "match"],
    ["the café's box: another hardware address", id(MAC, CERT), id(OTHER_MAC, CERT), "different"],
    ["another certificate behind the same hardware address", id(MAC, CERT), id(MAC, OTHER_CERT), "different"],
    ["both differ", id(MAC, CERT), id(OTHER_MAC, OTHER_CERT), "different"],
    ["one differs while the other cannot be read", id(MAC, CERT), id(null, OTHER_CERT), "different"],
    ["nothing recorded (remembered before identities were kept)", null, id(MAC, CERT), "unconfirmed"],
    ["an empty record", id(null, null), id(MAC, CERT), "unconfirmed"],
    ["the hardware address cannot be read now", id(MAC, CERT), id(null, CERT), "unconfirmed"],
    ["HTTPS does not answer now", id(MAC, CERT), id(MAC, null), "unconfirmed"],
    ["HTTPS answers where it did not before", id(MAC, null), id(MAC, CERT), "unconfirmed"],
    ["nothing can be read now", id(MAC, CERT), id(null, null), "unconfirmed"],
  ])("%s", (_name, recorded, current, verdict) => {
    expect(compareIdentity(recorded, current)).toBe(verdict);
  });
});

describe("isLoopbackAddress", () => {
  it.each([
    ["127.0.0.1", true],
    ["127.0.0.2", true],
    ["127.255.255.254", true],
    ["::1", true],
    ["[::1]", true],
    ["192.168.1.1", false],
    ["10.127.0.1", false],
    ["128.0.0.1", false],
    ["127.0.0", false],
    ["127.0.0.256", false],
    ["127.0.0.1.5", false],
    ["localhost.example", false],
    ["", false],
  ])("%s → %s", (host, loopback) => {
    expect(isLoopbackAddress(host)).toBe(loopback);
  });
});

describe("the recorded identity", () => {
  afterEach(() => resetStorage());

  it("is kept per address in the state store and read back", () => {
    resetStorage();
    recordRouterIdentity("192.168.1.1", id(MAC.toUpperCase(), CERT));
    recordRouterIdentity("192.168.8.1", id(OTHER_MAC, null));
    expect(recallRouterIdentity("192.168.1.1")).toEqual(id(MAC, CERT));
    expect(recallRouterIdentity("192.168.8.1")).toEqual(id(OTHER_MAC, null));
    expect(recallRouterIdentity("10.0.0.1")).toBeNull();
    expect(JSON.parse(storage.getItem("brivane:router-identity:192.168.1.1") ?? "")).toEqual({ mac: MAC, certificate: CERT });
  });

  it.each(["not json", "null", "42", '"text"'])("a damaged record %s counts as none or empty", (text) => {
    resetStorage({ "brivane:router-identity:192.168.1.1": text });
    const recalled = recallRouterIdentity("192.168.1.1");
    expect(compareIdentity(recalled, id(MAC, CERT))).toBe("unconfirmed");
  });
});
