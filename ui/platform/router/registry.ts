// The router engine's registry as the interface sees it: the list of known models and the
// detection of the model at an address. Both run in the Host (`router_models`,
// `router_probe_page`); these wrappers only type the answers.

import { rethrowAsBridgeError, toBridgeError } from "../bridge/bridgeError";
import { invoke } from "../bridge/invoke";

/** One registry row as lists and the model button show it. */
export interface AdapterDescriptor {
  /** Stable identifier, also the key of the stored model choices (e.g. "zte-h188a-v6"). */
  id: string;
  vendor: string;
  model: string;
  /** Compact label of the model button. */
  shortName: string;
}

/** What the landing page at an address says about the model. Detection itself never fails. */
export type RouterProbeResult =
  | { result: "matched"; id: string }
  | { result: "no-match"; text: string }
  | { result: "unreachable"; error: string };

function text(value: unknown): string {
  return typeof value === "string" ? value : "";
}

function toDescriptor(row: unknown): AdapterDescriptor | null {
  if (typeof row !== "object" || row === null) return null;
  const record = row as Record<string, unknown>;
  const id = text(record.id);
  if (id === "") return null;
  return { id, vendor: text(record.vendor), model: text(record.model), shortName: text(record.shortName) };
}

/** The registry rows in table order (detection order; the first row is the default model). */
export async function listAdapters(): Promise<AdapterDescriptor[]> {
  let rows: unknown;
  try {
    rows = await invoke<unknown>("router_models");
  } catch (e) {
    return rethrowAsBridgeError(e);
  }
  if (!Array.isArray(rows)) return [];
  return rows.map(toDescriptor).filter((row): row is AdapterDescriptor => row !== null);
}

/**
 * Fetches the router's landing page at `host` and matches it against the registry's page
 * fingerprints. A failure of the command itself reads as `unreachable`, like a router that does
 * not answer: detection has no other way to fail.
 */
export async function probeRouterPage(host: string): Promise<RouterProbeResult> {
  let answer: unknown;
  try {
    answer = await invoke<unknown>("router_probe_page", { host });
  } catch (e) {
    return { result: "unreachable", error: toBridgeError(e).message };
  }
  const record = (typeof answer === "object" && answer !== null ? answer : {}) as Record<string, unknown>;
  switch (record.result) {
    case "matched":
      return { result: "matched", id: text(record.id) };
    case "no-match":
      return { result: "no-match", text: text(record.text) };
    case "unreachable":
      return { result: "unreachable", error: text(record.error) };
    default:
      return { result: "unreachable", error: "unrecognised detection answer" };
  }
}

/** The row of `id` in `rows`, or null for an id the registry does not know (e.g. from an older table). */
export function findDescriptor(rows: readonly AdapterDescriptor[], id: string | null | undefined): AdapterDescriptor | null {
  if (id === null || id === undefined) return null;
  return rows.find((row) => row.id === id) ?? null;
}
