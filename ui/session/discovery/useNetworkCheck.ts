import { useCallback, useEffect, useRef, useState } from "react";

import { isDottedQuad } from "../../platform/router";
import { NETWORK_CHECK_DELAY_MS, checkRouterNetwork, type NetworkCheck } from "./networkCheck";

const IDLE: NetworkCheck = { state: "idle", gateway: null };
const CHECKING: NetworkCheck = { state: "checking", gateway: null };

/**
 * The network check of the address being typed: `idle` for anything that is not a full dotted
 * address, else `checking` until the check that starts 350 ms after the last change has answered.
 * A newer address (or a recheck) drops the pending check and any answer that arrives for it.
 * `recheck` checks the current address at once, without the format test and without the delay.
 */
export function useNetworkCheck(host: string): { check: NetworkCheck; recheck: () => void } {
  const [check, setCheck] = useState<NetworkCheck>(IDLE);
  const generation = useRef(0);
  const hostRef = useRef(host);
  hostRef.current = host;

  const run = useCallback((target: string, run: number) => {
    void checkRouterNetwork(target).then((result) => {
      if (generation.current === run) setCheck(result);
    });
  }, []);

  useEffect(() => {
    const current = ++generation.current;
    // Only a complete address is worth checking while it is typed.
    if (!isDottedQuad(host)) {
      setCheck(IDLE);
      return;
    }
    setCheck(CHECKING);
    const timer = setTimeout(() => run(host, current), NETWORK_CHECK_DELAY_MS);
    return () => {
      clearTimeout(timer);
      // Leaving (or a newer address) also drops an answer already on its way.
      if (generation.current === current) generation.current += 1;
    };
  }, [host, run]);

  const recheck = useCallback(() => {
    const current = ++generation.current;
    setCheck(CHECKING);
    run(hostRef.current, current);
  }, [run]);

  return { check, recheck };
}
