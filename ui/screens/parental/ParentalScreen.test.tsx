// The parental section against a stand-in router that keeps its rules: the cards, adding with the
// dialog's defaults, editing, removing, the dialog's checks, and refusals.

import { fireEvent, screen, waitFor, within } from "@testing-library/react";

import { createQueryCache } from "../../platform/kit";
import { adapterError, renderWithKit, startTestLanguage } from "../../platform/kit/testing";
import type { ParentalEntry } from "../../platform/router";
import { readAudit, resetStorage } from "../../platform/storage";
import { ParentalScreen } from "./ParentalScreen";

const SCHOOL: ParentalEntry = {
  id: "IGD.PARENTCTRL1",
  targetMac: "da:a1:19:4f:22:7e",
  daysOfWeek: [1, 2, 3, 4, 5],
  startTime: "22:30",
  endTime: "06:00",
  action: "block",
  label: "School nights",
};
const UNLABELLED: ParentalEntry = {
  id: "IGD.PARENTCTRL2",
  targetMac: "3c:22:fb:8a:41:0d",
  daysOfWeek: [0, 1, 2, 3, 4, 5, 6],
  startTime: "16:00",
  endTime: "18:00",
  action: "allow",
};

function fakeRouter(rules: ParentalEntry[] = [SCHOOL, UNLABELLED]) {
  const router = { rules: rules.map((rule) => ({ ...rule })) };
  let next = 10;
  const ops = {
    getParentalControls: vi.fn(() => Promise.resolve(router.rules.map((rule) => ({ ...rule })))),
    addParentalEntry: vi.fn((entry: ParentalEntry) => {
      router.rules.push({ ...entry, id: `IGD.PARENTCTRL${next++}` });
      return Promise.resolve();
    }),
    editParentalEntry: vi.fn((entry: ParentalEntry) => {
      router.rules = router.rules.map((rule) => (rule.id === entry.id ? { ...entry } : rule));
      return Promise.resolve();
    }),
    removeParentalEntry: vi.fn((id: string) => {
      router.rules = router.rules.filter((rule) => rule.id !== id);
      return Promise.resolve();
    }),
  };
  return { router, ops };
}

async function draw(fake = fakeRouter()) {
  const view = renderWithKit(<ParentalScreen adapter={fake.ops} />, createQueryCache());
  await screen.findByTestId(fake.router.rules.length > 0 ? "parental-rules" : "parental-empty");
  return { ...fake, ...view };
}

const card = (id: string) => screen.getByTestId(`parental-rule-${id}`);
const fact = (id: string, name: string) => within(card(id)).getByTestId(`parental-rule-${name}`).textContent;
const dialog = () => screen.getByTestId("parental-dialog");
const field = (id: string) => within(dialog()).getByTestId(id) as HTMLInputElement;
const submit = () => within(dialog()).getByTestId("parental-dialog-submit") as HTMLButtonElement;

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
});

describe("the rules", () => {
  it("shows each rule with its label or MAC, action, window and days", async () => {
    await draw();
    expect([fact(SCHOOL.id, "title"), fact(SCHOOL.id, "action"), fact(SCHOOL.id, "window"), fact(SCHOOL.id, "days")]).toEqual([
      "School nights",
      "block",
      "22:30 – 06:00",
      "Mon, Tue, Wed, Thu, Fri",
    ]);
    expect([fact(UNLABELLED.id, "title"), fact(UNLABELLED.id, "action"), fact(UNLABELLED.id, "days")]).toEqual([
      "3c:22:fb:8a:41:0d",
      "allow",
      "Every day",
    ]);
  });

  it("says when there are none", async () => {
    await draw(fakeRouter([]));
    expect(screen.getByTestId("parental-empty").textContent).toBe("No parental rules configured.");
  });
});

