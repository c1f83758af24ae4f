// The frame around the content: narrow-window drawer and bars, the header's router name and links.

import { act, fireEvent, screen, waitFor } from "@testing-library/react";

import { createStubPlatform, setPlatform } from "../platform/bridge";
import { setLanguage } from "../platform/i18n";
import { startInterfaceLanguage } from "../platform/i18n/start";
import { adapterError, startTestLanguage } from "../platform/kit/testing";
import { resetStorage, storage } from "../platform/storage";
import { fakeAdapter, firmwareInfo, renderShell, setWindowWidth, shownNavSections } from "./testing";

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
});
afterEach(() => {
  setWindowWidth(1024);
});

const openSection = () => screen.getByTestId("section-content").dataset.section;
const drawerOpen = () => screen.getByTestId("drawer").dataset.open === "true";

describe("narrow windows", () => {
  beforeEach(() => setWindowWidth(500));

  it("put the sections in a closed drawer and show the top and bottom bars instead of the sidebar and header", () => {
    renderShell();
    expect(screen.queryByTestId("sidebar")).toBeNull();
    expect(screen.queryByTestId("shell-header")).toBeNull();
    // Its search button, which only a palette brings, is checked with the palette's tests.
    expect(drawerOpen()).toBe(false);
    expect(screen.getByTestId("drawer").hasAttribute("inert")).toBe(true);
    const bottom = [...screen.getByTestId("bottom-bar").querySelectorAll("button")].map((b) => b.textContent);
    expect(bottom).toEqual(["Overview", "Devices", "WiFi networks", "Speed test", "More"]);
  });

  it("'More' opens the drawer; choosing an entry opens the section and closes it", () => {
    renderShell();
    fireEvent.click(screen.getByTestId("bottom-more"));
    expect(drawerOpen()).toBe(true);
    expect(screen.getByTestId("drawer").hasAttribute("inert")).toBe(false);
    fireEvent.click(screen.getByTestId("nav-parental"));
    expect(openSection()).toBe("parental");
    expect(drawerOpen()).toBe(false);
  });

  it("the backdrop closes the drawer without changing the section", () => {
    renderShell();
    fireEvent.click(screen.getByTestId("bottom-more"));
    fireEvent.click(screen.getByTestId("drawer-backdrop"));
    expect(drawerOpen()).toBe(false);
    expect(openSection()).toBe("overview");
  });

  it("the bottom bar marks the open section and opens its sections", () => {
    renderShell();
    fireEvent.click(screen.getByTestId("bottom-wifi"));
    expect(openSection()).toBe("wifi");
    expect(screen.getByTestId("bottom-wifi").getAttribute("aria-current")).toBe("page");
    expect(screen.getByTestId("bottom-overview").getAttribute("aria-current")).toBeNull();
  });

  it("widening the window brings the sidebar back with the same section", () => {
    renderShell();
    fireEvent.click(screen.getByTestId("bottom-speedtest"));
    act(() => setWindowWidth(1200));
    expect(screen.getByTestId("sidebar")).toBeTruthy();
    expect(screen.getByTestId("nav-speedtest").getAttribute("aria-current")).toBe("page");
    expect(shownNavSections()).toContain("settings");
  });

  function drag(travel: number) {
    const content = screen.getByTestId("section-content");
    fireEvent.touchStart(content, { touches: [{ clientY: 100 }] });
    fireEvent.touchMove(content, { touches: [{ clientY: 100 + travel }] });
    return content;
  }

  it.each([
    { travel: 140, pulled: 70, refreshes: true },
    { travel: 400, pulled: 120, refreshes: true },
    { travel: 138, pulled: 69, refreshes: false },
  ])("a pull of $travel px shows $pulled px and refreshes: $refreshes", async ({ travel, pulled, refreshes }) => {
    const adapter = fakeAdapter();
    renderShell({ adapter });
    await waitFor(() => expect(adapter.detectRouter).toHaveBeenCalledTimes(1));
    const content = drag(travel);
    expect(screen.getByTestId("pull-indicator").style.blockSize).toBe(`${pulled}px`);
    fireEvent.touchEnd(content);
    expect(screen.queryByTestId("pull-indicator")).toBeNull();
    await act(async () => {});
    await waitFor(() => expect(adapter.detectRouter).toHaveBeenCalledTimes(refreshes ? 2 : 1));
  });
});

describe("router name in the header", () => {
  const name = () => screen.getByTestId("router-name").textContent;

  it("is the trimmed device type, remembered for the address", async () => {
    renderShell({ adapter: fakeAdapter({ getFirmwareInfo: () => Promise.resolve(firmwareInfo("  ZXHN H188A  ")) }) });
    await waitFor(() => expect(name()).toBe("ZXHN H188A"));
    expect(storage.getItem("brivane:device-type:127.0.0.1")).toBe("ZXHN H188A");
    expect(screen.getByTestId("router-name").getAttribute("title")).toBe("All modules supported by this router model.");
  });

  it.each([
    { name: "a failed read with a remembered name", stored: "HG8145V5", read: () => Promise.reject(adapterError("BridgeError", "down")), shown: "HG8145V5" },
    { name: "an empty device type with a remembered name", stored: "HG8145V5", read: () => Promise.resolve(firmwareInfo("  ")), shown: "HG8145V5" },
    { name: "an empty device type and nothing remembered", stored: null, read: () => Promise.resolve(firmwareInfo("")), shown: "Quorvel" },
  ])("$name shows $shown", async ({ stored, read, shown }) => {
    if (stored !== null) storage.setItem("brivane:device-type:127.0.0.1", stored);
    const adapter = fakeAdapter({ getFirmwareInfo: read });
    renderShell({ adapter });
    await waitFor(() => expect(adapter.getFirmwareInfo).toHaveBeenCalled());
    await act(async () => {});
    expect(name()).toBe(shown);
    expect(storage.getItem("brivane:device-type:127.0.0.1")).toBe(stored);
  });
});

describe("header links", () => {
  it("'Web UI' opens the router's address over HTTPS in the system browser", () => {
    const platform = createStubPlatform("test");
    const openUrl = vi.spyOn(platform, "openUrl").mockResolvedValue();
    setPlatform(platform);
    renderShell({ host: "127.0.0.5" });
    fireEvent.click(screen.getByTestId("web-ui"));
    expect(openUrl).toHaveBeenCalledWith("https://127.0.0.5");
  });

  it("a browser that cannot be opened shows an error notice", async () => {
    const platform = createStubPlatform("test");
    vi.spyOn(platform, "openUrl").mockRejectedValue(new Error("no browser"));
    setPlatform(platform);
    renderShell();
    fireEvent.click(screen.getByTestId("web-ui"));
    expect((await screen.findByRole("alert")).textContent).toBe("no browser");
  });
});

describe("language", () => {
  it("the sidebar's switch redraws the console in Arabic and is remembered for the next start", () => {
    startInterfaceLanguage();
    renderShell();
    const arabic = screen.getByTestId("language-switch-ar");
    expect(arabic.getAttribute("aria-pressed")).toBe("false");
    fireEvent.click(arabic);
    expect(screen.getByTestId("nav-overview").textContent).toBe("نظرة عامة");
    expect(document.documentElement.dir).toBe("rtl");
    expect(arabic.getAttribute("aria-pressed")).toBe("true");
    expect(storage.getItem("brivane:lang")).toBe("ar");
    // The next start reads the stored choice, whatever the system's language.
    expect(startInterfaceLanguage()).toBe("ar");
    act(() => setLanguage("en"));
  });
});
