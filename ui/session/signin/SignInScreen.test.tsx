import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { createStubPlatform, setPlatform } from "../../platform/bridge";
import { InvalidCredentialsException } from "../../platform/router";
import { startTestLanguage } from "../../platform/kit/testing";
import type { AdapterDescriptor } from "../../platform/router/registry";
import type { DetectStatus } from "../flow/sessionFlow";
import { FakeAdapter, ROWS, deferred } from "../flow/testing";
import { SignInScreen } from "./SignInScreen";

interface Setup {
  detectStatus?: DetectStatus;
  modelChoice?: AdapterDescriptor | null;
  detectGateway?: () => Promise<string | null>;
  network?: { reachable: boolean; gateway: string | null };
}

/** The screen with its address kept in state, as the flow keeps it. */
function renderScreen(setup: Setup = {}) {
  const base = createStubPlatform("test");
  const net = setup.network ?? { reachable: true, gateway: "192.168.1.1" };
  setPlatform({
    ...base,
    probe: {
      ...base.probe,
      hostProbe: (host, port) => Promise.resolve({ reachable: net.reachable, latencyMs: 1, host, port: port ?? 0 }),
      getDefaultGateway: () => Promise.resolve(net.gateway),
    },
  });
  const adapter = new FakeAdapter(ROWS[0]!.id);
  const onSuccess = vi.fn();
  const onAdapterChange = vi.fn();
  const hosts: string[] = [];
  function Harness() {
    const [host, setHost] = useState("192.168.1.1");
    return (
      <SignInScreen
        adapter={adapter}
        host={host}
        onHostChange={(next) => {
          hosts.push(next);
          setHost(next);
        }}
        modelChoice={setup.modelChoice === undefined ? ROWS[0]! : setup.modelChoice}
        detectStatus={setup.detectStatus ?? "detected"}
        adapters={ROWS}
        onAdapterChange={onAdapterChange}
        onSuccess={onSuccess}
        detectGateway={setup.detectGateway}
      />
    );
  }
  render(<Harness />);
  return { adapter, onSuccess, onAdapterChange, hosts };
}

const submit = () => screen.getByTestId("sign-in-submit");
/** Lets the submitted sign-in reach the adapter. */
const sentTo = (adapter: FakeAdapter) => vi.waitFor(() => expect(adapter.signIns.length).toBeGreaterThan(0));
const type = (testId: string, value: string) => fireEvent.change(screen.getByTestId(testId), { target: { value } });

beforeEach(() => startTestLanguage("en"));
afterEach(() => setPlatform(createStubPlatform("test")));

describe("the sign-in screen", () => {
  it("opens with the address focused, user admin and sign-in disabled until a password is typed", () => {
    renderScreen();
    expect(document.activeElement).toBe(screen.getByTestId("router-ip"));
    expect(screen.getByTestId("username")).toHaveProperty("value", "admin");
    expect(screen.getByTestId("username").getAttribute("spellcheck")).toBe("false");
    expect(submit()).toHaveProperty("disabled", true);
    type("password", "secret");
    expect(submit()).toHaveProperty("disabled", false);
  });

  it.each<[string, Setup, boolean]>([
    ["stays disabled when the page matched no model and none is chosen", { detectStatus: "unknown", modelChoice: null }, true],
    ["is enabled when the page matched no model but one is chosen", { detectStatus: "unknown", modelChoice: ROWS[1]! }, false],
    ["is enabled when the router did not answer detection", { detectStatus: "unreachable", modelChoice: null }, false],
  ])("the sign-in button %s", (_name, setup, disabled) => {
    renderScreen(setup);
    type("password", "secret");
    expect(submit()).toHaveProperty("disabled", disabled);
  });

  it("signs in at the typed address and hands over the credentials and the signed-in adapter", async () => {
    const { adapter, onSuccess } = renderScreen();
    type("router-ip", "10.0.0.138");
    type("username", "root");
    type("password", "s3cret");
    fireEvent.click(submit());
    expect(submit().textContent).toBe("Signing in…");
    expect(submit()).toHaveProperty("disabled", true);
    await sentTo(adapter);
    await act(async () => adapter.accept());
    expect(adapter.signIns.map(({ gatewayIp, username, password }) => [gatewayIp, username, password])).toEqual([["10.0.0.138", "root", "s3cret"]]);
    expect(onSuccess).toHaveBeenCalledWith({ username: "root", password: "s3cret" }, { adapter, host: "10.0.0.138" });
  });

  it("shows the error panel of a refused sign-in and keeps what was typed", async () => {
    const { adapter, onSuccess } = renderScreen();
    type("username", "root");
    type("password", "wrong");
    fireEvent.click(submit());
    await sentTo(adapter);
    await act(async () => adapter.refuse(new InvalidCredentialsException("Invalid router credentials", 60)));
    const panel = screen.getByTestId("sign-in-error");
    expect(within(panel).getByTestId("sign-in-error-title").textContent).toBe("Wrong username or password");
    expect(within(panel).getByTestId("sign-in-error-detail").textContent).toBe("Router rejected those credentials.");
    expect(screen.getByTestId("username")).toHaveProperty("value", "root");
    expect(screen.getByTestId("password")).toHaveProperty("value", "wrong");
    expect(submit()).toHaveProperty("disabled", false);
    expect(onSuccess).not.toHaveBeenCalled();

    // The next attempt clears the panel first.
    fireEvent.click(submit());
    expect(screen.queryByTestId("sign-in-error")).toBeNull();
  });

  it("cuts what the address field cannot hold", () => {
    const { hosts } = renderScreen();
    type("router-ip", "192.168.1.1a");
    type("router-ip", "10.0.0.138.5");
    expect(hosts).toEqual(["192.168.1.1", "10.0.0.138"]);
    expect(screen.getByTestId("router-ip")).toHaveProperty("value", "10.0.0.138");
  });

  it("switches the password between hidden and plain text", () => {
    renderScreen();
    const toggle = screen.getByTestId("password-toggle");
    expect(toggle.getAttribute("title")).toBe("Show password");
    fireEvent.click(toggle);
    expect(screen.getByTestId("password").getAttribute("type")).toBe("text");
    expect(toggle.getAttribute("aria-label")).toBe("Hide password");
  });
});

