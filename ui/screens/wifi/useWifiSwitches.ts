// The three switch writes of the networks screen. Each marks what it affects as busy while it
// runs, re-reads the list after a success and reports a failure as an error notice (the switches
// keep showing what the router last said).

import { useCallback, useState } from "react";

import { t } from "../../platform/i18n";
import { CacheKey, errorMessage, useInvalidate, useNotices } from "../../platform/kit";
import type { Band } from "../../platform/router";
import type { RouterOperations } from "../../shell/types";
import { bandLabel } from "./wifiRules";

export type SwitchAdapter = Pick<RouterOperations, "setWifiBandEnabled" | "setSsidEnabled" | "setSsidHidden">;

export interface WifiSwitches {
  radioBusy: (band: Band) => boolean;
  /** By the network's key (see `networkKey`). */
  enableBusy: (key: string) => boolean;
  hideBusy: (band: Band) => boolean;
  setRadio: (band: Band, enabled: boolean) => void;
  setEnabled: (key: string, apInstId: string, enabled: boolean) => void;
  setHidden: (band: Band, hidden: boolean) => void;
}

function useBusySet<T>() {
  const [busy, setBusy] = useState<ReadonlySet<T>>(new Set());
  const add = useCallback((item: T) => setBusy((current) => new Set(current).add(item)), []);
  const remove = useCallback(
    (item: T) =>
      setBusy((current) => {
        const next = new Set(current);
        next.delete(item);
        return next;
      }),
    [],
  );
  return { busy, add, remove };
}

export function useWifiSwitches(adapter: SwitchAdapter): WifiSwitches {
  const { show } = useNotices();
  const { invalidate } = useInvalidate();
  const radio = useBusySet<Band>();
  const enable = useBusySet<string>();
  const hide = useBusySet<Band>();

  const run = useCallback(
    async (write: () => Promise<void>, success: () => string, failure: (msg: string) => string) => {
      try {
        await write();
      } catch (e) {
        show(failure(errorMessage(e)), "error");
        return;
      }
      show(success(), "success");
      void invalidate(CacheKey.wifi);
    },
    [show, invalidate],
  );

  const setRadio = useCallback(
    (band: Band, enabled: boolean) => {
      radio.add(band);
      void run(
        () => adapter.setWifiBandEnabled(band, enabled),
        () => t(enabled ? "radio_on_toast" : "radio_off_toast", { band: bandLabel(band) }),
        (msg) => t("radio_failed", { msg }),
      ).finally(() => radio.remove(band));
    },
    [adapter, run, radio.add, radio.remove],
  );

  const setEnabled = useCallback(
    (key: string, apInstId: string, enabled: boolean) => {
      enable.add(key);
      void run(
        () => adapter.setSsidEnabled(apInstId, enabled),
        () => t(enabled ? "ssid_enabled_toast" : "ssid_disabled_toast"),
        (msg) => t("enable_toggle_failed", { msg }),
      ).finally(() => enable.remove(key));
    },
    [adapter, run, enable.add, enable.remove],
  );

  const setHidden = useCallback(
    (band: Band, hidden: boolean) => {
      hide.add(band);
      void run(
        () => adapter.setSsidHidden(band, hidden),
        () => t(hidden ? "hide_toast" : "show_toast", { band: bandLabel(band) }),
        (msg) => t("hide_failed", { msg }),
      ).finally(() => hide.remove(band));
    },
    [adapter, run, hide.add, hide.remove],
  );

  return {
    radioBusy: (band) => radio.busy.has(band),
    enableBusy: (key) => enable.busy.has(key),
    hideBusy: (band) => hide.busy.has(band),
    setRadio,
    setEnabled,
    setHidden,
  };
}
