// The flow's services as the running console provides them: the router engine's registry and
// adapters, the keychain, and the Host's network probes.

import { getPlatform } from "../../platform/bridge";
import { listAdapters, probeRouterPage, type AdapterDescriptor } from "../../platform/router/registry";
import { SessionRouterAdapter } from "../adapter/sessionRouterAdapter";
import { forgetCredentials, readCredentials, saveCredentials } from "./credentials";
import { readRouterIdentity } from "./routerIdentity";
import type { SessionServices } from "./sessionFlow";

/**
 * The first registry row, used only when the engine could not list its models (the sign-in then
 * still works for the default router).
 */
const FALLBACK_DEFAULT_ID = "zte-h188a-v6";

export async function createConsoleServices(): Promise<SessionServices<SessionRouterAdapter>> {
  let rows: AdapterDescriptor[] = [];
  try {
    rows = await listAdapters();
  } catch (e) {
    console.error(`router registry: the model list is unavailable: ${String(e)}`);
  }
  const defaultId = rows[0]?.id ?? FALLBACK_DEFAULT_ID;
  return {
    registry: {
      rows,
      create: (id) => (rows.some((row) => row.id === id) ? new SessionRouterAdapter(id) : null),
      createDefault: () => new SessionRouterAdapter(defaultId),
      probePage: probeRouterPage,
      discard: (adapter) => void adapter.close().catch(() => undefined),
    },
    credentials: { read: readCredentials, save: saveCredentials, forget: forgetCredentials },
    defaultGateway: () => getPlatform().probe.getDefaultGateway(),
    // The scan is loaded the first time it is needed: most starts remember their router.
    scan: async () => (await import("../discovery/gatewayScan")).probeCommonGateways(),
    routerIdentity: readRouterIdentity,
    now: () => Date.now(),
  };
}
