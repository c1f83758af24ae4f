// The window's chords while the shell is shown.

import { act, fireEvent, screen, waitFor } from "@testing-library/react";

import { startTestLanguage } from "../platform/kit/testing";
import { resetStorage, setShortcut, storage } from "../platform/storage";
import { SHELL_EXTENSIONS, type PaletteProps } from "./extensions";
import { fakeAdapter, renderShell, routerInfo, setWindowWidth } from "./testing";

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
});

const openSection = () => screen.getByTestId("section-content").dataset.section;

function press(
  key: string,
  mods: { ctrlKey?: boolean; metaKey?: boolean; shiftKey?: boolean; altKey?: boolean; code?: string } = {},
): boolean {
  // fireEvent answers false when a listener suppressed the default action.
  return !fireEvent.keyDown(window, { key, ...mods });
}

describe("numbered jumps", () => {
  it.each([
    ["Control+2 opens Devices", false, { ctrlKey: true }, "2", "devices"],
    ["Command+6 opens WiFi", false, { metaKey: true }, "6", "wifi"],
    ["Control+7 falls back to the overview", false, { ctrlKey: true }, "7", "overview"],
    ["Command+7 opens WiFi advanced", true, { metaKey: true }, "7", "wlanAdvanced"],
    ["Control+9 opens LAN", true, { ctrlKey: true }, "9", "lan"],
  ])("%s (advanced mode %s)", async (_name, advanced, mods, digit, expected) => {
    if (advanced) storage.setItem("brivane:advanced-mode", "1");
    storage.setItem("brivane:section", "settings");
    renderShell();
    expect(press(digit, mods)).toBe(true);
    expect(openSection()).toBe(expected);
    await act(async () => {});
    expect(storage.getItem("brivane:section")).toBe(expected);
  });

  it.each([
    ["Arabic-Indic three", "٣", "Digit3", "dsl"],
    ["a letter of another layout on the digit key", "ج", "Digit2", "devices"],
    ["the number pad", "6", "Numpad6", "wifi"],
  ])("matches on the physical key: %s", (_name, key, code, expected) => {
    renderShell();
    expect(press(key, { ctrlKey: true, code })).toBe(true);
    expect(openSection()).toBe(expected);
  });

  it("leaves digits without Command or Control, and 0, to the page", () => {
    storage.setItem("brivane:section", "settings");
    renderShell();
    expect(press("2")).toBe(false);
    expect(press("0", { ctrlKey: true })).toBe(false);
    expect(openSection()).toBe("settings");
  });
});

describe("bound chords", () => {
  it("the settings chord opens settings and suppresses the default action", () => {
    renderShell();
    expect(press(",", { ctrlKey: true })).toBe(true);
    expect(openSection()).toBe("settings");
  });

  it("the refresh chord re-reads every cached read", async () => {
    const adapter = fakeAdapter();
    renderShell({ adapter });
    await waitFor(() => expect(adapter.detectRouter).toHaveBeenCalledTimes(1));
    expect(press("r", { metaKey: true })).toBe(true);
    await waitFor(() => expect(adapter.detectRouter).toHaveBeenCalledTimes(2));
  });

  it("follows a rebinding at once, and no longer answers the old chord", () => {
    renderShell();
    act(() => setShortcut("settings", { key: "p", meta: true, shift: true, alt: false }));
    expect(press(",", { ctrlKey: true })).toBe(false);
    expect(openSection()).toBe("overview");
    expect(press("P", { ctrlKey: true, shiftKey: true })).toBe(true);
    expect(openSection()).toBe("settings");
  });

  it("answers on the physical key while another keyboard layout is active", () => {
    renderShell();
    // Ctrl+, on an Arabic layout types "و".
    expect(press("و", { ctrlKey: true, code: "Comma" })).toBe(true);
    expect(openSection()).toBe("settings");
  });

  it("re-reads the bindings when another window changes them", () => {
    renderShell();
    storage.setItem("brivane:shortcuts", JSON.stringify({ settings: { key: "g", meta: true } }));
    expect(press("g", { ctrlKey: true })).toBe(false);
    act(() => {
      window.dispatchEvent(new Event("storage"));
    });
    expect(press("g", { ctrlKey: true })).toBe(true);
    expect(openSection()).toBe("settings");
  });
});

