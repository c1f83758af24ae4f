// The narrow MAC list's small "Edit / Remove" menu, drawn over everything at a fixed place from its
// button so no scrolling container clips it; placed the same way as the devices screen's menu.

import { useCallback, useEffect, useLayoutEffect, useRef, useState, type CSSProperties } from "react";
import { createPortal } from "react-dom";

import { useEscapeKey } from "../../platform/kit";

export const ROW_MENU_WIDTH_PX = 200;
/** With less room than this below the button, the menu opens above it. */
export const ROW_MENU_HEIGHT_ALLOWANCE_PX = 110;
const EDGE_MARGIN_PX = 12;
const GAP_PX = 4;

export interface RowMenuPlacement {
  left: number;
  top?: number;
  /** Set when it opens above: the distance from the window's bottom edge. */
  bottom?: number;
}

/** Its left edge at the button's right edge minus its width, never nearer than 12 px to the window's left edge. */
export function placeRowMenu(button: Pick<DOMRect, "top" | "bottom" | "right">, windowHeight: number): RowMenuPlacement {
  const left = Math.max(EDGE_MARGIN_PX, button.right - ROW_MENU_WIDTH_PX);
  if (windowHeight - button.bottom < ROW_MENU_HEIGHT_ALLOWANCE_PX) return { left, bottom: windowHeight - button.top + GAP_PX };
  return { left, top: button.bottom + GAP_PX };
}

export interface RowMenuItem {
  id: string;
  label: string;
  danger?: boolean;
  onSelect: () => void;
}

export function RowMenu({ anchor, items, onClose, testId }: { anchor: HTMLElement; items: readonly RowMenuItem[]; onClose: () => void; testId: string }) {
  const menuRef = useRef<HTMLDivElement>(null);
  const [placement, setPlacement] = useState<RowMenuPlacement | null>(null);
  const closeRef = useRef(onClose);
  closeRef.current = onClose;

  const place = useCallback(() => {
    // The row went away (the list was re-read without it): nothing is left to act on.
    if (!anchor.isConnected) {
      closeRef.current();
      return;
    }
    setPlacement(placeRowMenu(anchor.getBoundingClientRect(), window.innerHeight));
  }, [anchor]);

  useLayoutEffect(place, [place]);

  useEffect(() => {
    window.addEventListener("scroll", place, true);
    window.addEventListener("resize", place);
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node | null;
      if (target && (menuRef.current?.contains(target) || anchor.contains(target))) return;
      closeRef.current();
    };
    document.addEventListener("mousedown", onPress);
    return () => {
      window.removeEventListener("scroll", place, true);
      window.removeEventListener("resize", place);
      document.removeEventListener("mousedown", onPress);
    };
  }, [place, anchor]);

  useEscapeKey(() => {
    onClose();
    anchor.focus();
  });

  useEffect(() => {
    menuRef.current?.querySelector<HTMLElement>("[role='menuitem']")?.focus();
  }, []);

  const style: CSSProperties = { position: "fixed", left: placement?.left ?? 0, inlineSize: ROW_MENU_WIDTH_PX };
  if (placement?.top !== undefined) style.top = placement.top;
  if (placement?.bottom !== undefined) style.bottom = placement.bottom;
  if (placement === null) style.visibility = "hidden";

  return createPortal(
    <div ref={menuRef} className="fw-menu" role="menu" style={style} data-testid={testId} data-placement={placement?.bottom !== undefined ? "above" : "below"}>
      {items.map((item) => (
        <button
          key={item.id}
          type="button"
          role="menuitem"
          className={item.danger ? "fw-menu-item fw-danger-text" : "fw-menu-item"}
          data-testid={`${testId}-${item.id}`}
          onClick={() => {
            onClose();
            item.onSelect();
          }}
        >
          {item.label}
        </button>
      ))}
    </div>,
    document.body,
  );
}
