// The sidebar: offered sections, the remembered section, groups, the mode switch, the screens.

import { act, fireEvent, screen, waitFor } from "@testing-library/react";

import { adapterError, startTestLanguage } from "../platform/kit/testing";
import { resetStorage, storage } from "../platform/storage";
import { SECTION_SCREENS } from "./screens";
import { fakeAdapter, renderShell, routerInfo, shownNavSections } from "./testing";
import type { SectionScreenProps } from "../platform/sections";

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
});

const SIMPLE_H188A = ["overview", "devices", "dsl", "speedtest", "dataUsage", "wifi", "parental", "admin", "system", "settings"];

async function routerRead(adapter: { detectRouter: unknown }) {
  await waitFor(() => expect(adapter.detectRouter).toHaveBeenCalled());
  await act(async () => {});
}

describe("offered sections", () => {
  it("the H188A in simple mode offers the simple set, in advanced mode every section", async () => {
    const adapter = fakeAdapter();
    renderShell({ adapter });
    await routerRead(adapter);
    expect(shownNavSections()).toEqual(SIMPLE_H188A);

    fireEvent.click(screen.getByRole("switch", { name: "Advanced mode" }));
    expect(shownNavSections()).toHaveLength(24);
    expect(storage.getItem("brivane:advanced-mode")).toBe("1");
  });

  it("a router declaring overview, system, admin and settings also gets Data Usage and Settings", async () => {
    const adapter = fakeAdapter({ detectRouter: () => Promise.resolve(routerInfo(["overview", "system", "admin", "settings"])) });
    renderShell({ adapter });
    await waitFor(() => expect(shownNavSections()).toEqual(["overview", "dataUsage", "admin", "system", "settings"]));
    const labels = shownNavSections().map((id) => screen.getByTestId(`nav-${id}`).textContent);
    expect(labels).toEqual(["Overview", "Data Usage", "Admin password", "Rebootdanger", "Settings"]);
  });

  it("a failed router-information read leaves every section offered, narrowed by the mode", async () => {
    storage.setItem("brivane:advanced-mode", "1");
    const adapter = fakeAdapter({ detectRouter: () => Promise.reject(adapterError("CapabilityNotSupportedException", "no")) });
    renderShell({ adapter });
    await routerRead(adapter);
    expect(shownNavSections()).toHaveLength(24);
  });

  it("drops a section the router does not declare once its information arrives", async () => {
    storage.setItem("brivane:advanced-mode", "1");
    storage.setItem("brivane:section", "dmz");
    let answer: (info: ReturnType<typeof routerInfo>) => void = () => undefined;
    const adapter = fakeAdapter({ detectRouter: () => new Promise((resolve) => (answer = resolve)) });
    renderShell({ adapter });
    expect(screen.getByTestId("section-content").dataset.section).toBe("dmz");
    await act(async () => answer(routerInfo(["overview", "wifi"])));
    await waitFor(() => expect(screen.getByTestId("section-content").dataset.section).toBe("overview"));
    expect(storage.getItem("brivane:section")).toBe("overview");
  });
});

describe("the remembered section", () => {
  it.each([
    ["a simple section", "wifi", "wifi", "wifi"],
    ["settings, always openable", "settings", "settings", "settings"],
    ["an advanced one with advanced mode off", "dmz", "overview", "overview"],
    ["a misspelled one", "wiffi", "overview", "wiffi"],
    ["nothing", null, "overview", null],
  ])("%s (%s) opens %s", async (_name, stored, opened, storedAfter) => {
    if (stored !== null) storage.setItem("brivane:section", stored);
    renderShell();
    expect(screen.getByTestId("section-content").dataset.section).toBe(opened);
    expect(screen.getByTestId(`nav-${opened}`).getAttribute("aria-current")).toBe("page");
    await act(async () => {});
    expect(storage.getItem("brivane:section")).toBe(storedAfter);
  });

  it("is stored when an entry is chosen", () => {
    renderShell();
    fireEvent.click(screen.getByTestId("nav-parental"));
    expect(storage.getItem("brivane:section")).toBe("parental");
    expect(screen.getByTestId("section-content").dataset.section).toBe("parental");
  });

  it("an advanced section returns to the overview when advanced mode is switched off", () => {
    storage.setItem("brivane:advanced-mode", "1");
    storage.setItem("brivane:section", "wlanAdvanced");
    renderShell();
    expect(screen.getByTestId("section-content").dataset.section).toBe("wlanAdvanced");
    fireEvent.click(screen.getByRole("switch", { name: "Advanced mode" }));
    expect(screen.getByTestId("section-content").dataset.section).toBe("overview");
    expect(storage.getItem("brivane:section")).toBe("overview");
    expect(storage.getItem("brivane:advanced-mode")).toBeNull();
  });
});

