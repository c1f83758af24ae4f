import type { ReactNode } from "react";

import { useLanguage } from "../i18n";
import "./HealthBanner.css";

export const ROUTER_WARNING_AFTER_FAILURES = 2;

export interface HealthBannerProps {
  online: boolean;
  /** Heartbeat failures in a row (the shell's count). */
  heartbeatFailures: number;
  onRetry: () => void;
}

/** No network on the computer, else a router that missed two heartbeats; otherwise nothing. */
export function HealthBanner({ online, heartbeatFailures, onRetry }: HealthBannerProps) {
  const { t } = useLanguage();
  if (!online) {
    return <Banner health="offline" title={t("health_offline_title")} text={t("health_offline_hint")} />;
  }
  if (heartbeatFailures < ROUTER_WARNING_AFTER_FAILURES) return null;
  return (
    <Banner health="router" title={t("health_router_title")} text={t("health_router_body", { n: heartbeatFailures })}>
      <button type="button" className="kit-button" onClick={onRetry}>
        {t("health_retry")}
      </button>
    </Banner>
  );
}

function Banner({ health, title, text, children }: { health: string; title: string; text: string; children?: ReactNode }) {
  return (
    <div className="kit-health" role="alert" data-health={health}>
      <span className="kit-health-icon" aria-hidden="true">
        ⚠
      </span>
      <div className="kit-health-text">
        <strong>{title}</strong>
        <span>{text}</span>
      </div>
      {children}
    </div>
  );
}
