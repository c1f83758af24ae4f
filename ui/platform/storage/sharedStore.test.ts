import { afterEach, describe, expect, it, vi } from "vitest";

import type { PersistentStore } from "./backing";

type StorageModule = typeof import("./index");

/**
 * The Host's store as the pages reach it: one map, with append and merge done on the Host's own
 * value (as store_append and store_merge do), and a notice to every page after each change.
 */
class FakeHost {
  readonly disk = new Map<string, string>();
  readonly pages: StorageModule[] = [];
  readonly calls: string[] = [];

  private changed(key: string): void {
    // Announced after the write has landed, like the Host's store_changed.
    for (const page of this.pages) void page.refreshKey(key);
  }

  private json(key: string): unknown {
    try {
      return JSON.parse(this.disk.get(key) ?? "null") as unknown;
    } catch {
      return null;
    }
  }

  store(): PersistentStore {
    return {
      loadAll: () => Promise.resolve(Object.fromEntries(this.disk)),
      get: (key) => Promise.resolve(this.disk.get(key) ?? null),
      set: (key, value) => {
        this.calls.push(`set ${key}`);
        this.disk.set(key, value);
        this.changed(key);
        return Promise.resolve();
      },
      remove: (key) => {
        this.calls.push(`remove ${key}`);
        this.disk.delete(key);
        this.changed(key);
        return Promise.resolve();
      },
      append: (key, entry, cap) => {
        this.calls.push(`append ${key}`);
        const current = this.json(key);
        const list = [...(Array.isArray(current) ? current : []), entry];
        this.disk.set(key, JSON.stringify(list.slice(Math.max(0, list.length - cap))));
        this.changed(key);
        return Promise.resolve();
      },
      merge: (key, field, value, cap) => {
        this.calls.push(`merge ${key}`);
        const current = this.json(key);
        const map = typeof current === "object" && current !== null && !Array.isArray(current) ? { ...current } : {};
        if (value === null) delete (map as Record<string, unknown>)[field];
        else (map as Record<string, unknown>)[field] = value;
        const fields = Object.keys(map);
        if (cap !== undefined) for (const oldest of fields.slice(0, Math.max(0, fields.length - cap))) delete (map as Record<string, unknown>)[oldest];
        this.disk.set(key, JSON.stringify(map));
        this.changed(key);
        return Promise.resolve();
      },
    };
  }

  /** A page of its own: a fresh copy of the storage modules, loaded from this Host. */
  async openPage(): Promise<StorageModule> {
    vi.resetModules();
    const page = await import("./index");
    await page.loadStorage(this.store());
    this.pages.push(page);
    return page;
  }
}

/** Lets every queued write, notice and read-back run to its end. */
async function settle(pages: StorageModule[]): Promise<void> {
  for (let round = 0; round < 3; round += 1) {
    for (const page of pages) await page.flushStorage();
  }
}

afterEach(() => {
  vi.restoreAllMocks();
});

describe("two pages on one Host", () => {
  it("each appends an audit entry and both end up with both, none erased", async () => {
    const host = new FakeHost();
    const first = await host.openPage();
    const second = await host.openPage();

    first.appendAudit({ action: "mac.add", target: "aa:bb" }, 1);
    second.appendAudit({ action: "wifi.password.change" }, 2);
    await settle(host.pages);

    for (const page of host.pages) {
      expect(page.readAudit().map((entry) => entry.action)).toEqual(["mac.add", "wifi.password.change"]);
    }
    expect(JSON.parse(host.disk.get("brivane:audit-log")!)).toHaveLength(2);
    // The list is never written back whole from a page's copy.
    expect(host.calls).toEqual(["append brivane:audit-log", "append brivane:audit-log"]);
  });

  it("each sets an alias and both see both; a removal on one removes it on the other", async () => {
    const host = new FakeHost();
    host.disk.set("brivane:device-aliases", JSON.stringify({ "00:11": "Printer" }));
    const first = await host.openPage();
    const second = await host.openPage();
    const heard = vi.fn();
    window.addEventListener("aliases:changed", heard);

    first.setAlias("AA:BB ", "Phone");
    second.setAlias("cc:dd", "TV");
    await settle(host.pages);
    for (const page of host.pages) {
      expect(page.readAliases()).toEqual({ "00:11": "Printer", "aa:bb": "Phone", "cc:dd": "TV" });
    }

    second.setAlias("aa:bb", "  ");
    await settle(host.pages);
    expect(first.aliasOf("aa:bb")).toBeNull();
    expect(first.aliasOf("00:11")).toBe("Printer");
    // Pages redraw their alias lookups when another page changed one.
    expect(heard).toHaveBeenCalled();
    window.removeEventListener("aliases:changed", heard);
  });

  it("the speed-test history keeps its cap on the Host as well", async () => {
    const host = new FakeHost();
    host.disk.set("brivane:speedtest-history", JSON.stringify(Array.from({ length: 50 }, (_, i) => ({ ts: i, durationSec: 1 }))));
    const page = await host.openPage();
    page.appendSpeedtestRun({ downMbps: 1, upMbps: 1, pingMs: 1, jitterMs: 1, durationSec: 9 }, 100);
    await settle(host.pages);
    const stored = JSON.parse(host.disk.get("brivane:speedtest-history")!) as { ts: number }[];
    expect(stored).toHaveLength(50);
    expect(stored[0]!.ts).toBe(1);
    expect(page.readSpeedtestHistory().at(-1)!.ts).toBe(100);
  });
});