describe("groups", () => {
  it("collapsing WiFi while Wi-Fi is open keeps its entries until another section opens", () => {
    storage.setItem("brivane:section", "wifi");
    renderShell();
    fireEvent.click(screen.getByTestId("nav-group-wifi"));
    expect(screen.getByTestId("nav-group-wifi").getAttribute("aria-expanded")).toBe("false");
    expect(screen.queryByTestId("nav-wifi")).not.toBeNull();
    expect(storage.getItem("brivane:sidebar-collapsed")).toBe(JSON.stringify(["wifi"]));

    fireEvent.click(screen.getByTestId("nav-overview"));
    expect(screen.queryByTestId("nav-wifi")).toBeNull();

    fireEvent.click(screen.getByTestId("nav-group-wifi"));
    expect(screen.queryByTestId("nav-wifi")).not.toBeNull();
    expect(storage.getItem("brivane:sidebar-collapsed")).toBe("[]");
  });

  it.each([
    [
      "a stored list (the group of the open section stays open)",
      JSON.stringify(["status", "security", "system"]),
      ["overview", "devices", "dsl", "speedtest", "dataUsage", "wifi"],
    ],
    ["an unreadable value", "{not json", SIMPLE_H188A],
  ])("reads %s of collapsed groups", (_name, stored, expected) => {
    storage.setItem("brivane:sidebar-collapsed", stored);
    renderShell();
    expect(shownNavSections()).toEqual(expected);
  });

  it("marks Reboot with the danger badge unless it is open", () => {
    renderShell();
    expect(screen.getByTestId("nav-system").textContent).toContain("danger");
    fireEvent.click(screen.getByTestId("nav-system"));
    expect(screen.getByTestId("nav-system").textContent).not.toContain("danger");
  });
});

describe("content", () => {
  it("a section without a screen shows the placeholder naming it", () => {
    const registered = SECTION_SCREENS.devices;
    delete SECTION_SCREENS.devices;
    try {
      storage.setItem("brivane:section", "devices");
      renderShell();
      const placeholder = screen.getByTestId("section-placeholder");
      expect(placeholder.dataset.section).toBe("devices");
      expect(placeholder.textContent).toContain("Devices");
    } finally {
      if (registered) SECTION_SCREENS.devices = registered;
    }
  });

  it("a registered screen is drawn with the adapter, the address and the navigation", () => {
    const seen: SectionScreenProps[] = [];
    SECTION_SCREENS.overview = (props: SectionScreenProps) => {
      seen.push(props);
      return <button onClick={() => props.selectSection("wifi")}>open wifi</button>;
    };
    try {
      const adapter = fakeAdapter();
      renderShell({ adapter, host: "127.0.0.9" });
      expect(screen.queryByTestId("section-placeholder")).toBeNull();
      expect(seen[0]?.adapter).toBe(adapter);
      expect(seen[0]?.host).toBe("127.0.0.9");
      fireEvent.click(screen.getByText("open wifi"));
      expect(screen.getByTestId("section-content").dataset.section).toBe("wifi");
    } finally {
      delete SECTION_SCREENS.overview;
    }
  });

  it.each([
    ["dmz", true],
    ["wifi", false],
  ])("the explainer strip above %s: %s", (section, shown) => {
    storage.setItem("brivane:advanced-mode", "1");
    storage.setItem("brivane:section", section);
    renderShell();
    expect(document.querySelector(".kit-explainer") !== null).toBe(shown);
  });

  it("Sign out calls the session's sign-out", () => {
    const { session } = renderShell();
    fireEvent.click(screen.getByTestId("signout"));
    expect(session.onLogout).toHaveBeenCalledTimes(1);
  });
});
