import { getPlatform } from "../../platform/bridge";

/** The computer's default gateway (the Detect button), or null when there is no default route. */
export async function detectDefaultGateway(): Promise<string | null> {
  const gateway = await getPlatform().probe.getDefaultGateway();
  return typeof gateway === "string" && gateway !== "" ? gateway : null;
}
