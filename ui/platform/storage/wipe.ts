import { storage } from "./backing";
import { KEY_PREFIX } from "./keys";

/** Settings → Reset: removes every `brivane:` key; data-usage keys and keychain items stay. */
export function wipeLocalData(): void {
  for (const key of storage.keys()) {
    if (key.startsWith(KEY_PREFIX)) storage.removeItem(key);
  }
}
