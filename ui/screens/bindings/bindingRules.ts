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
 * The reservation sent: MAC trimmed, lower-cased and written with colons whatever separator was
 * typed (a dashed address is refused by the router's own pages, and would never match the device
 * it reserves for in the devices list or on removal), address trimmed, alias only when there is one.
 */
export function bindingOf(draft: ReservationDraft): DhcpBinding {
  const alias = draft.alias.trim();
  const mac = draft.mac.trim().toLowerCase().replaceAll("-", ":");
  return { mac, ip: draft.ip.trim(), ...(alias !== "" ? { alias } : {}) };
}
