// The router credentials saved in the system keychain, one item per router address: the user name
// and the password joined by a line feed.

import { getPlatform } from "../../platform/bridge";

export const CREDENTIALS_SERVICE = "router-creds";

export interface Credentials {
  username: string;
  password: string;
}

/** Splits a stored secret at its first line feed; a secret without one holds no credentials. */
export function parseCredentials(secret: string | null | undefined): Credentials | null {
  if (typeof secret !== "string") return null;
  const split = secret.indexOf("\n");
  if (split < 0) return null;
  return { username: secret.slice(0, split), password: secret.slice(split + 1) };
}

export async function readCredentials(host: string): Promise<Credentials | null> {
  return parseCredentials(await getPlatform().store.get(CREDENTIALS_SERVICE, host));
}

export async function saveCredentials(host: string, credentials: Credentials): Promise<void> {
  await getPlatform().store.set(CREDENTIALS_SERVICE, host, `${credentials.username}\n${credentials.password}`);
}

export async function forgetCredentials(host: string): Promise<void> {
  await getPlatform().store.delete(CREDENTIALS_SERVICE, host);
}
