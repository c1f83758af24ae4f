// The interface's "local storage": a synchronous in-memory copy of the Host's key-value store,
// loaded once before the first render and written through on every change. Writes to the Host
// are queued one after another so that the disk ends up in the order the interface wrote.
//
// Several pages may be open on one Host (the window and browser tabs of `--serve`), each with its
// own copy. Lists and maps that they all add to are changed on the Host entry by entry (append,
// merge), never written back whole from a copy that may lack another page's entries; and every
// change the Host announces is read back into this copy. A page without the command socket hears
// no announcements: it reads everything again when it comes back into view.

import { hasHostChannel, hostEventsArrive, onHostEvent, type HostEvent } from "../bridge/channel";
import { invoke } from "../bridge/invoke";
import { toBridgeError } from "../bridge/bridgeError";
import { raiseStoreEvent, storeEventFor } from "./events";

/** Where the copy is persisted; absent in tests and in a plain browser. */
export interface PersistentStore {
  loadAll(): Promise<Record<string, string>>;
  set(key: string, value: string): Promise<void>;
  remove(key: string): Promise<void>;
  /** One key's value, or null (reading back a key another page changed). */
  get?(key: string): Promise<string | null>;
  /** Appends to the JSON array under `key`, keeping the newest `cap`; without it the list is set whole. */
  append?(key: string, entry: unknown, cap: number): Promise<void>;
  /** Sets (or with null deletes) one field of the JSON object under `key`; without it the map is set whole. */
  merge?(key: string, field: string, value: string | null, cap?: number): Promise<void>;
}

export const hostStore: PersistentStore = {
  async loadAll() {
    const entries = await invoke<unknown>("store_entries");
    const out: Record<string, string> = {};
    if (entries && typeof entries === "object" && !Array.isArray(entries)) {
      for (const [key, value] of Object.entries(entries)) {
        if (typeof value === "string") out[key] = value;
      }
    }
    return out;
  },
  async set(key, value) {
    await invoke("store_set", { key, value });
  },
  async remove(key) {
    await invoke("store_remove", { key });
  },
  async get(key) {
    const value = await invoke<unknown>("store_get", { key });
    return typeof value === "string" ? value : null;
  },
  async append(key, entry, cap) {
    await invoke("store_append", { key, value: entry, cap });
  },
  async merge(key, field, value, cap) {
    await invoke("store_merge", { key, field, value, ...(cap === undefined ? {} : { cap }) });
  },
};

const memory = new Map<string, string>();
let persistent: PersistentStore | undefined;
let pending: Promise<void> = Promise.resolve();
/** Counts this page's own changes per key: a value read back is dropped when one came after the read began. */
const localChanges = new Map<string, number>();
/** Keys whose read-back is queued and not yet started; more notices for them add nothing. */
const refreshQueued = new Set<string>();
type KeyListener = (key: string) => void;
const keyListeners = new Set<KeyListener>();
let stopWatching: (() => void) | undefined;

function describe(e: unknown): string {
  const error = toBridgeError(e);
  return `${error.kind}: ${error.message}`;
}

function noteLocalChange(key: string): void {
  localChanges.set(key, (localChanges.get(key) ?? 0) + 1);
}

function changed(key: string): void {
  for (const listener of [...keyListeners]) listener(key);
}

/** A value read back from the Host differs: screens that follow the key's own event hear it too. */
function changedElsewhere(key: string): void {
  changed(key);
  const event = storeEventFor(key);
  if (event !== undefined) raiseStoreEvent(event);
}

function writeThrough(what: string, write: (store: PersistentStore) => Promise<void>): void {
  const store = persistent;
  if (!store) return;
  pending = pending.then(() =>
    write(store).catch((e: unknown) => {
      // The in-memory copy already holds the change; only its survival across a restart is lost.
      console.error(`local storage: ${what} was not saved: ${describe(e)}`);
    }),
  );
}

/**
 * Fills the in-memory copy from `store` (the Host's when the page has its channel). When loading
 * fails, the session keeps its changes in memory only: writing through after a failed load could
 * overwrite stored lists with fragments.
 */
export async function loadStorage(store: PersistentStore | undefined = hasHostChannel() ? hostStore : undefined): Promise<void> {
  memory.clear();
  persistent = undefined;
  stopWatching?.();
  stopWatching = undefined;
  if (!store) return;
  try {
    const entries = await store.loadAll();
    for (const [key, value] of Object.entries(entries)) memory.set(key, value);
    persistent = store;
    if (store === hostStore) stopWatching = watchHost();
  } catch (e) {
    console.error(`local storage: could not load the saved state, changes stay in memory: ${describe(e)}`);
  }
}

/** Resolves once every write queued so far has reached the persistent store (or failed). */
export function flushStorage(): Promise<void> {
  return pending;
}

/** Tests: an in-memory store holding exactly `entries`, with nothing persisted. */
export function resetStorage(entries: Record<string, string> = {}): void {
  memory.clear();
  persistent = undefined;
  pending = Promise.resolve();
  localChanges.clear();
  refreshQueued.clear();
  stopWatching?.();
  stopWatching = undefined;
  for (const [key, value] of Object.entries(entries)) memory.set(key, value);
}

/** Puts a value read from the Host into the copy; answers whether the copy changed. */
function adopt(key: string, value: string | null): boolean {
  if ((memory.get(key) ?? null) === value) return false;
  if (value === null) memory.delete(key);
  else memory.set(key, value);
  return true;
}

