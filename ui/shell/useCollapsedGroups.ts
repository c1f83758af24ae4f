import { useCallback, useState } from "react";

import { readSidebarCollapsed, saveSidebarCollapsed } from "../platform/storage";

/** The sidebar groups folded away by the user, remembered across restarts. */
export function useCollapsedGroups(): [ReadonlySet<string>, (group: string) => void] {
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(() => new Set(readSidebarCollapsed()));
  const toggle = useCallback((group: string) => {
    setCollapsed((current) => {
      const next = new Set(current);
      if (next.has(group)) next.delete(group);
      else next.add(group);
      saveSidebarCollapsed([...next]);
      return next;
    });
  }, []);
  return [collapsed, toggle];
}
