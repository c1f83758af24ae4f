// The interface's "local storage": a synchronous in-memory copy of the Host's key-value store,
// loaded once before the first render and written through on every change. Writes to the Host
// are queued one after another so that the disk ends up in the order the interface wrote.

import { hasHostChannel } from "../bridge/channel";
import { invoke } from "../bridge/invoke";
import { toBridgeError } from "../bridge/bridgeError";

/** Where the copy is persisted; absent in tests and in a plain browser. */
export interface PersistentStore {
  loadAll(): Promise<Record<string, string>>;
  set(key: string, value: string): Promise<void>;
  remove(key: string): Promise<void>;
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
};

const memory = new Map<string, string>();
let persistent: PersistentStore | undefined;
let pending: Promise<void> = Promise.resolve();

function describe(e: unknown): string {
  const error = toBridgeError(e);
  return `${error.kind}: ${error.message}`;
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
  if (!store) return;
  try {
    const entries = await store.loadAll();
    for (const [key, value] of Object.entries(entries)) memory.set(key, value);
    persistent = store;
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
  for (const [key, value] of Object.entries(entries)) memory.set(key, value);
}

/** A synchronous store of strings with the shape of the web's localStorage. */
export const storage = {
  getItem(key: string): string | null {
    return memory.get(key) ?? null;
  },
  setItem(key: string, value: string): void {
    const text = String(value);
    memory.set(key, text);
    writeThrough(`"${key}"`, (store) => store.set(key, text));
  },
  removeItem(key: string): void {
    if (!memory.delete(key)) return;
    writeThrough(`removal of "${key}"`, (store) => store.remove(key));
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
