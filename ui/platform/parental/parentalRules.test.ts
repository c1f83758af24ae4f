import { startTestLanguage } from "../kit/testing";
import { t } from "../i18n";
import { RULE_FORMS, daysText, entryOfDraft, isRuleMac, ruleDraftOf, ruleProblems, toggleDay, type RuleDraft } from "./parentalRules";

beforeEach(() => startTestLanguage("en"));

describe("how a rule's days read", () => {
  it.each([
    [[0, 1, 2, 3, 4, 5, 6], "Every day"],
    [[1, 2, 3, 4, 5], "Mon, Tue, Wed, Thu, Fri"],
    [[0, 6], "Sun, Sat"],
    [[], "—"],
    // A number the week does not have still shows, as a question mark, rather than vanishing.
    [[1, 9], "Mon, ?"],
    [[-1], "?"],
    [[2.5], "?"],
  ])("%j reads %s", (days, text) => {
    expect(daysText(days, t)).toBe(text);
  });

  it("reads in Arabic with the Arabic day names", () => {
    startTestLanguage("ar");
    expect(daysText([0, 5], t)).toBe("الأحد, الجمعة");
    expect(daysText([0, 1, 2, 3, 4, 5, 6], t)).toBe("كل يوم");
  });
});

describe("the dialog's checks", () => {
  const valid: RuleDraft = { label: "", mac: "aa:bb:cc:dd:ee:ff", days: [1], startTime: "21:00", endTime: "07:00", action: "block" };

  it.each([
    ["section", "9:00", []],
    ["section", "21:00", []],
    ["section", "9:0", ["start"]],
    ["section", "9:000", ["start"]],
    ["section", "123:00", ["start"]],
    ["section", " 9:00", ["start"]],
    ["section", "", ["start"]],
    // The devices screen's clock pickers always give two-digit hours.
    ["device", "09:00", []],
    ["device", "9:00", ["start"]],
  ] as const)("%s form, start %j: %j", (form, startTime, problems) => {
    expect(ruleProblems(RULE_FORMS[form], { ...valid, startTime })).toEqual(problems);
  });

  it.each([
    ["aa:bb:cc:dd:ee:ff", true],
    ["AA-BB-CC-DD-EE-FF", true],
    [" aa:bb:cc:dd:ee:ff ", true],
    ["aa:bb-cc:dd-ee:ff", true],
    ["aabbccddeeff", false],
    ["aa:bb:cc:dd:ee", false],
    ["aa:bb:cc:dd:ee:fg", false],
    ["aa:bb:cc:dd:ee:ff:00", false],
  ])("MAC %j accepted: %s", (mac, accepted) => {
    expect(isRuleMac(mac)).toBe(accepted);
  });

  it("needs at least one day, and lists every problem at once", () => {
    expect(ruleProblems(RULE_FORMS.section, { ...valid, mac: "", days: [], endTime: "7" })).toEqual(["mac", "end", "days"]);
  });

  it("keeps the days in ascending order whichever is pressed first", () => {
    let days: number[] = [];
    for (const day of [5, 0, 3]) days = toggleDay(days, day);
    expect(days).toEqual([0, 3, 5]);
    expect(toggleDay(days, 3)).toEqual([0, 5]);
  });
});

describe("the entry sent", () => {
  it("a new rule from the section: id -1, every day 21:00–07:00 blocking, MAC trimmed and lower-cased, no blank label", () => {
    const draft = { ...ruleDraftOf(RULE_FORMS.section), mac: " AA-BB-CC-DD-EE-01 ", label: "   " };
    expect(entryOfDraft(RULE_FORMS.section, draft)).toEqual({
      id: "-1",
      targetMac: "aa-bb-cc-dd-ee-01",
      daysOfWeek: [0, 1, 2, 3, 4, 5, 6],
      startTime: "21:00",
      endTime: "07:00",
      action: "block",
    });
  });

  it("an edited rule keeps its id, and its fields start from the rule", () => {
    const rule = { id: "IGD.PARENTCTRL3", targetMac: "aa:bb:cc:dd:ee:ff", daysOfWeek: [5, 1], startTime: "8:15", endTime: "9:45", action: "allow" as const, label: "Kid" };
    const draft = ruleDraftOf(RULE_FORMS.section, rule);
    expect(draft).toEqual({ label: "Kid", mac: "aa:bb:cc:dd:ee:ff", days: [1, 5], startTime: "8:15", endTime: "9:45", action: "allow" });
    expect(entryOfDraft(RULE_FORMS.section, { ...draft, label: " Kid's tablet " }, rule)).toEqual({
      id: "IGD.PARENTCTRL3",
      targetMac: "aa:bb:cc:dd:ee:ff",
      daysOfWeek: [1, 5],
      startTime: "8:15",
      endTime: "9:45",
      action: "allow",
      label: "Kid's tablet",
    });
  });

  it("from the devices screen: an empty id and the MAC as the router reported it", () => {
    const draft = ruleDraftOf(RULE_FORMS.device, undefined, "00:11:32:AA:BB:CC");
    expect(entryOfDraft(RULE_FORMS.device, draft)).toMatchObject({ id: "", targetMac: "00:11:32:AA:BB:CC", daysOfWeek: [1, 2, 3, 4, 5], startTime: "22:00" });
  });
});
