// The audit log lives in the local store (its capped list and import rules are the store's); this
// folder adds how an entry reads on screen.
export { AUDIT_CAP, appendAudit, clearAudit, readAudit, type AuditEntry } from "../storage/audit";
export { renderAuditEntry, plainText } from "./renderAuditEntry";
export type { RenderedAuditEntry, AuditTone, AuditText } from "./renderAuditEntry";
export { AuditEntryRow } from "./AuditEntryRow";
export { useAuditLog } from "./useAuditLog";