describe("adding", () => {
  it("starts every day 21:00–07:00 blocking, sends -1 and the MAC lower-cased, logs it and lists it", async () => {
    const { ops } = await draw();
    fireEvent.click(screen.getByTestId("parental-add"));
    expect(within(dialog()).getByRole("heading").textContent).toBe("Add parental rule");
    expect([field("parental-start").value, field("parental-end").value]).toEqual(["21:00", "07:00"]);
    const chips = within(dialog()).getAllByTestId(/^parental-day-/);
    expect(chips.map((chip) => chip.textContent)).toEqual(["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]);
    expect(chips.every((chip) => chip.getAttribute("aria-pressed") === "true")).toBe(true);
    expect(submit().textContent).toBe("Add rule");
    expect(submit().disabled).toBe(true);

    fireEvent.change(field("parental-mac"), { target: { value: " AA:BB:CC:DD:EE:01 " } });
    fireEvent.change(field("parental-label"), { target: { value: "  Bedtime " } });
    fireEvent.click(within(dialog()).getByTestId("parental-day-0"));
    fireEvent.click(within(dialog()).getByTestId("parental-day-6"));
    fireEvent.click(submit());

    await waitFor(() => expect(screen.queryByTestId("parental-dialog")).toBeNull());
    expect(ops.addParentalEntry).toHaveBeenCalledWith({
      id: "-1",
      targetMac: "aa:bb:cc:dd:ee:01",
      daysOfWeek: [1, 2, 3, 4, 5],
      startTime: "21:00",
      endTime: "07:00",
      action: "block",
      label: "Bedtime",
    });
    expect(readAudit()).toEqual([expect.objectContaining({ action: "parental.add", target: "aa:bb:cc:dd:ee:01", detail: "Bedtime" })]);
    // The write re-reads the rules: the router's new rule is listed.
    expect((await screen.findByTestId("parental-rule-IGD.PARENTCTRL10")).textContent).toContain("Bedtime");
  });

  it.each([
    ["parental-start", "9:00", false],
    ["parental-start", "9:0", true],
    ["parental-end", "7", true],
    ["parental-mac", "aa:bb:cc:dd:ee", true],
  ])("%s = %j disables the submit: %s", async (id, value, disabled) => {
    await draw();
    fireEvent.click(screen.getByTestId("parental-add"));
    fireEvent.change(field("parental-mac"), { target: { value: "aa-bb-cc-dd-ee-ff" } });
    fireEvent.change(field(id), { target: { value } });
    expect(submit().disabled).toBe(disabled);
    expect(within(dialog()).queryByRole("alert") !== null).toBe(disabled);
  });

  it("needs a day", async () => {
    await draw();
    fireEvent.click(screen.getByTestId("parental-add"));
    fireEvent.change(field("parental-mac"), { target: { value: "aa:bb:cc:dd:ee:ff" } });
    for (const day of [0, 1, 2, 3, 4, 5, 6]) fireEvent.click(within(dialog()).getByTestId(`parental-day-${day}`));
    expect(submit().disabled).toBe(true);
    expect(within(dialog()).getByTestId("parental-days-problem").textContent).toBe("Pick at least one day.");
  });

  it.each([
    ["a refusal", adapterError("OperationFailedException", "table full"), "Action failed"],
    ["a router without parental control", adapterError("CapabilityNotSupportedException", "no parental"), "Not supported on this firmware"],
  ])("%s stays in the dialog, with nothing logged", async (_case, error, heading) => {
    const fake = fakeRouter();
    fake.ops.addParentalEntry.mockImplementationOnce(() => Promise.reject(error));
    await draw(fake);
    fireEvent.click(screen.getByTestId("parental-add"));
    fireEvent.change(field("parental-mac"), { target: { value: "aa:bb:cc:dd:ee:ff" } });
    fireEvent.click(submit());
    const alert = await within(dialog()).findByRole("alert");
    expect(alert.textContent).toContain(heading);
    expect(alert.textContent).toContain(error.message);
    expect(readAudit()).toEqual([]);
  });
});

describe("editing and removing", () => {
  it("edits from the rule's own fields and keeps its id", async () => {
    const { ops } = await draw();
    fireEvent.click(within(card(SCHOOL.id)).getByTestId("parental-rule-edit"));
    expect(within(dialog()).getByRole("heading").textContent).toBe("Edit parental rule");
    expect(submit().textContent).toBe("Save");
    expect([field("parental-label").value, field("parental-mac").value, field("parental-start").value, field("parental-end").value]).toEqual([
      "School nights",
      SCHOOL.targetMac,
      "22:30",
      "06:00",
    ]);
    const pressed = within(dialog())
      .getAllByTestId(/^parental-day-/)
      .filter((chip) => chip.getAttribute("aria-pressed") === "true")
      .map((chip) => chip.textContent);
    expect(pressed).toEqual(["Mon", "Tue", "Wed", "Thu", "Fri"]);
    fireEvent.change(field("parental-end"), { target: { value: "7:15" } });
    fireEvent.click(within(dialog()).getByTestId("parental-action-allow"));
    fireEvent.click(submit());
    await waitFor(() => expect(screen.queryByTestId("parental-dialog")).toBeNull());
    expect(ops.editParentalEntry).toHaveBeenCalledWith({ ...SCHOOL, endTime: "7:15", action: "allow" });
    expect(ops.addParentalEntry).not.toHaveBeenCalled();
    expect(readAudit()).toEqual([expect.objectContaining({ action: "parental.edit", target: SCHOOL.targetMac, detail: "School nights" })]);
    await waitFor(() => expect(fact(SCHOOL.id, "window")).toBe("22:30 – 7:15"));
  });

  it("removes at once, with every remove button off while it runs", async () => {
    const fake = fakeRouter();
    let finish = () => {};
    fake.ops.removeParentalEntry.mockImplementationOnce((id: string) => {
      fake.router.rules = fake.router.rules.filter((rule) => rule.id !== id);
      return new Promise<void>((resolve) => (finish = resolve));
    });
    await draw(fake);
    fireEvent.click(within(card(UNLABELLED.id)).getByTestId("parental-rule-remove"));
    await waitFor(() => expect(fake.ops.removeParentalEntry).toHaveBeenCalledWith(UNLABELLED.id));
    await waitFor(() =>
      expect(screen.getAllByTestId("parental-rule-remove").every((button) => (button as HTMLButtonElement).disabled)).toBe(true),
    );
    finish();
    await waitFor(() => expect(screen.queryByTestId(`parental-rule-${UNLABELLED.id}`)).toBeNull());
    expect(readAudit()).toEqual([expect.objectContaining({ action: "parental.remove", target: UNLABELLED.targetMac })]);
    expect(readAudit()[0]).not.toHaveProperty("detail");
  });

  it("a failed removal is an error notice and the rule stays", async () => {
    const fake = fakeRouter();
    fake.ops.removeParentalEntry.mockImplementationOnce(() => Promise.reject(adapterError("OperationFailedException", "busy")));
    await draw(fake);
    fireEvent.click(within(card(SCHOOL.id)).getByTestId("parental-rule-remove"));
    expect((await screen.findByRole("alert")).textContent).toMatch(/^Remove failed: .*busy/);
    expect(card(SCHOOL.id)).toBeTruthy();
    expect(readAudit()).toEqual([]);
  });
});
