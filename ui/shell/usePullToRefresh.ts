import { useCallback, useRef, useState, type TouchEvent } from "react";

export const PULL_MAX_PX = 120;
export const PULL_TRIGGER_PX = 70;

/** The indicator follows half the finger's travel, up to its limit. */
export function pullDistance(travel: number): number {
  return Math.min(PULL_MAX_PX, Math.max(0, travel / 2));
}

export interface PullToRefresh {
  /** How far the refresh indicator is pulled, in pixels (0 when not pulling). */
  pull: number;
  handlers: {
    onTouchStart: (event: TouchEvent<HTMLElement>) => void;
    onTouchMove: (event: TouchEvent<HTMLElement>) => void;
    onTouchEnd: () => void;
    onTouchCancel: () => void;
  };
}

/**
 * A downward drag that starts with the content scrolled to its top pulls a refresh indicator;
 * letting go far enough runs `refresh`.
 */
export function usePullToRefresh(refresh: () => void): PullToRefresh {
  const startY = useRef<number | null>(null);
  const [pull, setPull] = useState(0);
  const pullRef = useRef(0);

  const setBoth = (value: number) => {
    pullRef.current = value;
    setPull(value);
  };

  const onTouchStart = useCallback((event: TouchEvent<HTMLElement>) => {
    const touch = event.touches[0];
    startY.current = touch && event.currentTarget.scrollTop <= 0 ? touch.clientY : null;
  }, []);

  const onTouchMove = useCallback((event: TouchEvent<HTMLElement>) => {
    const touch = event.touches[0];
    if (startY.current === null || !touch) return;
    setBoth(pullDistance(touch.clientY - startY.current));
  }, []);

  const finish = useCallback(
    (run: boolean) => {
      const reached = pullRef.current >= PULL_TRIGGER_PX;
      startY.current = null;
      setBoth(0);
      if (run && reached) refresh();
    },
    [refresh],
  );

  return {
    pull,
    handlers: { onTouchStart, onTouchMove, onTouchEnd: () => finish(true), onTouchCancel: () => finish(false) },
  };
}
