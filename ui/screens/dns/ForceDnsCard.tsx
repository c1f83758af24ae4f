// The entry to per-device DNS-bypass blocking: how many endpoints a rule blocks (the built-in ones
// and the user's own), and the button that opens the dialog to add the rules.

import { useQuery } from "@tanstack/react-query";
import { useEffect, useState } from "react";

import { useLanguage } from "../../platform/i18n";
import { devicesQuery } from "../../platform/devices";
import type { RouterOperations } from "../../platform/sections";
import { StoreEvents, listBlockedUrls, onStoreEvent } from "../../platform/storage";
import { ForceDnsDialog } from "./ForceDnsDialog";
import { DEFAULT_DOH_BLOCKS } from "./forceDnsRules";

/** How many domains the user added to the block list, kept current when another page changes it. */
function useCustomBlockCount(): number {
  const [count, setCount] = useState(() => listBlockedUrls().length);
  useEffect(() => onStoreEvent(StoreEvents.blockedUrlsChanged, () => setCount(listBlockedUrls().length)), []);
  return count;
}

export function ForceDnsCard({ adapter }: { adapter: Pick<RouterOperations, "getConnectedDevices" | "addDohBlockRule"> }) {
  const { t, tIsolated } = useLanguage();
  const custom = useCustomBlockCount();
  const [open, setOpen] = useState(false);
  // The devices are read only for the dialog: the DNS screen itself has no use for them.
  const devices = useQuery({ ...devicesQuery(adapter), enabled: open });
  return (
    <section className="kit-card dns-force" data-testid="dns-force-card">
      <h2 className="dns-card-title">{t("dns_force_title")}</h2>
      <p className="dns-force-body">{t("dns_force_body")}</p>
      <div className="dns-force-counts">
        <span className="dns-force-count" data-testid="dns-force-default-count">
          {tIsolated("dns_force_default_count", { n: DEFAULT_DOH_BLOCKS.length })}
        </span>
        <span className="dns-force-count" data-testid="dns-force-custom-count">
          {custom > 0 ? tIsolated("dns_force_custom_count", { n: custom }) : t("dns_force_no_custom_yet")}
        </span>
      </div>
      <div className="dns-force-foot">
        <button type="button" className="kit-button" onClick={() => setOpen(true)} data-testid="dns-force-setup">
          {t("dns_force_setup")}
        </button>
      </div>
      {open && <ForceDnsDialog adapter={adapter} devices={devices.data} onClose={() => setOpen(false)} />}
    </section>
  );
}
