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
    return (
      <div className="kit-health" role="alert" data-health="offline">
        <span className="kit-health-icon" aria-hidden="true">
          ⚠
        </span>
        <div className="kit-health-text">
          <strong>{t("health_offline_title")}</strong>
          <span>{t("health_offline_hint")}</span>
        </div>
      </div>
    );
  }
  if (heartbeatFailures < ROUTER_WARNING_AFTER_FAILURES) return null;
  return (
    <div className="kit-health" role="alert" data-health="router">
      <span className="kit-health-icon" aria-hidden="true">
        ⚠
      </span>
      <div className="kit-health-text">
        <strong>{t("health_router_title")}</strong>
        <span>{t("health_router_body", { n: heartbeatFailures })}</span>
      </div>
      <button type="button" className="kit-button" onClick={onRetry}>
        {t("health_retry")}
      </button>
    </div>
  );
}
