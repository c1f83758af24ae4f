import type { AdapterDescriptor } from "../../platform/router/registry";

/** The rows whose vendor, model, short name or id contain the search text (case and outer blanks ignored). */
export function filterModels(rows: readonly AdapterDescriptor[], search: string): AdapterDescriptor[] {
  const needle = search.trim().toLowerCase();
  if (needle === "") return [...rows];
  return rows.filter((row) => [row.vendor, row.model, row.shortName, row.id].some((field) => field.toLowerCase().includes(needle)));
}
