// The audit log as a screen shows it: drawn again whenever it changes, whether this page appended
// the entry or another page open on the same Host did.

import { useMemo, useSyncExternalStore } from "react";

import { parseAudit, type AuditEntry } from "../storage/audit";
import { onStorageChange, storage } from "../storage/backing";
import { StorageKey } from "../storage/keys";

function subscribe(redraw: () => void): () => void {
  return onStorageChange((key) => {
    if (key === StorageKey.auditLog) redraw();
  });
}

function storedText(): string | null {
  return storage.getItem(StorageKey.auditLog);
}

/** The log, oldest first, current as of the last change. */
export function useAuditLog(): AuditEntry[] {
  // The stored text is the snapshot: it is the same string until the log changes.
  const text = useSyncExternalStore(subscribe, storedText);
  return useMemo(() => parseAudit(text), [text]);
}
