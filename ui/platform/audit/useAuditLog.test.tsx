import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";

import { appendAudit } from "../storage/audit";
import { loadStorage, refreshKey, resetStorage } from "../storage/backing";
import { useAuditLog } from "./useAuditLog";

afterEach(() => resetStorage());

describe("useAuditLog", () => {
  it("follows the log through this page's appends and entries read back from the Host", async () => {
    let hostLog = "[]";
    await loadStorage({
      loadAll: () => Promise.resolve({ "brivane:audit-log": hostLog }),
      get: () => Promise.resolve(hostLog),
      set: () => Promise.resolve(),
      remove: () => Promise.resolve(),
    });
    const { result } = renderHook(() => useAuditLog());
    expect(result.current).toEqual([]);

    act(() => {
      appendAudit({ action: "mac.remove", target: "aa:bb" }, 10);
    });
    expect(result.current).toEqual([{ action: "mac.remove", target: "aa:bb", ts: 10 }]);
    const drawn = result.current;

    // Another page appended after this one; the Host's list holds both.
    hostLog = '[{"action":"mac.remove","target":"aa:bb","ts":10},{"action":"reboot","ts":11}]';
    await act(() => refreshKey("brivane:audit-log"));
    expect(result.current.map((entry) => entry.action)).toEqual(["mac.remove", "reboot"]);
    expect(result.current).not.toBe(drawn);
  });
});
