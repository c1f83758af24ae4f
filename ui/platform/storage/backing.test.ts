import { afterEach, describe, expect, it, vi } from "vitest";

import { flushStorage, loadStorage, resetStorage, storage, type PersistentStore } from "./backing";

/** A persistent store in memory whose writes finish in reverse order unless the client queues them. */
function fakeDisk(initial: Record<string, string> = {}) {
  const disk = new Map(Object.entries(initial));
  let delay = 30;
  const store: PersistentStore & { disk: Map<string, string>; failNext: string | null } = {
    disk,
    failNext: null,
    loadAll: () => Promise.resolve(Object.fromEntries(disk)),
    set(key, value) {
      const wait = (delay = Math.max(0, delay - 10));
      return new Promise((resolve, reject) =>
        setTimeout(() => {
          if (store.failNext !== null) {
            reject({ kind: "Internal", message: store.failNext });
            store.failNext = null;
            return;
          }
          disk.set(key, value);
          resolve();
        }, wait),
      );
    },
    remove(key) {
      disk.delete(key);
      return Promise.resolve();
    },
  };
  return store;
}

afterEach(() => {
  resetStorage();
  vi.restoreAllMocks();
});

describe("storage backed by a persistent store", () => {
  it("loads every key before use and answers reads from memory at once", async () => {
    const disk = fakeDisk({ "brivane:lang": "ar", "zeph.dataUsage.plan": "{}" });
    await loadStorage(disk);
    expect(storage.getItem("brivane:lang")).toBe("ar");
    expect(storage.keys().sort()).toEqual(["brivane:lang", "zeph.dataUsage.plan"]);
    expect(storage.length).toBe(2);
  });

  it("reads after writes hold, and the disk ends up in the order of the writes", async () => {
    const disk = fakeDisk();
    await loadStorage(disk);
    storage.setItem("brivane:section", "wifi");
    storage.setItem("brivane:section", "dsl");
    storage.setItem("brivane:section", "lan");
    storage.setItem("brivane:theme", "dark");
    storage.removeItem("brivane:theme");
    expect(storage.getItem("brivane:section")).toBe("lan");
    expect(storage.getItem("brivane:theme")).toBeNull();
    await flushStorage();
    expect(Object.fromEntries(disk.disk)).toEqual({ "brivane:section": "lan" });
  });

  it("keeps a change whose write failed in memory, logs it, and goes on writing", async () => {
    const disk = fakeDisk();
    const log = vi.spyOn(console, "error").mockImplementation(() => undefined);
    await loadStorage(disk);
    disk.failNext = "store: write \"brivane:theme\": database or disk is full";
    storage.setItem("brivane:theme", "dark");
    storage.setItem("brivane:lang", "en");
    await flushStorage();
    expect(storage.getItem("brivane:theme")).toBe("dark");
    expect(disk.disk.get("brivane:lang")).toBe("en");
    expect(disk.disk.has("brivane:theme")).toBe(false);
    expect(log).toHaveBeenCalledTimes(1);
    expect(String(log.mock.calls[0]?.[0])).toContain("database or disk is full");
  });

  it("after a failed load keeps changes in memory only, so stored lists are not overwritten", async () => {
    const disk = fakeDisk({ "brivane:audit-log": "[1,2,3]" });
    disk.loadAll = () => Promise.reject({ kind: "Internal", message: "store: open: file is not a database" });
    const log = vi.spyOn(console, "error").mockImplementation(() => undefined);
    await loadStorage(disk);
    storage.setItem("brivane:audit-log", "[4]");
    await flushStorage();
    expect(storage.getItem("brivane:audit-log")).toBe("[4]");
    expect(disk.disk.get("brivane:audit-log")).toBe("[1,2,3]");
    expect(String(log.mock.calls[0]?.[0])).toContain("file is not a database");
  });

  it("without a Host keeps an in-memory map", async () => {
    await loadStorage();
    storage.setItem("k", "v");
    expect(storage.getItem("k")).toBe("v");
    expect(storage.key(0)).toBe("k");
    expect(storage.key(1)).toBeNull();
  });
});
