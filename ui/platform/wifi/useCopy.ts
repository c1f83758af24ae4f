import { useCallback } from "react";

import { errorMessage, useNotices } from "../kit";
import { copyText } from "./clipboard";

/**
 * Copies a text and sends the given success notice; a clipboard that refuses is reported as an
 * error notice rather than passed off as copied.
 */
export function useCopy(): (text: string, successMessage: string) => Promise<void> {
  const { show } = useNotices();
  return useCallback(
    async (text: string, successMessage: string) => {
      try {
        await copyText(text);
        show(successMessage, "confirmation");
      } catch (e) {
        show(errorMessage(e), "error");
      }
    },
    [show],
  );
}
