import { useLanguage } from "../i18n";
import { updatedAgoText } from "./time";
import { useNow } from "./useNow";

const TICK_MS = 15_000;

/** "Updated 45s ago" for a cached result, once it has been read at least once. */
export function UpdatedAgo({ updatedAt }: { updatedAt: number }) {
  // Subscribing redraws the text when the language changes.
  useLanguage();
  const now = useNow(TICK_MS, updatedAt);
  if (!updatedAt) return null;
  return <span className="kit-updated-ago">{updatedAgoText(updatedAt, now)}</span>;
}
