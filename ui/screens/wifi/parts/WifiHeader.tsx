import type { ReactNode } from "react";

import { ScreenRefreshButton } from "../../../platform/kit";

export interface WifiHeaderProps {
  title: string;
  subtitle: string;
  /** The screen's read, which the refresh button re-reads. */
  read: { isFetching: boolean; refetch: () => Promise<unknown> };
  /** Drawn under the subtitle (the Wi-Fi list's "Updated …"). */
  children?: ReactNode;
}

/** The head of the Wi-Fi, radio settings and WPS screens: title, subtitle and the refresh button. */
export function WifiHeader({ title, subtitle, read, children }: WifiHeaderProps) {
  return (
    <header className="wifi-header">
      <div>
        <h1 className="wifi-title">{title}</h1>
        <p className="wifi-subtitle">{subtitle}</p>
        {children}
      </div>
      <ScreenRefreshButton reading={read.isFetching} onRefresh={() => void read.refetch()} />
    </header>
  );
}