describe("reading back a changed key", () => {
  it("keeps a change this page made after the read began; its own notice brings the newer value", async () => {
    vi.resetModules();
    const page = await import("./index");
    let answer: ((value: string | null) => void) | undefined;
    const disk: PersistentStore = {
      loadAll: () => Promise.resolve({ "brivane:theme": "light" }),
      get: () => new Promise((resolve) => (answer = resolve)),
      set: () => Promise.resolve(),
      remove: () => Promise.resolve(),
    };
    await page.loadStorage(disk);
    const read = page.refreshKey("brivane:theme");
    await vi.waitFor(() => expect(answer).toBeDefined());
    page.storage.setItem("brivane:theme", "dark");
    answer!("system");
    await read;
    expect(page.storage.getItem("brivane:theme")).toBe("dark");
  });

  it("keeps a change made while the read still waited behind this page's earlier writes", async () => {
    vi.resetModules();
    const page = await import("./index");
    const disk = new Map<string, string>();
    let finishWrite: (() => void) | undefined;
    await page.loadStorage({
      loadAll: () => Promise.resolve({}),
      get: (key) => Promise.resolve(disk.get(key) ?? null),
      set: (key, value) =>
        new Promise<void>((resolve) => {
          finishWrite = () => {
            disk.set(key, value);
            resolve();
          };
        }),
      remove: () => Promise.resolve(),
    });
    page.storage.setItem("brivane:isp", "we");
    const read = page.refreshKey("brivane:isp");
    page.storage.setItem("brivane:isp", "orange");
    await vi.waitFor(() => expect(finishWrite).toBeDefined());
    finishWrite!();
    await read;
    // The read saw the Host before the second write landed; the copy keeps the newer value.
    expect(page.storage.getItem("brivane:isp")).toBe("orange");
  });

  it("announces a key whose value differs, and only then; a removed key goes from the copy", async () => {
    vi.resetModules();
    const page = await import("./index");
    const disk = new Map([
      ["brivane:audit-log", "[]"],
      ["brivane:isp", "we"],
    ]);
    await page.loadStorage({
      loadAll: () => Promise.resolve(Object.fromEntries(disk)),
      get: (key) => Promise.resolve(disk.get(key) ?? null),
      set: () => Promise.resolve(),
      remove: () => Promise.resolve(),
    });
    const heard: string[] = [];
    const stop = page.onStorageChange((key) => heard.push(key));

    await page.refreshKey("brivane:audit-log");
    disk.set("brivane:audit-log", '[{"action":"reboot","ts":3}]');
    disk.delete("brivane:isp");
    disk.set("brivane:onboarded", "1");
    await page.refreshAll();
    stop();

    expect(heard.sort()).toEqual(["brivane:audit-log", "brivane:isp", "brivane:onboarded"]);
    expect(page.readAudit()).toEqual([{ action: "reboot", ts: 3 }]);
    expect(page.storage.getItem("brivane:isp")).toBeNull();
  });

  it("a failed read leaves the copy as it was and says why", async () => {
    vi.resetModules();
    const page = await import("./index");
    const log = vi.spyOn(console, "error").mockImplementation(() => undefined);
    await page.loadStorage({
      loadAll: () => Promise.resolve({ "brivane:isp": "we" }),
      get: () => Promise.reject({ kind: "Internal", message: "store: database is locked" }),
      set: () => Promise.resolve(),
      remove: () => Promise.resolve(),
    });
    await page.refreshKey("brivane:isp");
    expect(page.storage.getItem("brivane:isp")).toBe("we");
    expect(String(log.mock.calls[0]?.[0])).toContain("database is locked");
  });
});