describe("palette and help overlay", () => {
  let paletteProps: PaletteProps | undefined;

  beforeEach(() => {
    paletteProps = undefined;
    SHELL_EXTENSIONS.palette = (props: PaletteProps) => {
      paletteProps = props;
      return <div data-testid="palette" />;
    };
    SHELL_EXTENSIONS.helpOverlay = () => <div data-testid="help" />;
  });
  afterEach(() => {
    delete SHELL_EXTENSIONS.palette;
    delete SHELL_EXTENSIONS.helpOverlay;
  });

  it("the palette chord toggles the palette; Escape closes it and the help overlay", () => {
    renderShell();
    press("k", { ctrlKey: true });
    expect(screen.queryByTestId("palette")).not.toBeNull();
    press("k", { ctrlKey: true });
    expect(screen.queryByTestId("palette")).toBeNull();

    press("k", { ctrlKey: true });
    press("/", { ctrlKey: true });
    expect(screen.queryByTestId("help")).not.toBeNull();
    expect(press("Escape")).toBe(true);
    expect(screen.queryByTestId("palette")).toBeNull();
    expect(screen.queryByTestId("help")).toBeNull();
  });

  it("leaves Escape alone when nothing is open", () => {
    renderShell();
    expect(press("Escape")).toBe(false);
  });

  it("the palette's request for the help overlay opens it", () => {
    renderShell();
    act(() => {
      window.dispatchEvent(new Event("palette:open-help"));
    });
    expect(screen.queryByTestId("help")).not.toBeNull();
  });

  it("the header's search box opens the palette, which gets the router's own sections and closes on a choice", async () => {
    const adapter = fakeAdapter({ detectRouter: () => Promise.resolve(routerInfo(["overview", "dmz", "wifi"])) });
    renderShell({ adapter });
    await waitFor(() => expect(adapter.detectRouter).toHaveBeenCalled());
    fireEvent.click(screen.getByTestId("header-search"));
    await waitFor(() => expect(paletteProps?.supportedSections).toEqual(["overview", "dmz", "wifi"]));
    expect(paletteProps?.advancedMode).toBe(false);

    act(() => {
      paletteProps?.enableAdvancedMode();
      paletteProps?.selectSection("dmz");
    });
    expect(screen.queryByTestId("palette")).toBeNull();
    expect(openSection()).toBe("dmz");
    expect(storage.getItem("brivane:advanced-mode")).toBe("1");
  });

  it("the header's search box names the palette's key, and a narrow window's Search button opens the palette too", () => {
    const wide = renderShell();
    expect(screen.getByTestId("header-search").textContent).toContain("Ctrl+K");
    wide.unmount();
    setWindowWidth(500);
    try {
      renderShell();
      expect(screen.getByTestId("shell-topbar").textContent).toContain("Search");
      fireEvent.click(screen.getByTestId("topbar-search"));
      expect(screen.queryByTestId("palette")).not.toBeNull();
    } finally {
      setWindowWidth(1024);
    }
  });
});

describe("without a palette in the console", () => {
  it("offers no search, rather than a search box that does nothing", () => {
    renderShell();
    expect(screen.getByTestId("shell-header")).toBeTruthy();
    expect(screen.queryByTestId("header-search")).toBeNull();
  });

  it("offers no search button in a narrow window either", () => {
    setWindowWidth(500);
    try {
      renderShell();
      expect(screen.getByTestId("shell-topbar")).toBeTruthy();
      expect(screen.queryByTestId("topbar-search")).toBeNull();
    } finally {
      setWindowWidth(1024);
    }
  });
});

describe("while a screen's dialog is open", () => {
  it.each([
    ["a numbered jump", "3", { ctrlKey: true }],
    ["a numbered jump by physical key", "٣", { ctrlKey: true, code: "Digit3" }],
    ["the settings chord", ",", { ctrlKey: true }],
    ["the palette chord", "k", { ctrlKey: true }],
  ])("%s does nothing, so the dialog and its step survive", (_name, key, mods) => {
    SHELL_EXTENSIONS.palette = () => <div data-testid="palette" />;
    try {
      storage.setItem("brivane:section", "wifi");
      renderShell();
      const host = document.body.appendChild(document.createElement("div"));
      host.innerHTML = '<div role="dialog" aria-modal="true"></div>';
      expect(press(key, mods)).toBe(false);
      expect(openSection()).toBe("wifi");
      expect(screen.queryByTestId("palette")).toBeNull();
      host.remove();
      // The same key works again once the dialog is gone.
      expect(press(key, mods)).toBe(true);
    } finally {
      delete SHELL_EXTENSIONS.palette;
    }
  });
});
