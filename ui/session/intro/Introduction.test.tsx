import { fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { startTestLanguage } from "../../platform/kit/testing";
import { resetStorage, storage } from "../../platform/storage";
import { Introduction } from "./Introduction";

const next = () => fireEvent.click(screen.getByTestId("onboard-next"));

beforeEach(() => {
  startTestLanguage("en");
  resetStorage({ "brivane:advanced-mode": "1" });
});
afterEach(() => resetStorage());

describe("the introduction", () => {
  it("walks five steps with Back disabled on the first and Get started only after a mode is chosen", () => {
    const onDone = vi.fn();
    render(<Introduction onDone={onDone} />);
    expect(screen.getByTestId("onboard-step").textContent).toBe("Step 1 of 5");
    expect(screen.getByTestId("onboard-back")).toHaveProperty("disabled", true);
    expect(screen.getByText("Parental").className).toContain("highlight");
    next();
    next();
    next();
    expect(screen.getByText("Who's your internet provider?")).toBeTruthy();
    fireEvent.click(screen.getByTestId("onboard-isp-orange"));
    expect(screen.getByTestId("onboard-isp-orange").getAttribute("aria-pressed")).toBe("true");
    next();
    expect(screen.getByTestId("onboard-step").textContent).toBe("Step 5 of 5");
    const getStarted = screen.getByTestId("onboard-next");
    expect(getStarted.textContent).toBe("Get started");
    expect(getStarted).toHaveProperty("disabled", true);

    fireEvent.click(screen.getByTestId("onboard-mode-simple"));
    fireEvent.click(getStarted);
    expect(onDone).toHaveBeenCalledTimes(1);
    expect(storage.getItem("brivane:advanced-mode")).toBeNull();
    expect(storage.getItem("brivane:isp")).toBe("orange");
    expect(storage.getItem("brivane:onboarded")).toBe("1");
  });

  it("stores advanced mode and no provider when none was chosen", () => {
    resetStorage();
    render(<Introduction onDone={() => undefined} />);
    for (let i = 0; i < 4; i++) next();
    fireEvent.click(screen.getByTestId("onboard-mode-advanced"));
    next();
    expect(storage.getItem("brivane:advanced-mode")).toBe("1");
    expect(storage.getItem("brivane:isp")).toBeNull();
  });

  it("Skip intro ends it at once, storing nothing but the finished introduction", () => {
    const onDone = vi.fn();
    render(<Introduction onDone={onDone} />);
    next();
    next();
    next();
    fireEvent.click(screen.getByTestId("onboard-isp-we"));
    fireEvent.click(screen.getByTestId("onboard-skip"));
    expect(onDone).toHaveBeenCalledTimes(1);
    expect(storage.keys().sort()).toEqual(["brivane:advanced-mode", "brivane:onboarded"]);
  });

  it("names the providers in Arabic when the interface is Arabic", () => {
    startTestLanguage("ar");
    render(<Introduction onDone={() => undefined} />);
    for (let i = 0; i < 3; i++) next();
    expect(screen.getByTestId("onboard-isp-vodafone").textContent).toContain("فودافون");
    startTestLanguage("en");
  });
});

describe("the keychain step", () => {
  it.each([
    ["Linux x86_64", "Linux", "macOS"],
    ["MacIntel", "macOS", "Linux"],
    ["Win32", "Windows", "macOS"],
  ])("on %s names %s, not %s", (platformName, shown, absent) => {
    vi.spyOn(navigator, "platform", "get").mockReturnValue(platformName);
    try {
      render(<Introduction onDone={() => undefined} />);
      next();
      next();
      const tags = Array.from(document.querySelectorAll(".session-tag"), (tag) => tag.textContent);
      expect(tags).toContain(shown);
      expect(tags).not.toContain(absent);
    } finally {
      vi.restoreAllMocks();
    }
  });

  it("offers the language switch, which redraws the introduction", () => {
    render(<Introduction onDone={() => undefined} />);
    fireEvent.click(screen.getByTestId("language-switch-ar"));
    expect(screen.getByTestId("onboard-step").textContent).not.toBe("Step 1 of 5");
    expect(document.documentElement.dir).toBe("rtl");
    startTestLanguage("en");
  });
});
