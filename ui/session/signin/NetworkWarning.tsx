import { useLanguage } from "../../platform/i18n";
import type { NetworkCheck } from "../discovery/networkCheck";
import { SessionIcon } from "../icons";
import { useIdentityNotice } from "../reconnect/identityNotice";

/**
 * Tells the user the router may be on another network, and why the saved password was not sent
 * to the box at the remembered address. It informs only: sign-in stays possible.
 */
export function NetworkWarning({ check, host, onRecheck }: { check: NetworkCheck; host: string; onRecheck: () => void }) {
  return (
    <>
      <IdentityNoticePanel host={host} />
      <NetworkCheckPanel check={check} host={host} onRecheck={onRecheck} />
    </>
  );
}

function IdentityNoticePanel({ host }: { host: string }) {
  const { t } = useLanguage();
  const notice = useIdentityNotice();
  // The notice speaks of the remembered router; another address typed in is another question.
  if (notice === null || notice.host !== host) return null;
  return (
    <div className="session-panel kit-tone-warning" role="status" data-testid="reconnect-identity-notice" data-reason={notice.reason}>
      <SessionIcon name="lock" />
      <div className="session-panel-text">
        <strong>{t("reconnect_identity_title")}</strong>
        <p>{t(notice.reason === "different" ? "reconnect_identity_different" : "reconnect_identity_unconfirmed")}</p>
      </div>
    </div>
  );
}

function NetworkCheckPanel({ check, host, onRecheck }: { check: NetworkCheck; host: string; onRecheck: () => void }) {
  const { t, tIsolated } = useLanguage();
  if (check.state !== "unreachable" && check.state !== "wrong-network") return null;
  const unreachable = check.state === "unreachable";
  return (
    <div className="session-panel kit-tone-warning" role="status" data-testid="network-warning" data-state={check.state}>
      <SessionIcon name={unreachable ? "wifi" : "alert"} />
      <div className="session-panel-text">
        <strong>{t(unreachable ? "net_not_home_title" : "net_wrong_network_title")}</strong>
        <p>
          {unreachable
            ? tIsolated("net_not_home_body", { host })
            : tIsolated("net_wrong_network_body", { host, gateway: check.gateway ?? "?" })}
        </p>
      </div>
      <button type="button" className="kit-button" data-testid="network-recheck" onClick={onRecheck}>
        {t("net_recheck")}
      </button>
    </div>
  );
}
