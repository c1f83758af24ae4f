import { useLanguage } from "../i18n";

export interface ScreenRefreshButtonProps {
  /** Whether the screen's own read is running. */
  reading: boolean;
  onRefresh: () => void;
  /** Screens that show the read's state say "Refreshing…" while it runs. */
  showState?: boolean;
}

/** The per-screen "Refresh": re-reads the screen's own key, inactive while a read runs. */
export function ScreenRefreshButton({ reading, onRefresh, showState = true }: ScreenRefreshButtonProps) {
  const { t } = useLanguage();
  return (
    <button type="button" className="kit-button" disabled={reading} onClick={onRefresh}>
      <span className={reading ? "kit-spin" : undefined} aria-hidden="true">
        ↻
      </span>{" "}
      {reading && showState ? t("refreshing") : t("refresh")}
    </button>
  );
}
