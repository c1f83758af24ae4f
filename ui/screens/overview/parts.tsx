import type { ReactNode } from "react";

import { DirectionalIcon } from "../../platform/kit";

/** A grey bar standing in for a value still being read. */
export function Skeleton({ width = "100%", height = 16 }: { width?: number | string; height?: number }) {
  return <span className="overview-skeleton" aria-hidden="true" style={{ inlineSize: width, blockSize: height }} />;
}

/** "View all →": a link-styled button whose arrow follows the reading direction. */
export function ForwardLink({ children, onClick, testId }: { children: ReactNode; onClick: () => void; testId: string }) {
  return (
    <button type="button" className="overview-link" data-testid={testId} onClick={onClick}>
      {children} <DirectionalIcon>→</DirectionalIcon>
    </button>
  );
}

export function Card({ children, className = "", testId }: { children: ReactNode; className?: string; testId: string }) {
  return (
    <section className={`kit-card overview-card ${className}`} data-testid={testId}>
      {children}
    </section>
  );
}
