import { useState } from "react";

import { useLanguage } from "../i18n";
import { useNotices } from "./notices";
import { useRefreshAll } from "./routerWrite";

/** Re-reads every cached key. */
export function RefreshAllButton() {
  const { t } = useLanguage();
  const invalidateAll = useRefreshAll();
  const { show } = useNotices();
  const [running, setRunning] = useState(false);

  const refresh = async () => {
    setRunning(true);
    try {
      await invalidateAll();
    } finally {
      setRunning(false);
    }
    show(t("refresh_all_panels"), "success");
  };

  return (
    <button
      type="button"
      className="kit-button kit-refresh-all"
      title={t("refresh_all_panels")}
      disabled={running}
      onClick={() => void refresh()}
    >
      <span className={running ? "kit-spin" : undefined} aria-hidden="true">
        ↻
      </span>{" "}
      {running ? t("refreshing") : t("refresh")}
    </button>
  );
}
