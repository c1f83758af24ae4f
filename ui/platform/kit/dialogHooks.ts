import { useEffect, useRef, type RefObject } from "react";

/**
 * Calls `onEscape` when Escape is pressed anywhere in the document, so a click on a backdrop does
 * not take the key away; while `ignored` holds (a dialog busy writing) the key does nothing. The
 * latest callback is the one called.
 */
export function useEscapeKey(onEscape: () => void, ignored = false): void {
  const latest = useRef({ onEscape, ignored });
  latest.current = { onEscape, ignored };
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || latest.current.ignored) return;
      event.preventDefault();
      latest.current.onEscape();
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, []);
}

/**
 * Moves the focus into a dialog when it opens (its body's first field, else the dialog itself) and
 * gives it back to where it was when the dialog closes.
 */
export function useDialogFocus(dialogRef: RefObject<HTMLElement | null>): void {
  useEffect(() => {
    const previous = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const body = dialogRef.current?.querySelector<HTMLElement>(".kit-dialog-body");
    const first = body?.querySelector<HTMLElement>("input, select, textarea, [contenteditable='true']");
    (first ?? dialogRef.current)?.focus();
    return () => previous?.focus();
  }, []);
}
