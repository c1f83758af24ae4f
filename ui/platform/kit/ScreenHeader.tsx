// The head of a section's screen: its title, the line under it, and whatever the screen draws
// beneath (the "Updated …" line) or at the far end (its one main action). Refreshing is not here:
// the shell's refresh-all button does it, in the same place on every screen.

import type { ReactNode } from "react";

import "./ScreenHeader.css";

export interface ScreenHeaderProps {
  title: string;
  subtitle: string;
  /** Drawn under the subtitle. */
  children?: ReactNode;
  /** Drawn at the line's end: the screen's main action. */
  action?: ReactNode;
}

export function ScreenHeader({ title, subtitle, children, action }: ScreenHeaderProps) {
  return (
    <header className="kit-screen-header">
      <div className="kit-screen-heading">
        <h1 className="kit-screen-title">{title}</h1>
        <p className="kit-screen-subtitle">{subtitle}</p>
        {children}
      </div>
      {action}
    </header>
  );
}
