import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";

import "./notices.css";

/**
 * `confirmation` answers an action whose result cannot be seen on the screen (a copy to the
 * clipboard, a saved file); `success` follows a change that the screen itself shows.
 */
export type NoticeTone = "info" | "success" | "confirmation" | "warning" | "error";

export interface Notice {
  id: number;
  message: string;
  tone: NoticeTone;
}

export const MAX_NOTICES = 4;
export const NOTICE_LIFETIME_MS = 3_500;

export type ShowNotice = (message: string, tone?: NoticeTone) => void;

export interface Notices {
  show: ShowNotice;
}

const NoticeContext = createContext<Notices | null>(null);

/** What screens use to show a notice: `show(message, tone)`, tone `info` unless given. */
export function useNotices(): Notices {
  const notices = useContext(NoticeContext);
  if (!notices) throw new Error("useNotices needs a NoticeCenter above it");
  return notices;
}

/**
 * Holds the notice stack and draws it. A success notice is not shown: the change is visible on the
 * screen itself, and the desktop has no success haptic to play instead. A confirmation is shown,
 * since nothing else tells the user that the copy or the save happened.
 */
export function NoticeCenter({ children }: { children?: ReactNode }) {
  const [notices, setNotices] = useState<Notice[]>([]);
  const nextId = useRef(1);
  const timers = useRef(new Set<number>());

  useEffect(() => {
    const pending = timers.current;
    return () => {
      for (const timer of pending) window.clearTimeout(timer);
      pending.clear();
    };
  }, []);

  const show = useCallback<ShowNotice>((message, tone = "info") => {
    if (tone === "success") return;
    const id = nextId.current++;
    setNotices((current) => [...current, { id, message, tone }].slice(-MAX_NOTICES));
    const timer = window.setTimeout(() => {
      timers.current.delete(timer);
      setNotices((current) => current.filter((notice) => notice.id !== id));
    }, NOTICE_LIFETIME_MS);
    timers.current.add(timer);
  }, []);
  const api = useMemo(() => ({ show }), [show]);

  return (
    <NoticeContext.Provider value={api}>
      {children}
      <div className="kit-notices" aria-live="polite">
        {notices.map((notice) => (
          <div
            key={notice.id}
            className={`kit-notice kit-tone-${notice.tone}`}
            role={notice.tone === "error" ? "alert" : "status"}
            data-tone={notice.tone}
          >
            {notice.message}
          </div>
        ))}
      </div>
    </NoticeContext.Provider>
  );
}
