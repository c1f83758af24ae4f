import { useCallback, useEffect, useState } from "react";

import { readSection, saveSection } from "../platform/storage";
import { isOpenable, type SectionId } from "./sections";

export interface ActiveSection {
  /** The section shown: the chosen one while it is offered, else the overview. */
  active: SectionId;
  /** Remembers `id` and makes it the chosen section, offered or not (the visibility rule follows). */
  selectSection: (id: SectionId) => void;
}

/**
 * The open section, remembered across restarts. A section that the router or the mode does not
 * offer (a stored one from another router, a numbered jump, advanced mode turned off) gives way to
 * the overview at once, and the overview is remembered instead.
 */
export function useActiveSection(visible: readonly SectionId[]): ActiveSection {
  const [chosen, setChosen] = useState<SectionId>(readSection);
  const selectSection = useCallback((id: SectionId) => {
    saveSection(id);
    setChosen(id);
  }, []);

  const offered = isOpenable(chosen, visible);
  useEffect(() => {
    if (!offered) selectSection("overview");
  }, [offered, selectSection]);

  return { active: offered ? chosen : "overview", selectSection };
}
