import { useCallback, useState } from "react";

import { readAdvancedMode, saveAdvancedMode } from "../platform/storage";

/** The simple/advanced mode: on stores the flag, off removes it. */
export function useAdvancedMode(): [boolean, (on: boolean) => void] {
  const [advancedMode, setState] = useState(readAdvancedMode);
  const setAdvancedMode = useCallback((on: boolean) => {
    saveAdvancedMode(on);
    setState(on);
  }, []);
  return [advancedMode, setAdvancedMode];
}
