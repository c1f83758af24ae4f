import { useCallback, useRef, useState } from "react";

import { readSidebarCollapsed, saveSidebarCollapsed } from "../platform/storage";

/** The sidebar groups folded away by the user, remembered across restarts. */
export function useCollapsedGroups(): [ReadonlySet<string>, (group: string) => void] {
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(() => new Set(readSidebarCollapsed()));
  const current = useRef(collapsed);
  const toggle = useCallback((group: string) => {
    const next = new Set(current.current);
    if (next.has(group)) next.delete(group);
    else next.add(group);
    current.current = next;
    saveSidebarCollapsed([...next]);
    setCollapsed(next);
  }, []);
  return [collapsed, toggle];
}
