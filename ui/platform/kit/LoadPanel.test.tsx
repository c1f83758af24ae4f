import { act, render, screen } from "@testing-library/react";

import { LoadPanel, skeletonHeight, type SkeletonBlock } from "./LoadPanel";
import { startTestLanguage } from "./testing";

beforeEach(() => startTestLanguage("en"));

const loading = { status: "pending", isFetching: true, data: undefined, error: null, refetch: vi.fn() } as const;

function setWidth(width: number) {
  act(() => {
    window.innerWidth = width;
    window.dispatchEvent(new Event("resize"));
  });
}

const heights = () => Array.from(document.querySelectorAll<HTMLElement>(".kit-skeleton-block"), (b) => b.style.blockSize);

describe("load panel skeleton", () => {
  it("shows 48/100/100 px blocks on wide windows and 32/64/64 px under 768 px, re-chosen on resize", () => {
    setWidth(1024);
    render(<LoadPanel read={loading}>{() => null}</LoadPanel>);
    expect(heights()).toEqual(["48px", "100px", "100px"]);
    setWidth(767);
    expect(heights()).toEqual(["32px", "64px", "64px"]);
    setWidth(768);
    expect(heights()).toEqual(["48px", "100px", "100px"]);
  });

  it.each<[SkeletonBlock, number]>([
    [{ wide: 200 }, 120],
    [{ wide: 45 }, 27],
    [{ wide: 41 }, 25],
    [{ wide: 80, narrow: 50 }, 50],
    [{ wide: 80, narrow: 120 }, 80],
  ])("a screen's block %o is %i px on narrow windows", (block, narrow) => {
    expect(skeletonHeight(block, "narrow")).toBe(narrow);
    expect(skeletonHeight(block, "wide")).toBe(block.wide);
  });
});

describe("load panel states", () => {
  it("shows nothing when the read succeeded without data", () => {
    const { container } = render(
      <LoadPanel read={{ ...loading, status: "success", isFetching: false, data: null }}>{() => <p>content</p>}</LoadPanel>,
    );
    expect(container.textContent).toBe("");
  });

  it("builds the content from the data", () => {
    render(<LoadPanel read={{ ...loading, status: "success", isFetching: false, data: { ssid: "Home" } }}>{(d) => <p>{d.ssid}</p>}</LoadPanel>);
    expect(screen.getByText("Home")).toBeTruthy();
  });

  it("shows the failure even when an older result exists", () => {
    render(
      <LoadPanel read={{ ...loading, status: "error", isFetching: false, data: "old", error: new Error("timed out") }}>
        {(d) => <p>{d}</p>}
      </LoadPanel>,
    );
    expect(screen.getByText("Couldn't load.")).toBeTruthy();
    expect(screen.getByText("timed out")).toBeTruthy();
    expect(screen.queryByText("old")).toBeNull();
  });
});

describe("load panel error in Arabic", () => {
  it("reads the failure by its kind and leaves the adapter's English out", () => {
    startTestLanguage("ar");
    const error = Object.assign(new Error("unexpected XML at /getpage.lua"), { name: "OperationFailedException", kind: "unreadable" });
    render(
      <LoadPanel read={{ ...loading, status: "error", isFetching: false, data: undefined, error }}>{() => <p>content</p>}</LoadPanel>,
    );
    expect(screen.getByText("تعذّر التحميل.")).toBeTruthy();
    expect(screen.getByText("تعذّرت قراءة ردّ الراوتر.")).toBeTruthy();
    expect(screen.getByRole("alert").textContent).not.toContain("getpage");
  });
});
