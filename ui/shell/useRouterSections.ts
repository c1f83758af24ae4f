import { useQuery } from "@tanstack/react-query";
import { useMemo } from "react";

import type { RouterInfo } from "../platform/router";
import { routerInfoQuery } from "../platform/routerInfo/api";
import { supportedSections, type SectionId } from "./sections";

/**
 * The sections the router declares. Until its information has been read, and when the read fails,
 * every section counts as supported (the mode still narrows them).
 */
export function useRouterSections(adapter: { detectRouter(): Promise<RouterInfo> }): SectionId[] {
  const info = useQuery(routerInfoQuery(adapter));
  const declared = info.data?.capabilities?.supportedSections;
  return useMemo(() => supportedSections(declared), [declared]);
}
