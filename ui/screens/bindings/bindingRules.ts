// What the reservations screen filters by and what its add dialog accepts.

import { isDottedQuad } from "../../platform/router";
import type { DhcpBinding } from "../../platform/router";

/** Six pairs of hex digits joined by ":" or "-" (the router takes either). */
const MAC_PATTERN = /^([0-9a-fA-F]{2}[:-]){5}[0-9a-fA-F]{2}$/;

export const ALIAS_MAX_LENGTH = 32;

/** Keeps the reservations whose alias, MAC or address contains the trimmed, lower-cased text. */
export function filterBindings(bindings: readonly DhcpBinding[], text: string): DhcpBinding[] {
  const wanted = text.trim().toLowerCase();
  if (wanted === "") return [...bindings];
  return bindings.filter((binding) =>
    [binding.alias ?? "", binding.mac, binding.ip].some((value) => value.toLowerCase().includes(wanted)),
  );
}

export interface ReservationDraft {
  alias: string;
  mac: string;
  ip: string;
}

export type ReservationField = "mac" | "ip";

/** The fields that stop the dialog from sending. The alias is optional and capped by its input. */
export function reservationProblems(draft: ReservationDraft): ReservationField[] {
  const problems: ReservationField[] = [];
  if (!MAC_PATTERN.test(draft.mac.trim())) problems.push("mac");
  if (!isDottedQuad(draft.ip.trim())) problems.push("ip");
  return problems;
}

/**
 * The reservation sent: MAC trimmed and lower-cased with its separators as typed (the router's
 * own list then matches what the user sees), address trimmed, alias only when there is one.
 */
export function bindingOf(draft: ReservationDraft): DhcpBinding {
  const alias = draft.alias.trim();
  return { mac: draft.mac.trim().toLowerCase(), ip: draft.ip.trim(), ...(alias !== "" ? { alias } : {}) };
}
