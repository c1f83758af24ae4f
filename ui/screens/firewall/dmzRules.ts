// What the DMZ screen's controls send and when they may.

import type { DmzConfig } from "../../platform/router";
import { isDottedQuad } from "./portForwardRules";

/**
 * The switch: on keeps the router's target, or takes the field's text as it stands when the router
 * has none; off always clears the target, so a later "on" does not silently reuse an old host.
 */
export function switchSends(next: boolean, config: DmzConfig, field: string): DmzConfig {
  if (!next) return { enabled: false, internalClient: "" };
  const current = config.internalClient.trim();
  return { enabled: true, internalClient: current !== "" ? current : field };
}

export const canApply = (field: string) => isDottedQuad(field);

/** Discard has something to restore only when the field differs from the router's target. */
export const canDiscard = (field: string, config: DmzConfig) => field.trim() !== config.internalClient.trim();
