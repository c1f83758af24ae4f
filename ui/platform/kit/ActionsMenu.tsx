// A row's actions menu: drawn over everything at a fixed place computed from its button, so no
// scrolling container clips it; it follows the button on scroll and resize. Every list with a
// per-row menu (devices, the narrow MAC filter list) opens this one, so they place, close and step
// through their items alike.

import { useCallback, useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type KeyboardEvent } from "react";
import { createPortal } from "react-dom";

import { useEscapeKey } from "./dialogHooks";
import "./ActionsMenu.css";

export const MENU_WIDTH_PX = 220;
/** With less room than this below the button, the menu opens above it. */
export const MENU_HEIGHT_ALLOWANCE_PX = 212;
export const MENU_EDGE_MARGIN_PX = 12;
const MENU_GAP_PX = 4;

export interface MenuPlacement {
  left: number;
  /** Set when the menu opens below the button. */
  top?: number;
  /** Set when it opens above: the distance from the window's bottom edge. */
  bottom?: number;
}

/**
 * Where a menu of that width opens for a button: its left edge at the button's right edge minus
 * the width but never nearer than 12 px to the window's left edge; below the button, or above it
 * when less than the height allowance remains below.
 */
export function placeMenu(
  button: Pick<DOMRect, "top" | "bottom" | "right">,
  windowHeight: number,
  width: number = MENU_WIDTH_PX,
  heightAllowance: number = MENU_HEIGHT_ALLOWANCE_PX,
): MenuPlacement {
  const left = Math.max(MENU_EDGE_MARGIN_PX, button.right - width);
  if (windowHeight - button.bottom < heightAllowance) return { left, bottom: windowHeight - button.top + MENU_GAP_PX };
  return { left, top: button.bottom + MENU_GAP_PX };
}

export interface MenuItem {
  id: string;
  label: string;
  danger?: boolean;
  onSelect: () => void;
}

interface ActionsMenuProps {
  /** The button that opened the menu; a press on it is left to the button (it toggles the menu). */
  anchor: HTMLElement;
  items: readonly MenuItem[];
  onClose: () => void;
  testId?: string;
  /** A short menu (two items) is narrower and needs less room below its button. */
  width?: number;
  heightAllowance?: number;
}

export function ActionsMenu({ anchor, items, onClose, testId, width = MENU_WIDTH_PX, heightAllowance = MENU_HEIGHT_ALLOWANCE_PX }: ActionsMenuProps) {
  const menuRef = useRef<HTMLDivElement>(null);
  const [placement, setPlacement] = useState<MenuPlacement | null>(null);
  const closeRef = useRef(onClose);
  closeRef.current = onClose;

  const place = useCallback(() => {
    // The row went away (the list was re-read without it): the menu has nothing left to act on.
    if (!anchor.isConnected) {
      closeRef.current();
      return;
    }
    setPlacement(placeMenu(anchor.getBoundingClientRect(), window.innerHeight, width, heightAllowance));
  }, [anchor, width, heightAllowance]);

  useLayoutEffect(place, [place]);

  useEffect(() => {
    // Capture: scrolling any container that holds the button moves it.
    window.addEventListener("scroll", place, true);
    window.addEventListener("resize", place);
    return () => {
      window.removeEventListener("scroll", place, true);
      window.removeEventListener("resize", place);
    };
  }, [place]);

  useEffect(() => {
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node | null;
      if (target && (menuRef.current?.contains(target) || anchor.contains(target))) return;
      closeRef.current();
    };
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  }, [anchor]);

  // Escape gives the focus back to the button that opened the menu.
  useEscapeKey(() => {
    onClose();
    anchor.focus();
  });

  useEffect(() => {
    menuRef.current?.querySelector<HTMLElement>("[role='menuitem']")?.focus();
  }, []);

  const style: CSSProperties = { position: "fixed", left: placement?.left ?? 0, inlineSize: width };
  if (placement?.top !== undefined) style.top = placement.top;
  if (placement?.bottom !== undefined) style.bottom = placement.bottom;
  if (placement === null) style.visibility = "hidden";

  return createPortal(
    <div
      ref={menuRef}
      className="kit-menu"
      role="menu"
      style={style}
      data-testid={testId}
      data-placement={placement?.bottom !== undefined ? "above" : "below"}
      onKeyDown={moveFocusByArrows}
    >
      {items.map((item) => (
        <button
          key={item.id}
          type="button"
          role="menuitem"
          className={item.danger ? "kit-menu-item kit-menu-danger" : "kit-menu-item"}
          data-testid={`${testId ?? "menu"}-${item.id}`}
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

/** Up and Down step through the items (wrapping round), Home and End go to the first and last. */
function moveFocusByArrows(event: KeyboardEvent<HTMLDivElement>): void {
  const items = Array.from(event.currentTarget.querySelectorAll<HTMLElement>("[role='menuitem']"));
  if (items.length === 0) return;
  const at = items.indexOf(document.activeElement as HTMLElement);
  const next: Record<string, number> = {
    ArrowDown: at < 0 ? 0 : (at + 1) % items.length,
    ArrowUp: at < 0 ? items.length - 1 : (at - 1 + items.length) % items.length,
    Home: 0,
    End: items.length - 1,
  };
  const target = next[event.key];
  if (target === undefined) return;
  event.preventDefault();
  items[target]?.focus();
}
