import { resetStorage, storage } from "../storage/backing";
import { AUDIT_CAP, appendAudit, clearAudit, readAudit } from "./index";

const KEY = "brivane:audit-log";

beforeEach(() => resetStorage());

function storeRaw(value: unknown) {
  storage.setItem(KEY, typeof value === "string" ? value : JSON.stringify(value));
}

describe("audit log store", () => {
  it("appends entries oldest first, stamped with the time of writing", () => {
    appendAudit({ action: "mac.add", target: "aa:bb:cc:dd:ee:ff", detail: "Printer" }, 1_000);
    appendAudit({ action: "admin.password.change" }, 2_000);
    expect(readAudit()).toEqual([
      { action: "mac.add", target: "aa:bb:cc:dd:ee:ff", detail: "Printer", ts: 1_000 },
      { action: "admin.password.change", ts: 2_000 },
    ]);
    expect(JSON.parse(storage.getItem(KEY) ?? "null")).toHaveLength(2);
  });

  it("drops the first entry when the 501st is written", () => {
    storeRaw(Array.from({ length: AUDIT_CAP }, (_, i) => ({ ts: i, action: `a${i}` })));
    appendAudit({ action: "newest" }, 9_999);
    const log = readAudit();
    expect(log).toHaveLength(500);
    expect(log[0]?.action).toBe("a1");
    expect(log[499]).toEqual({ action: "newest", ts: 9_999 });
  });

  it("keeps an imported log of 800 entries until the next append trims it to the newest 500", () => {
    storeRaw(Array.from({ length: 800 }, (_, i) => ({ ts: i, action: `a${i}` })));
    expect(readAudit()).toHaveLength(800);
    appendAudit({ action: "after-import" }, 10_000);
    const log = readAudit();
    expect(log).toHaveLength(500);
    expect(log[0]?.action).toBe("a301");
    expect(log.at(-1)?.action).toBe("after-import");
  });

  it.each([
    ["text that is not JSON", "{oops"],
    ["an object", { ts: 1, action: "x" }],
    ["a number", 42],
    ["null", null],
  ])("reads %s as an empty log, and the next append starts a new one", (_, raw) => {
    storeRaw(raw);
    expect(readAudit()).toEqual([]);
    appendAudit({ action: "reboot" }, 5);
    expect(readAudit()).toEqual([{ action: "reboot", ts: 5 }]);
  });

  it("leaves out elements that are not entries", () => {
    storeRaw([{ ts: 1, action: "ok" }, 7, "text", null, { ts: 2 }, { ts: 3, action: 9 }, [1]]);
    expect(readAudit()).toEqual([{ ts: 1, action: "ok" }]);
  });

  it("is empty when never written, and clear removes the key", () => {
    expect(readAudit()).toEqual([]);
    appendAudit({ action: "x" });
    clearAudit();
    expect(storage.getItem(KEY)).toBeNull();
    expect(readAudit()).toEqual([]);
  });
});
