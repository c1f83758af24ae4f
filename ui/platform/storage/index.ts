// The interface's persistent state: a synchronous copy of the Host's store with one accessor per key.

export {
  flushStorage,
  hostStore,
  loadStorage,
  onStorageChange,
  refreshAll,
  refreshKey,
  resetStorage,
  storage,
  type PersistentStore,
} from "./backing";
export { KEY_PREFIX, StorageKey, deviceTypeKey, explainerDismissedKey } from "./keys";
export { StoreEvents, onStoreEvent, raiseStoreEvent, storeEventFor, type StoreEventName } from "./events";
export { SECTION_IDS, isSectionId, type SectionId } from "./sections";
export * from "./preferences";
export { ALIAS_CAP, aliasOf, readAliases, setAlias } from "./aliases";
export {
  BLOCKED_URL_CAP,
  addBlockedUrl,
  clearBlockedUrls,
  listBlockedUrls,
  removeBlockedUrl,
  saveBlockedUrls,
} from "./blockedUrls";
export { AUDIT_CAP, appendAudit, clearAudit, parseAudit, readAudit, replaceAudit, type AuditEntry } from "./audit";
export {
  SPEEDTEST_HISTORY_CAP,
  appendSpeedtestRun,
  readSpeedtestHistory,
  type SpeedtestRun,
} from "./speedtestHistory";
export {
  DEFAULT_SHORTCUTS,
  SHORTCUT_IDS,
  readShortcuts,
  resetShortcuts,
  setShortcut,
  type ShortcutChord,
  type ShortcutId,
  type Shortcuts,
} from "./shortcuts";
export {
  clearDataPlan,
  readDataPlan,
  readUsageStore,
  saveDataPlan,
  writeUsageStore,
  type CounterReading,
  type DataPlan,
  type UsageStore,
} from "./dataUsage";
export { wipeLocalData } from "./wipe";
export {
  applyConfigImport,
  buildConfigExport,
  configExportFileName,
  configExportText,
  downloadConfigExport,
  importConfigText,
  type ConfigExport,
} from "./configExport";
