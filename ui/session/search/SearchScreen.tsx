import { useLanguage } from "../../platform/i18n";
import { SessionIcon } from "../icons";

/** Shown while the first-start search tries the common router addresses. */
export function SearchScreen() {
  const { t } = useLanguage();
  return (
    <main className="session-screen" data-testid="session-screen" data-screen="search" aria-busy="true">
      <div className="session-card session-centered">
        <span className="session-logo" aria-hidden="true">
          <SessionIcon name="refresh" size={28} spin />
        </span>
        <h1>{t("scanning_network_title")}</h1>
        <p className="session-muted">{t("scanning_network_body")}</p>
      </div>
    </main>
  );
}
