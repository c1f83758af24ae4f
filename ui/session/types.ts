// The session flow's side of the contract with the signed-in console; the shapes themselves live
// in the platform, where the shell reaches them without depending on the session.
export type { AppShellProps, SessionAdapter, SignedInSession } from "../platform/sections";
