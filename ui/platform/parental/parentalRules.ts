// The rules of a parental time rule without drawing: the week as the router numbers it, how a
// rule's days and window read, what the rule dialog accepts and the entry it sends. The parental
// section and the devices screen's "Add to parental" action write rules through the same dialog,
// each with its own form (see `RULE_FORMS`).

import type { ParentalAction, ParentalEntry } from "../router";

/** The router numbers days from Sunday: 0 = Sunday … 6 = Saturday. */
export const DAY_KEYS: readonly string[] = ["day_sun", "day_mon", "day_tue", "day_wed", "day_thu", "day_fri", "day_sat"];

export const ALL_DAYS: readonly number[] = [0, 1, 2, 3, 4, 5, 6];

/** The short name of a day number, or "?" for a number the week does not have. */
export function dayName(day: number, t: (key: string) => string): string {
  const key = Number.isInteger(day) ? DAY_KEYS[day] : undefined;
  return key === undefined ? "?" : t(key);
}

/** "Every day" for a full week, the short names joined by ", ", or "—" for none. */
export function daysText(days: readonly number[], t: (key: string) => string): string {
  if (days.length === 7) return t("parental_every_day");
  if (days.length === 0) return "—";
  return days.map((day) => dayName(day, t)).join(", ");
}

/** Turns a day on or off; the list stays in ascending order, as the router writes its week. */
export function toggleDay(days: readonly number[], day: number): number[] {
  if (days.includes(day)) return days.filter((each) => each !== day);
  return [...days, day].sort((a, b) => a - b);
}

/** Six hexadecimal pairs separated by ":" or "-" (either, even mixed: the router's to judge). */
const RULE_MAC = /^([0-9a-fA-F]{2}[:-]){5}[0-9a-fA-F]{2}$/;

export function isRuleMac(text: string): boolean {
  return RULE_MAC.test(text.trim());
}

export type RuleOrigin = "section" | "device";

/**
 * What differs between the two ways a rule is written. The parental section types every field
 * and starts from a whole-week evening rule; the devices screen knows the device, picks times
 * from clock pickers and starts from school nights.
 */
export interface RuleForm {
  /** The day chips in the order shown. */
  dayOrder: readonly number[];
  defaultDays: readonly number[];
  defaultStart: string;
  defaultEnd: string;
  /** What a time must look like for the submit to be enabled. */
  clock: RegExp;
  /** The id sent for a new rule (routers ignore it when adding). */
  newId: string;
  /** The longest label the field takes; none: no limit. */
  labelMaxLength?: number;
  /**
   * Whether the typed MAC is sent lower-cased. The devices screen sends the address exactly as
   * the router reported it, so the rule matches the router's own spelling.
   */
  lowerCaseMac: boolean;
}

export const RULE_FORMS: Readonly<Record<RuleOrigin, RuleForm>> = {
  section: {
    dayOrder: ALL_DAYS,
    defaultDays: ALL_DAYS,
    defaultStart: "21:00",
    defaultEnd: "07:00",
    clock: /^\d{1,2}:\d{2}$/,
    newId: "-1",
    lowerCaseMac: true,
  },
  device: {
    // Monday first, as a week reads in a school timetable.
    dayOrder: [1, 2, 3, 4, 5, 6, 0],
    defaultDays: [1, 2, 3, 4, 5],
    defaultStart: "22:00",
    defaultEnd: "07:00",
    clock: /^\d{2}:\d{2}$/,
    newId: "",
    labelMaxLength: 32,
    lowerCaseMac: false,
  },
};

export interface RuleDraft {
  label: string;
  mac: string;
  days: number[];
  startTime: string;
  endTime: string;
  action: ParentalAction;
}

/** The dialog's fields: the rule's own when editing, else the form's defaults. */
export function ruleDraftOf(form: RuleForm, rule?: ParentalEntry, mac = ""): RuleDraft {
  if (rule) {
    return {
      label: rule.label ?? "",
      mac: rule.targetMac,
      days: [...rule.daysOfWeek].sort((a, b) => a - b),
      startTime: rule.startTime,
      endTime: rule.endTime,
      action: rule.action,
    };
  }
  return { label: "", mac, days: [...form.defaultDays], startTime: form.defaultStart, endTime: form.defaultEnd, action: "block" };
}

export type RuleProblem = "mac" | "start" | "end" | "days";

/** Every reason the draft cannot be sent yet, in the order of the fields. */
export function ruleProblems(form: RuleForm, draft: RuleDraft): RuleProblem[] {
  const problems: RuleProblem[] = [];
  if (!isRuleMac(draft.mac)) problems.push("mac");
  if (!form.clock.test(draft.startTime)) problems.push("start");
  if (!form.clock.test(draft.endTime)) problems.push("end");
  if (draft.days.length === 0) problems.push("days");
  return problems;
}

/**
 * The entry sent. A window that ends before it starts (21:00 to 07:00) is sent as it is: what it
 * means across midnight is the router's rule, not ours.
 */
export function entryOfDraft(form: RuleForm, draft: RuleDraft, editing?: ParentalEntry): ParentalEntry {
  const label = draft.label.trim();
  return {
    id: editing?.id ?? form.newId,
    targetMac: form.lowerCaseMac ? draft.mac.trim().toLowerCase() : draft.mac,
    daysOfWeek: [...draft.days].sort((a, b) => a - b),
    startTime: draft.startTime,
    endTime: draft.endTime,
    action: draft.action,
    ...(label !== "" ? { label } : {}),
  };
}
