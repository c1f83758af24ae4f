// The entry to per-device DNS-bypass blocking. Its dialog is not built yet, so the card shows what
// the rule would block and says plainly that setting it up is not possible from here yet.

import { useEffect, useId, useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { StoreEvents, listBlockedUrls, onStoreEvent } from "../../platform/storage";
import { DEFAULT_DOH_BLOCK_COUNT } from "./dnsRules";

/** How many domains the user added to the block list, kept current when another page changes it. */
function useCustomBlockCount(): number {
  const [count, setCount] = useState(() => listBlockedUrls().length);
  useEffect(() => onStoreEvent(StoreEvents.blockedUrlsChanged, () => setCount(listBlockedUrls().length)), []);
  return count;
}

export function ForceDnsCard() {
  const { t, tIsolated } = useLanguage();
  const custom = useCustomBlockCount();
  const noteId = useId();
  return (
    <section className="kit-card dns-force" data-testid="dns-force-card">
      <h2 className="dns-card-title">{t("dns_force_title")}</h2>
      <p className="dns-force-body">{t("dns_force_body")}</p>
      <div className="dns-force-counts">
        <span className="dns-force-count" data-testid="dns-force-default-count">
          {tIsolated("dns_force_default_count", { n: DEFAULT_DOH_BLOCK_COUNT })}
        </span>
        <span className="dns-force-count" data-testid="dns-force-custom-count">
          {custom > 0 ? tIsolated("dns_force_custom_count", { n: custom }) : t("dns_force_no_custom_yet")}
        </span>
      </div>
      <div className="dns-force-foot">
        <button type="button" className="kit-button" disabled aria-describedby={noteId} data-testid="dns-force-setup">
          {t("dns_force_setup")}
        </button>
        <span id={noteId} className="dns-caption" data-testid="dns-force-not-yet">
          {t("dns_force_not_yet")}
        </span>
      </div>
    </section>
  );
}
