import type { ReactNode } from "react";

/**
 * An icon that points "forward" (an arrow or chevron): the stylesheet turns it by 180° when the
 * document is right-to-left, so forward keeps meaning the reading direction.
 */
export function DirectionalIcon({ children }: { children: ReactNode }) {
  return (
    <span className="dir-icon" aria-hidden="true">
      {children}
    </span>
  );
}
