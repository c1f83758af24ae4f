import type { ReactNode } from "react";

export interface WifiHeaderProps {
  title: string;
  subtitle: string;
  /** Drawn under the subtitle (the Wi-Fi list's "Updated …"). */
  children?: ReactNode;
}

/**
 * The head of the Wi-Fi, radio settings and WPS screens: title and subtitle. Refreshing is the
 * shell's one refresh-all button (and its chord), the same place on every screen.
 */
export function WifiHeader({ title, subtitle, children }: WifiHeaderProps) {
  return (
    <header className="wifi-header">
      <div>
        <h1 className="wifi-title">{title}</h1>
        <p className="wifi-subtitle">{subtitle}</p>
        {children}
      </div>
    </header>
  );
}
