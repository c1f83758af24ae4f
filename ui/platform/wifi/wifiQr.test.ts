import QRCode from "qrcode";
import { PNG } from "pngjs";

import type { WifiNetwork } from "../router";
import { QR_OPTIONS, QR_SIZE_PX, escapeWifiField, qrFileName, renderWifiQr, wifiQrPayload, wifiQrType } from "./wifiQr";

function network(overrides: Partial<WifiNetwork> = {}): WifiNetwork {
  return { ssid: "Home", password: "secret12", band: "ghz24", enabled: true, security: "wpa2", ...overrides };
}

describe("join-code escaping", () => {
  it.each([
    ["Home;Net", "Home\\;Net"],
    ["a:b", "a\\:b"],
    ["back\\slash", "back\\\\slash"],
    ["one,two", "one\\,two"],
    ['say "hi"', 'say \\"hi\\"'],
    // The escape backslashes added for ; are not doubled again by the backslash rule.
    ["\\;", "\\\\\\;"],
    ['x;y:z\\w,v"u', 'x\\;y\\:z\\\\w\\,v\\"u'],
    ["plain name", "plain name"],
    ["", ""],
  ])("%j is written %j", (raw, escaped) => {
    expect(escapeWifiField(raw)).toBe(escaped);
  });
});

describe("join-code payload", () => {
  it("writes type, escaped name and escaped password", () => {
    expect(wifiQrPayload(network({ ssid: "Home;Net", password: "pa:ss\\word" }))).toBe(
      "WIFI:T:WPA;S:Home\\;Net;P:pa\\:ss\\\\word;;",
    );
  });

  it("adds H:true; before the final ; for a hidden network", () => {
    expect(wifiQrPayload(network({ hidden: true }))).toBe("WIFI:T:WPA;S:Home;P:secret12;H:true;;");
    expect(wifiQrPayload(network({ hidden: false }))).toBe("WIFI:T:WPA;S:Home;P:secret12;;");
  });

  it("gives an open network the nopass type and an empty password", () => {
    expect(wifiQrPayload(network({ security: "open", password: "" }))).toBe("WIFI:T:nopass;S:Home;P:;;");
    expect(wifiQrPayload(network({ security: "open", password: "left-over" }))).toBe("WIFI:T:nopass;S:Home;P:;;");
  });

  it.each([
    ["open", "nopass"],
    ["wep", "WEP"],
    ["wpa", "WPA"],
    ["wpa2", "WPA"],
    ["wpa3", "WPA"],
    ["mixed", "WPA"],
    [undefined, "WPA"],
  ] as const)("security %s is type %s", (security, type) => {
    expect(wifiQrType(security)).toBe(type);
  });

  it("names the saved picture after the network", () => {
    expect(qrFileName("Home Net")).toBe("wifi-Home Net.png");
  });
});

describe("join-code picture", () => {
  it("is a 360 px PNG in the brand colours with a two-module quiet zone at level M", async () => {
    const payload = wifiQrPayload(network({ ssid: "Café;5G" }));
    const url = await renderWifiQr(payload);
    expect(url.startsWith("data:image/png;base64,")).toBe(true);
    const png = PNG.sync.read(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
    expect(png.width).toBe(QR_SIZE_PX);
    expect(png.height).toBe(QR_SIZE_PX);

    // Every module of the picture matches the level-M symbol of the payload.
    const symbol = QRCode.create(payload, { errorCorrectionLevel: "M" });
    const size = symbol.modules.size;
    const modulePx = QR_SIZE_PX / (size + 2 * QR_OPTIONS.margin);
    const pixel = (x: number, y: number) => {
      const at = (Math.floor(y) * png.width + Math.floor(x)) * 4;
      return [png.data[at], png.data[at + 1], png.data[at + 2]];
    };
    const DARK = [0x0e, 0x5e, 0x5e];
    const LIGHT = [0xff, 0xff, 0xff];
    // The quiet zone: two light modules around the symbol.
    expect(pixel(modulePx / 2, modulePx / 2)).toEqual(LIGHT);
    expect(pixel(1.5 * modulePx, (size / 2 + 2) * modulePx)).toEqual(LIGHT);
    let mismatches = 0;
    for (let row = 0; row < size; row++) {
      for (let col = 0; col < size; col++) {
        const shown = pixel((col + 2.5) * modulePx, (row + 2.5) * modulePx);
        const expected = symbol.modules.get(row, col) ? DARK : LIGHT;
        if (shown.join() !== expected.join()) mismatches++;
      }
    }
    expect(mismatches).toBe(0);
  });
});
