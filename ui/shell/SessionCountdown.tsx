import { useLanguage } from "../platform/i18n";
import { countdownTone, useSessionCountdown } from "./sessionCountdown";

/** The pill with the minutes left of the session; it informs only. */
export function SessionCountdown({ lastActivity }: { lastActivity: number }) {
  const { t, tIsolated } = useLanguage();
  const minutes = useSessionCountdown(lastActivity);
  const tone = countdownTone(minutes);
  return (
    <span className={`shell-pill shell-countdown kit-tone-${tone}`} data-testid="session-countdown" data-tone={tone} data-minutes={minutes}>
      <span className={tone === "success" ? "shell-pulse-dot" : "shell-dot"} aria-hidden="true" />
      {minutes > 0 ? tIsolated("session_left", { m: minutes }) : t("session_expired")}
    </span>
  );
}
