// The session flow's side of the contract with the signed-in console; the shapes themselves live
// in the platform, where the shell reaches them without depending on the session.
export type { AppShellProps, SessionAdapter, SignedInSession } from "../platform/sections";

/**
 * An adapter that tells the session when the router accepted a new admin password, so the saved
 * credentials and the silent sign-in follow it. The change resolves only after the follower has.
 */
export interface FollowsAdminPassword {
  onAdminPasswordChanged: ((newPassword: string) => Promise<void>) | null;
}