/**
 * Reads `key` back from the persistent store after every write queued so far, and takes the value
 * unless this page changed the key after asking (that change's own notice brings a newer read).
 */
export function refreshKey(key: string): Promise<void> {
  const store = persistent;
  if (!store?.get || refreshQueued.has(key)) return pending;
  refreshQueued.add(key);
  const read = store.get.bind(store);
  // Counted now: a change made after this point is queued behind the read, so the read misses it.
  const before = localChanges.get(key) ?? 0;
  pending = pending.then(async () => {
    refreshQueued.delete(key);
    try {
      const value = await read(key);
      if ((localChanges.get(key) ?? 0) === before && adopt(key, value)) changedElsewhere(key);
    } catch (e) {
      console.error(`local storage: could not read "${key}" again: ${describe(e)}`);
    }
  });
  return pending;
}

/** Reads every key back (after missed notices, or on a page that gets none), as refreshKey does. */
export function refreshAll(): Promise<void> {
  const store = persistent;
  if (!store) return pending;
  const before = new Map(localChanges);
  pending = pending.then(async () => {
    try {
      const entries = await store.loadAll();
      const keys = new Set([...memory.keys(), ...Object.keys(entries)]);
      for (const key of keys) {
        if ((localChanges.get(key) ?? 0) !== (before.get(key) ?? 0)) continue;
        if (adopt(key, entries[key] ?? null)) changedElsewhere(key);
      }
    } catch (e) {
      console.error(`local storage: could not read the saved state again: ${describe(e)}`);
    }
  });
  return pending;
}

/**
 * Calls `listener` with the key after every change of the copy: this page's own writes and values
 * read back from the Host alike. Answers the unsubscribe function.
 */
export function onStorageChange(listener: KeyListener): () => void {
  keyListeners.add(listener);
  return () => {
    keyListeners.delete(listener);
  };
}

/** Keeps the copy in step with the Host: its notices where they arrive, else a re-read on return. */
function watchHost(): () => void {
  const stopEvents = onHostEvent((event: HostEvent) => {
    if (event.event === "store_changed" && event.key !== undefined) void refreshKey(event.key);
    else if (event.event === "channel_reopened") void refreshAll();
  });
  if (typeof window === "undefined") return stopEvents;
  // Over plain HTTP nothing is pushed; another page's changes are picked up when this one is
  // looked at again (focused, or its tab shown).
  const onReturn = (): void => {
    if (!hostEventsArrive() && document.visibilityState !== "hidden") void refreshAll();
  };
  window.addEventListener("focus", onReturn);
  document.addEventListener("visibilitychange", onReturn);
  return () => {
    stopEvents();
    window.removeEventListener("focus", onReturn);
    document.removeEventListener("visibilitychange", onReturn);
  };
}

function readJsonText(text: string | null): unknown {
  if (text === null) return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** A synchronous store of strings with the shape of the web's localStorage. */
export const storage = {
  getItem(key: string): string | null {
    return memory.get(key) ?? null;
  },
  setItem(key: string, value: string): void {
    const text = String(value);
    memory.set(key, text);
    noteLocalChange(key);
    writeThrough(`"${key}"`, (store) => store.set(key, text));
    changed(key);
  },
  removeItem(key: string): void {
    if (!memory.delete(key)) return;
    noteLocalChange(key);
    writeThrough(`removal of "${key}"`, (store) => store.remove(key));
    changed(key);
  },
  /**
   * Appends `entry` to the JSON array under `key` (missing or unreadable: empty), keeping the newest
   * `cap`. The Host appends to its own value, so entries other pages added meanwhile stay.
   */
  appendItem(key: string, entry: unknown, cap: number): void {
    const current = readJsonText(memory.get(key) ?? null);
    const list = Array.isArray(current) ? [...(current as unknown[]), entry] : [entry];
    const text = JSON.stringify(list.length > cap ? list.slice(list.length - cap) : list);
    memory.set(key, text);
    noteLocalChange(key);
    writeThrough(`"${key}"`, (store) => (store.append ? store.append(key, entry, cap) : store.set(key, text)));
    changed(key);
  },
  /**
   * Sets `field` of the JSON object under `key` to `value`, or deletes it for null (missing or
   * unreadable: empty); with a `cap`, the oldest fields go until `cap` remain. The Host changes
   * that one field of its own value, so fields other pages set meanwhile stay.
   */
  mergeItem(key: string, field: string, value: string | null, cap?: number): void {
    const current = readJsonText(memory.get(key) ?? null);
    const map: Record<string, unknown> = isRecord(current) ? { ...current } : {};
    if (value === null) delete map[field];
    else map[field] = value;
    if (cap !== undefined) {
      const fields = Object.keys(map);
      for (const oldest of fields.slice(0, Math.max(0, fields.length - cap))) delete map[oldest];
    }
    const text = JSON.stringify(map);
    memory.set(key, text);
    noteLocalChange(key);
    writeThrough(`"${key}"`, (store) => (store.merge ? store.merge(key, field, value, cap) : store.set(key, text)));
    changed(key);
  },
  keys(): string[] {
    return [...memory.keys()];
  },
  key(index: number): string | null {
    return [...memory.keys()][index] ?? null;
  },
  get length(): number {
    return memory.size;
  },
};