describe("the Detect button", () => {
  it("reads Detecting… while it runs, then puts the gateway in the field with a note", async () => {
    const answer = deferred<string | null>();
    const { hosts } = renderScreen({ detectGateway: () => answer.promise });
    const detect = screen.getByTestId("detect-gateway");
    fireEvent.click(detect);
    expect(detect.textContent).toBe("Detecting…");
    expect(detect).toHaveProperty("disabled", true);
    await act(async () => answer.resolve("10.0.0.138"));
    expect(hosts).toEqual(["10.0.0.138"]);
    expect(screen.getByTestId("detect-note").textContent).toBe("Detected 10.0.0.138");
    expect(detect.textContent).toBe("Detect");
  });

  it.each<[string, () => Promise<string | null>, string]>([
    ["no default route", () => Promise.resolve(null), "Could not detect — type the router IP manually."],
    ["a failure", () => Promise.reject(new Error("route tool missing")), "Could not detect — type the router IP manually. (route tool missing)"],
  ])("leaves the field as it was with %s", async (_name, detectGateway, note) => {
    const { hosts } = renderScreen({ detectGateway });
    await act(async () => fireEvent.click(screen.getByTestId("detect-gateway")));
    expect(hosts).toEqual([]);
    expect(screen.getByTestId("router-ip")).toHaveProperty("value", "192.168.1.1");
    expect(screen.getByTestId("detect-note").textContent).toBe(note);
  });
});

describe("the network warning", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it.each([
    [
      { reachable: true, gateway: "10.0.0.138" },
      "wrong-network",
      "Different network detected",
      "The router responded, but your device gateway is 10.0.0.138 while the router is 192.168.1.1. You may be reaching it through a tunnel or chained router.",
    ],
    [
      { reachable: false, gateway: null },
      "unreachable",
      "You're not on your home WiFi",
      "Router at 192.168.1.1 is unreachable from this network. Connect to your home WiFi (the same network the router is on) and try again.",
    ],
  ])("warns without blocking the sign-in (%j)", async (network, state, title, body) => {
    renderScreen({ network });
    await act(() => vi.advanceTimersByTimeAsync(350));
    const warning = screen.getByTestId("network-warning");
    expect(warning.dataset.state).toBe(state);
    expect(warning.querySelector("strong")?.textContent).toBe(title);
    expect(warning.querySelector("p")?.textContent).toBe(body);
    expect(within(warning).getByTestId("network-recheck").textContent).toBe("Recheck");
    type("password", "x");
    expect(submit()).toHaveProperty("disabled", false);
  });

  it("shows nothing on the router's own network", async () => {
    renderScreen({ network: { reachable: true, gateway: "192.168.1.1" } });
    await act(() => vi.advanceTimersByTimeAsync(350));
    expect(screen.queryByTestId("network-warning")).toBeNull();
  });
});
