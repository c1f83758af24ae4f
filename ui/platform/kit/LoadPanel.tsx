import type { ReactNode } from "react";
import type { UseQueryResult } from "@tanstack/react-query";

import { useLanguage } from "../i18n";
import { ErrorDetails } from "./ErrorDetails";
import { useWidthClass, type WidthClass } from "./widthClass";
import "./LoadPanel.css";

/** One skeleton block: its height on wide windows and, optionally, on narrow ones. */
export interface SkeletonBlock {
  wide: number;
  narrow?: number;
}

export const DEFAULT_SKELETON: readonly Required<SkeletonBlock>[] = [
  { wide: 48, narrow: 32 },
  { wide: 100, narrow: 64 },
  { wide: 100, narrow: 64 },
];

/** Narrow height: the block's own, else 60 % of the wide one, rounded; never taller than wide. */
export function skeletonHeight(block: SkeletonBlock, widthClass: WidthClass): number {
  if (widthClass === "wide") return block.wide;
  return Math.min(block.narrow ?? Math.round(block.wide * 0.6), block.wide);
}

type CachedRead<T> = Pick<UseQueryResult<T, unknown>, "data" | "error" | "status" | "isFetching" | "refetch">;

interface LoadPanelProps<T> {
  read: CachedRead<T>;
  blocks?: readonly SkeletonBlock[];
  children: (data: T) => ReactNode;
}

/** The loading, error and content states of one cached read. */
export function LoadPanel<T>({ read, blocks = DEFAULT_SKELETON, children }: LoadPanelProps<T>) {
  const { t } = useLanguage();
  const widthClass = useWidthClass();

  if (read.status === "pending") {
    if (!read.isFetching) return null;
    return (
      <div className="kit-skeleton" aria-busy="true" data-testid="load-skeleton">
        {blocks.map((block, index) => (
          <div key={index} className="kit-skeleton-block" style={{ blockSize: skeletonHeight(block, widthClass) }} />
        ))}
      </div>
    );
  }
  if (read.status === "error") {
    return (
      <div className="kit-load-error" role="alert">
        <strong>{t("load_failed")}</strong>
        <ErrorDetails error={read.error} className="kit-load-error-message" />
        <button type="button" className="kit-button" disabled={read.isFetching} onClick={() => void read.refetch()}>
          {t("retry")}
        </button>
      </div>
    );
  }
  if (read.data === undefined || read.data === null) return null;
  return <>{children(read.data)}</>;
}
