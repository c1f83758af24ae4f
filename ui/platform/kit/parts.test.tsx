// The small pieces: switch, explainer strip, health banner, the refresh buttons and the icons.
import { useQuery } from "@tanstack/react-query";
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";

import { resetStorage, storage } from "../storage/backing";
import { setLanguage } from "../i18n/translator";
import { ExplainerStrip } from "./ExplainerStrip";
import { HealthBanner } from "./HealthBanner";
import { Icon, type IconName } from "./icons";
import { RefreshAllButton } from "./RefreshAllButton";
import { Switch } from "./Switch";
import { renderWithKit, startTestLanguage } from "./testing";

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
});

describe("switch", () => {
  it.each([true, false])("checked=%s reports the opposite state when pressed", (checked) => {
    const onChange = vi.fn();
    render(<Switch checked={checked} onChange={onChange} label="Hide network" />);
    const control = screen.getByRole("switch", { name: "Hide network" });
    expect(control.getAttribute("aria-checked")).toBe(String(checked));
    fireEvent.click(control);
    expect(onChange).toHaveBeenCalledWith(!checked);
  });

  it.each([{ disabled: true }, { busy: true }])("is inactive when %o", (props) => {
    const onChange = vi.fn();
    render(<Switch checked onChange={onChange} {...props} />);
    fireEvent.click(screen.getByRole("switch"));
    expect(onChange).not.toHaveBeenCalled();
  });
});

describe("icons", () => {
  it.each<[IconName, boolean]>([
    ["forward", true],
    ["signout", true],
    ["search", false],
    ["router", false],
  ])("%s is mirrored in right-to-left text: %s", (name, mirrored) => {
    const { container } = render(<Icon name={name} />);
    expect(container.querySelector(`.dir-icon > svg[data-icon="${name}"]`) !== null).toBe(mirrored);
    expect(container.querySelector(`svg[data-icon="${name}"]`)).not.toBeNull();
  });

  it("keeps its name but takes the sign-in drawing where the sign-in screens have one", () => {
    const drawn = (look?: "signIn") => render(<Icon name="check" look={look} />).container.querySelector("svg");
    const plain = drawn();
    const signIn = drawn("signIn");
    expect(signIn?.dataset.icon).toBe("check");
    expect(signIn?.innerHTML).not.toBe(plain?.innerHTML);
    // Without a drawing of their own, the sign-in screens use the shared one.
    const search = (look?: "signIn") => render(<Icon name="search" look={look} />).container.querySelector("svg")?.innerHTML;
    expect(search("signIn")).toBe(search());
  });

  it("adds the spinning class to the area's class", () => {
    const { container } = render(<Icon name="refresh" className="session-icon" spin />);
    expect(container.querySelector("svg")?.getAttribute("class")).toBe("session-icon kit-spin");
  });
});

describe("explainer strip", () => {
  it("shows the section's text and, once closed, stores the flag and never returns", () => {
    const { unmount } = render(<ExplainerStrip section="dmz" />);
    expect(screen.getByText(/Exposes one device on your network fully/)).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(screen.queryByText(/Exposes one device/)).toBeNull();
    expect(storage.getItem("brivane:explainer-dismissed:dmz")).toBe("1");
    unmount();
    render(<ExplainerStrip section="dmz" />);
    expect(screen.queryByText(/Exposes one device/)).toBeNull();
  });

  it("shows nothing for a section without an explainer text", () => {
    const { container } = render(<ExplainerStrip section="wifi" />);
    expect(container.innerHTML).toBe("");
  });

  it("follows the language", () => {
    render(<ExplainerStrip section="ipv6" />);
    act(() => setLanguage("ar"));
    expect(screen.getByText(/IPv6/).textContent).toContain("بروتوكول");
  });
});

describe("health banner", () => {
  it.each([
    { online: false, failures: 0, shows: "This device is offline." },
    { online: false, failures: 5, shows: "This device is offline." },
    { online: true, failures: 1, shows: null },
    { online: true, failures: 2, shows: "Router not responding." },
  ])("online=$online after $failures failed heartbeats shows $shows", ({ online, failures, shows }) => {
    const { container } = render(<HealthBanner online={online} heartbeatFailures={failures} onRetry={() => undefined} />);
    if (shows === null) expect(container.innerHTML).toBe("");
    else expect(screen.getByText(shows)).toBeTruthy();
  });

  it("counts the failures in the router warning and retries at once", () => {
    const onRetry = vi.fn();
    render(<HealthBanner online heartbeatFailures={3} onRetry={onRetry} />);
    expect(screen.getByText("Heartbeat has failed 3× in a row. Could be a reboot, cable, or wrong network.")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Retry now" }));
    expect(onRetry).toHaveBeenCalledTimes(1);
  });
});

describe("refresh-all button", () => {
  it("re-reads every cached key and shows 'Refreshing…' meanwhile", async () => {
    const reads = { wifi: 0, devices: 0 };
    const releases: Array<() => void> = [];
    function Reader({ name }: { name: keyof typeof reads }) {
      useQuery({
        queryKey: [name],
        queryFn: () => {
          reads[name]++;
          if (reads[name] === 1) return Promise.resolve(name);
          return new Promise<string>((resolve) => releases.push(() => resolve(name)));
        },
      });
      return null;
    }
    renderWithKit(
      <>
        <Reader name="wifi" />
        <Reader name="devices" />
        <RefreshAllButton />
      </>,
    );
    await act(async () => undefined);
    const button = screen.getByRole("button", { name: /Refresh/ });
    expect(button.getAttribute("title")).toBe("Re-pull every cached query");
    fireEvent.click(button);
    await act(async () => undefined);
    expect(reads).toEqual({ wifi: 2, devices: 2 });
    expect(button.textContent).toContain("Refreshing…");
    await act(async () => releases.forEach((release) => release()));
    await waitFor(() => expect(button.textContent).not.toContain("Refreshing"));
    expect((button as HTMLButtonElement).disabled).toBe(false);
    expect(document.querySelectorAll(".kit-notice")).toHaveLength(0);
  });
});

