import { describe, expect, it, vi } from "vitest";

import type { FirmwareInfo } from "../../platform/router";
import { SessionRouterAdapter, type EngineAdapter, type EngineOpener } from "./sessionRouterAdapter";

/** An engine whose adapters record what they were asked, each knowing its own address. */
function fakeEngine(options: { failFirstOpen?: boolean } = {}) {
  const opened: Array<{ adapterId: string; address: string; adapter: EngineAdapter }> = [];
  let failNext = options.failFirstOpen ?? false;
  const open: EngineOpener = (adapterId, address) => {
    if (failNext) {
      failNext = false;
      return Promise.reject(new Error("engine busy"));
    }
    const adapter = {
      session: `s${opened.length + 1}`,
      address,
      authenticate: vi.fn(() => Promise.resolve()),
      logout: vi.fn(() => Promise.resolve()),
      close: vi.fn(() => Promise.resolve()),
      // A method that needs its own object, as the real proxy's methods do.
      getFirmwareInfo(this: { address: string }): Promise<FirmwareInfo> {
        return Promise.resolve({ deviceType: this.address, serialNumber: "", hardwareVersion: "", softwareVersion: "", bootVersion: "" });
      },
    } as unknown as EngineAdapter;
    opened.push({ adapterId, address, adapter });
    return Promise.resolve(adapter);
  };
  return { open, opened };
}

describe("SessionRouterAdapter", () => {
  it("normalises the address it is given", () => {
    const adapter = new SessionRouterAdapter("zte-h188a-v6", fakeEngine().open);
    adapter.gatewayIp = "HTTPS://192.168.1.1//";
    expect(adapter.gatewayIp).toBe("192.168.1.1");
  });

  it("refuses operations before a sign-in and forwards them to the engine adapter after", async () => {
    const engine = fakeEngine();
    const adapter = new SessionRouterAdapter("zte-h188a-v6", engine.open);
    await expect(adapter.getFirmwareInfo()).rejects.toMatchObject({ name: "NotAuthenticatedException" });
    expect(engine.opened).toEqual([]);

    adapter.gatewayIp = "127.0.0.5";
    await adapter.authenticate("admin", "secret");
    expect(engine.opened.map(({ adapterId, address }) => [adapterId, address])).toEqual([["zte-h188a-v6", "127.0.0.5"]]);
    expect(engine.opened[0]?.adapter.authenticate).toHaveBeenCalledWith("admin", "secret");
    expect((await adapter.getFirmwareInfo()).deviceType).toBe("127.0.0.5");
    expect(adapter.session).toBe("s1");
  });

  it("opens a new engine adapter when the address changed, closing the former one", async () => {
    const engine = fakeEngine();
    const adapter = new SessionRouterAdapter("huawei-hg8145", engine.open);
    adapter.gatewayIp = "127.0.0.5";
    await adapter.authenticate("admin", "a");
    await adapter.authenticate("admin", "b");
    expect(engine.opened).toHaveLength(1);

    adapter.gatewayIp = "127.0.0.6";
    await expect(adapter.getFirmwareInfo()).rejects.toMatchObject({ name: "NotAuthenticatedException" });
    await adapter.authenticate("admin", "c");
    expect(engine.opened.map((o) => o.address)).toEqual(["127.0.0.5", "127.0.0.6"]);
    await vi.waitFor(() => expect(engine.opened[0]?.adapter.close).toHaveBeenCalled());
    expect((await adapter.getFirmwareInfo()).deviceType).toBe("127.0.0.6");
  });

  it("lets overlapping sign-ins share one engine adapter", async () => {
    const engine = fakeEngine();
    const adapter = new SessionRouterAdapter("zte-h188a-v6", engine.open, "127.0.0.5");
    await Promise.all([adapter.authenticate("admin", "x"), adapter.authenticate("admin", "y")]);
    expect(engine.opened).toHaveLength(1);
    expect(engine.opened[0]?.adapter.authenticate).toHaveBeenCalledTimes(2);
  });

  it("tries to open again after a failed open, and logs out only a signed-in adapter", async () => {
    const engine = fakeEngine({ failFirstOpen: true });
    const adapter = new SessionRouterAdapter("zte-h188a-v6", engine.open, "127.0.0.5");
    await expect(adapter.logout()).resolves.toBeUndefined();
    await expect(adapter.authenticate("admin", "x")).rejects.toThrow("engine busy");
    await adapter.authenticate("admin", "x");
    await adapter.logout();
    expect(engine.opened[0]?.adapter.logout).toHaveBeenCalledTimes(1);
  });
});
