import { useMemo } from "react";

import { CacheKey, useCachedRead } from "../platform/kit";
import type { RouterInfo } from "../platform/router";
import { supportedSections, type SectionId } from "./sections";

export const ROUTER_INFO_FRESH_MS = 60 * 60_000;

/**
 * The sections the router declares. Until its information has been read, and when the read fails,
 * every section counts as supported (the mode still narrows them).
 */
export function useRouterSections(adapter: { detectRouter(): Promise<RouterInfo> }): SectionId[] {
  const info = useCachedRead(CacheKey.routerInfo, () => adapter.detectRouter(), { freshForMs: ROUTER_INFO_FRESH_MS });
  const declared = info.data?.capabilities?.supportedSections;
  return useMemo(() => supportedSections(declared), [declared]);
}
