// Why the silent reconnect kept the saved password back, for the sign-in screen to say. The flow
// sets it; the warning panel of the sign-in screen reads it while that screen shows the address.

import { useSyncExternalStore } from "react";

import type { IdentityVerdict } from "../flow/routerIdentity";

export interface IdentityNotice {
  host: string;
  reason: Exclude<IdentityVerdict, "match">;
}

let current: IdentityNotice | null = null;
const listeners = new Set<() => void>();

function publish(notice: IdentityNotice | null): void {
  current = notice;
  for (const listener of [...listeners]) listener();
}

export function showIdentityNotice(notice: IdentityNotice): void {
  publish(notice);
}

export function clearIdentityNotice(): void {
  if (current !== null) publish(null);
}

export function identityNotice(): IdentityNotice | null {
  return current;
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useIdentityNotice(): IdentityNotice | null {
  return useSyncExternalStore(subscribe, identityNotice, identityNotice);
}
