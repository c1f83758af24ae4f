import { useLanguage } from "../../platform/i18n";
import type { NetworkCheck } from "../discovery/networkCheck";
import { SessionIcon } from "../icons";

/** Tells the user the router may be on another network. It informs only: sign-in stays possible. */
export function NetworkWarning({ check, host, onRecheck }: { check: NetworkCheck; host: string; onRecheck: () => void }) {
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
