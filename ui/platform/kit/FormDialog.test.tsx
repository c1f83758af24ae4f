import { fireEvent, render, screen } from "@testing-library/react";

import { FormDialog, type FormDialogProps } from "./FormDialog";
import { adapterError, startTestLanguage } from "./testing";

beforeEach(() => startTestLanguage("en"));

function renderDialog(props: Partial<FormDialogProps> = {}) {
  const onSubmit = vi.fn();
  const onClose = vi.fn();
  render(
    <FormDialog title="Rename network" submitLabel="Rename" onSubmit={onSubmit} onClose={onClose} {...props}>
      <input aria-label="name" />
      <textarea aria-label="notes" />
      <div aria-label="rich" contentEditable suppressContentEditableWarning>
        <span>rich text</span>
      </div>
      <button type="button">inner</button>
    </FormDialog>,
  );
  return { onSubmit, onClose };
}

describe("Enter in the form dialog", () => {
  it.each([
    { where: "a text field", target: () => screen.getByLabelText("name"), modifiers: {}, submits: true },
    { where: "a text field with Shift", target: () => screen.getByLabelText("name"), modifiers: { shiftKey: true }, submits: false },
    { where: "a text field with Meta", target: () => screen.getByLabelText("name"), modifiers: { metaKey: true }, submits: false },
    { where: "a text field with Ctrl", target: () => screen.getByLabelText("name"), modifiers: { ctrlKey: true }, submits: false },
    { where: "a text field with Alt", target: () => screen.getByLabelText("name"), modifiers: { altKey: true }, submits: false },
    { where: "a multi-line field", target: () => screen.getByLabelText("notes"), modifiers: {}, submits: false },
    { where: "an editable element", target: () => screen.getByText("rich text"), modifiers: {}, submits: false },
    { where: "a button", target: () => screen.getByText("inner"), modifiers: {}, submits: false },
    { where: "the dialog itself", target: () => screen.getByRole("dialog"), modifiers: {}, submits: true },
  ])("in $where submits: $submits", ({ target, modifiers, submits }) => {
    const { onSubmit } = renderDialog();
    fireEvent.keyDown(target(), { key: "Enter", ...modifiers });
    expect(onSubmit).toHaveBeenCalledTimes(submits ? 1 : 0);
  });

  it.each([
    { state: "busy", props: { busy: true } },
    { state: "disabled by the caller", props: { submitDisabled: true } },
  ])("does nothing while $state", ({ props }) => {
    const { onSubmit } = renderDialog(props);
    fireEvent.keyDown(screen.getByLabelText("name"), { key: "Enter" });
    expect(onSubmit).not.toHaveBeenCalled();
  });
});

describe("closing and busy state", () => {
  it("closes on Escape, but not while busy", () => {
    const idle = renderDialog();
    fireEvent.keyDown(screen.getByLabelText("name"), { key: "Escape" });
    expect(idle.onClose).toHaveBeenCalledTimes(1);
  });

  it("ignores Escape while busy and shows the busy footer", () => {
    const { onClose } = renderDialog({ busy: true });
    fireEvent.keyDown(screen.getByLabelText("name"), { key: "Escape" });
    expect(onClose).not.toHaveBeenCalled();
    expect((screen.getByRole("button", { name: "Cancel" }) as HTMLButtonElement).disabled).toBe(true);
    const submit = screen.getByRole("button", { name: "Saving…" }) as HTMLButtonElement;
    expect(submit.disabled).toBe(true);
  });

  it("has a labelled close button and the caller's submit label", () => {
    const { onClose, onSubmit } = renderDialog();
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    fireEvent.click(screen.getByRole("button", { name: "Rename" }));
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onSubmit).toHaveBeenCalledTimes(1);
  });

  it("puts the focus in the first field when it opens", () => {
    renderDialog();
    expect(document.activeElement).toBe(screen.getByLabelText("name"));
  });
});

describe("the error area", () => {
  it.each([
    {
      error: adapterError("CapabilityNotSupportedException", "no WPS here"),
      heading: "Not supported on this firmware",
      text: "This router's firmware does not offer this feature.",
      message: "no WPS here",
    },
    {
      error: adapterError("OperationFailedException", "router said no"),
      heading: "Action failed",
      text: "The router could not complete the request.",
      message: "router said no",
    },
    { error: "plain text failure", heading: "Action failed", text: "The router could not complete the request.", message: "plain text failure" },
  ])("titles $error.name as '$heading'", ({ error, heading, text, message }) => {
    renderDialog({ error });
    const area = screen.getByRole("alert");
    expect(area.querySelector("strong")?.textContent).toBe(heading);
    // The translated text first; the adapter's own message follows as the English details.
    expect([...area.querySelectorAll("p")].map((p) => p.textContent)).toEqual([text, message]);
  });

  it("shows the Arabic text and keeps the adapter's English message off an Arabic screen", () => {
    startTestLanguage("ar");
    renderDialog({ error: adapterError("OperationFailedException", "router said no") });
    const area = screen.getByRole("alert");
    expect(area.querySelector("strong")?.textContent).toBe("فشل الإجراء");
    expect([...area.querySelectorAll("p")].map((p) => p.textContent)).toEqual(["تعذّر على الراوتر إتمام الطلب."]);
    expect(area.textContent).not.toContain("router said no");
  });

  it("is absent without an error", () => {
    renderDialog({ error: null });
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("shows the dangerous submit in the danger colour", () => {
    renderDialog({ danger: true });
    expect(screen.getByRole("button", { name: "Rename" }).className).toContain("kit-button-danger");
  });
});

describe("focus inside the form dialog", () => {
  function tab(shiftKey = false) {
    // jsdom moves no focus on Tab; the dialog's trap only steps in at the ends, as in a browser.
    fireEvent.keyDown(document.activeElement ?? document.body, { key: "Tab", shiftKey });
  }

  it("cycles Tab and Shift+Tab within the dialog", () => {
    render(
      <>
        <button type="button">behind the dialog</button>
        <FormDialog title="Rename network" submitLabel="Rename" onSubmit={() => undefined} onClose={() => undefined}>
          <input aria-label="name" />
        </FormDialog>
      </>,
    );
    const close = screen.getByLabelText("Close");
    const submit = screen.getByText("Rename");
    expect(document.activeElement).toBe(screen.getByLabelText("name"));

    submit.focus();
    tab();
    expect(document.activeElement).toBe(close);

    tab(true);
    expect(document.activeElement).toBe(submit);

    // Focus that escaped (a click behind the backdrop) is brought back on the next Tab.
    screen.getByText("behind the dialog").focus();
    tab();
    expect(document.activeElement).toBe(close);
  });

  it("leaves Tab between the dialog's inner controls to the browser", () => {
    render(
      <FormDialog title="Rename network" submitLabel="Rename" onSubmit={() => undefined} onClose={() => undefined}>
        <input aria-label="name" />
      </FormDialog>,
    );
    expect(fireEvent.keyDown(screen.getByLabelText("name"), { key: "Tab" })).toBe(true);
  });
});
