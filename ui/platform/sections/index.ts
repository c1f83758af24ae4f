// The contract between the session flow, the shell and the section screens: section ids, the
// signed-in session and the props every screen receives.
export { SECTION_IDS, isSectionId, type SectionId } from "../storage";
export type {
  AppShellProps,
  RouterOperations,
  SectionScreenProps,
  SessionAdapter,
  ShellAdapter,
  ShellSession,
  SignedInSession,
} from "./types";
