import { act, screen } from "@testing-library/react";
import { useEffect } from "react";

import { useNotices, type NoticeTone } from "./notices";
import { renderWithKit, startTestLanguage } from "./testing";

beforeEach(() => {
  vi.useFakeTimers();
  startTestLanguage("en");
});
afterEach(() => vi.useRealTimers());

let show: (message: string, tone?: NoticeTone) => void = () => undefined;
function Grab() {
  const notices = useNotices();
  useEffect(() => {
    show = notices.show;
  }, [notices]);
  return null;
}

const shown = () => Array.from(document.querySelectorAll(".kit-notice"), (n) => n.textContent);

describe("notices", () => {
  it("keeps the last four of five error notices shown in quick succession", () => {
    renderWithKit(<Grab />);
    act(() => {
      for (let i = 1; i <= 5; i++) show(`error ${i}`, "error");
    });
    expect(shown()).toEqual(["error 2", "error 3", "error 4", "error 5"]);
    expect(screen.getAllByRole("alert")).toHaveLength(4);
  });

  it("never shows a success notice", () => {
    renderWithKit(<Grab />);
    act(() => {
      show("saved", "success");
      show("plain");
    });
    expect(shown()).toEqual(["plain"]);
    expect(document.querySelector(".kit-notice")?.getAttribute("data-tone")).toBe("info");
  });

  it("shows a confirmation, which nothing else on the screen would give", () => {
    renderWithKit(<Grab />);
    act(() => show("Copied", "confirmation"));
    expect(shown()).toEqual(["Copied"]);
    expect(screen.getByRole("status").getAttribute("data-tone")).toBe("confirmation");
  });

  it("removes each notice 3.5 s after it appeared", () => {
    renderWithKit(<Grab />);
    act(() => show("first", "warning"));
    act(() => vi.advanceTimersByTime(2_000));
    act(() => show("second", "error"));
    act(() => vi.advanceTimersByTime(1_499));
    expect(shown()).toEqual(["first", "second"]);
    act(() => vi.advanceTimersByTime(1));
    expect(shown()).toEqual(["second"]);
    act(() => vi.advanceTimersByTime(2_000));
    expect(shown()).toEqual([]);
  });
});
