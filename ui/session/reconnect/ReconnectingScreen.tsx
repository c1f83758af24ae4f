import { useLanguage } from "../../platform/i18n";
import { readDeviceType, readLastHost } from "../../platform/storage";

/** Shown while the saved credentials are tried on the remembered router. */
export function ReconnectingScreen() {
  const { t } = useLanguage();
  const lastHost = readLastHost();
  const deviceType = lastHost === null ? "" : (readDeviceType(lastHost) ?? "").trim();
  return (
    <main className="session-screen" data-testid="session-screen" data-screen="reconnecting" aria-busy="true">
      <div className="session-card session-centered">
        <span className="session-caption" data-testid="reconnecting-caption">
          {deviceType !== "" ? deviceType : t("app_title")}
        </span>
        <h1>{t("reconnecting_title")}</h1>
        <p className="session-muted">{t("reconnecting_sub")}</p>
        {lastHost !== null && (
          <span className="session-pill" data-testid="reconnecting-host">
            {t("reconnecting_host")} <span className="ltr-value">{lastHost}</span>
          </span>
        )}
        <div className="session-progress" role="progressbar" aria-label={t("reconnecting_title")}>
          <span />
        </div>
      </div>
    </main>
  );
}
