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

const FOCUSABLE =
  "a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [contenteditable='true'], [tabindex]:not([tabindex='-1'])";

/** The controls of `container` that Tab reaches, in Tab order (the page uses no positive tabindex). */
export function tabStops(container: HTMLElement): HTMLElement[] {
  return Array.from(container.querySelectorAll<HTMLElement>(FOCUSABLE)).filter((element) => !element.closest("[inert]"));
}

/**
 * Keeps Tab and Shift+Tab inside `container`: past the last control the focus comes back to the
 * first and the other way round, so a keyboard user never lands on the page behind a modal.
 */
export function keepTabInside(event: KeyboardEvent, container: HTMLElement): void {
  if (event.key !== "Tab" || event.altKey || event.ctrlKey || event.metaKey) return;
  const stops = tabStops(container);
  const first = stops[0];
  const last = stops[stops.length - 1];
  if (!first || !last) {
    event.preventDefault();
    container.focus();
    return;
  }
  const active = document.activeElement;
  const outside = !(active instanceof Node) || !container.contains(active);
  if (event.shiftKey && (active === first || active === container || outside)) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && (active === last || outside)) {
    event.preventDefault();
    first.focus();
  }
}

/**
 * Moves the focus into a dialog when it opens (its body's first field, else the dialog itself),
 * keeps Tab cycling inside it while it is open, and gives the focus back to where it was when the
 * dialog closes.
 */
export function useDialogFocus(dialogRef: RefObject<HTMLElement | null>): void {
  useEffect(() => {
    const previous = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const body = dialogRef.current?.querySelector<HTMLElement>(".kit-dialog-body");
    const first = body?.querySelector<HTMLElement>("input, select, textarea, [contenteditable='true']");
    (first ?? dialogRef.current)?.focus();
    const onKey = (event: KeyboardEvent) => {
      if (dialogRef.current) keepTabInside(event, dialogRef.current);
    };
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("keydown", onKey);
      previous?.focus();
    };
  }, []);
}

/**
 * Whether a modal dialog of a screen is open. The shell's chords stand still meanwhile: jumping to
 * another section would unmount the dialog and lose its step (the Wi-Fi rejoin after a password
 * change, a half-typed reservation).
 */
export function modalDialogOpen(root: ParentNode = document): boolean {
  // The shell's own overlays (palette, help) mark themselves: its chords are what close them.
  return root.querySelector('[role="dialog"][aria-modal="true"]:not([data-shell-overlay])') !== null;
}
