import type { RouterAdapter } from "../platform/router";
import type { SessionAdapter, SignedInSession } from "../session/types";
import type { SectionId } from "./sections";

/**
 * Every operation of the router contract (the public members of the platform's adapter proxy),
 * as a plain shape: screens and tests can hand any object that has them.
 */
export type RouterOperations = Pick<RouterAdapter, keyof RouterAdapter>;

/** The adapter the shell is drawn for: signed in, with the whole router contract behind it. */
export type ShellAdapter = SessionAdapter & RouterOperations;

export type ShellSession = SignedInSession<ShellAdapter>;

/** What every section screen receives; a screen uses the members it needs. */
export interface SectionScreenProps {
  /** The signed-in adapter: every router read and write of the screen goes through it. */
  adapter: ShellAdapter;
  /** The router's address (no scheme). */
  host: string;
  /** Opens another section (the overview's and the line screen's links). */
  selectSection: (id: SectionId) => void;
  advancedMode: boolean;
  /** On stores the mode; off removes it (the settings screen's switch). */
  setAdvancedMode: (on: boolean) => void;
}
