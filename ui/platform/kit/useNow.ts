import { useEffect, useState } from "react";

/**
 * The current time, renewed every `intervalMs` so ages and countdowns on screen move on. When
 * `restartOn` changes the time is taken again at once and the interval starts over, so a text
 * that depends on a new moment (a fresh read, new router activity) is right straight away.
 */
export function useNow(intervalMs: number, restartOn?: unknown): number {
  const [now, setNow] = useState(Date.now);
  useEffect(() => {
    setNow(Date.now());
    const timer = window.setInterval(() => setNow(Date.now()), intervalMs);
    return () => window.clearInterval(timer);
  }, [intervalMs, restartOn]);
  return now;
}
