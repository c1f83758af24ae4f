import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { createStubPlatform, setPlatform } from "../platform/bridge";
import { startTestLanguage } from "../platform/kit/testing";
import { resetStorage, storage } from "../platform/storage";
import { SessionFlow } from "./flow/sessionFlow";
import { FakeAdapter, fakeWorld, recordedIdentity, settle, type FakeWorld } from "./flow/testing";
import { SessionScreens } from "./SessionScreens";
import type { SignedInSession } from "./types";

let world: FakeWorld;
const shown = () => screen.queryByTestId("session-screen")?.dataset.screen ?? (screen.queryByTestId("shell") ? "shell" : null);

function Shell({ session }: { session: SignedInSession<FakeAdapter> }) {
  return (
    <div data-testid="shell">
      <span data-testid="shell-host">{session.host}</span>
      <button type="button" data-testid="signout" onClick={session.onLogout}>
        out
      </button>
    </div>
  );
}

function renderFlow() {
  const flow = new SessionFlow(world.services);
  render(<SessionScreens flow={flow} renderShell={(session) => <Shell session={session} />} detectGateway={() => Promise.resolve(null)} />);
  return flow;
}

beforeEach(() => {
  startTestLanguage("en");
  world = fakeWorld();
  const base = createStubPlatform("test");
  setPlatform({
    ...base,
    probe: { ...base.probe, hostProbe: (host, port) => Promise.resolve({ reachable: true, latencyMs: 1, host, port: port ?? 0 }), getDefaultGateway: () => Promise.resolve(null) },
  });
});
afterEach(() => {
  resetStorage();
  setPlatform(createStubPlatform("test"));
});

describe("the session screens", () => {
  it("first run: introduction while the search runs, then the search screen, then sign-in at the address found", async () => {
    renderFlow();
    expect(shown()).toBe("introduction");
    fireEvent.click(screen.getByTestId("onboard-skip"));
    expect(shown()).toBe("search");
    expect(screen.getByText("Looking for your router…")).toBeTruthy();
    await act(async () => world.scan.resolve("192.168.8.1"));
    expect(shown()).toBe("sign-in");
    expect(screen.getByTestId("router-ip")).toHaveProperty("value", "192.168.8.1");
    expect(screen.getByTestId("model-button").textContent).toBe("Detecting router model…");
  });

  it("remembered router: reconnecting screen with the stored device type, then the shell; sign-out returns to sign-in", async () => {
    resetStorage({
      "brivane:onboarded": "1",
      "brivane:last-host": "192.168.1.1",
      "brivane:device-type:192.168.1.1": "  ZXHN H188A ",
      "brivane:section": "wifi",
      ...recordedIdentity("192.168.1.1"),
    });
    world.keychain.set("192.168.1.1", { username: "admin", password: "pw" });
    const flow = renderFlow();
    expect(shown()).toBe("reconnecting");
    expect(screen.getByTestId("reconnecting-caption").textContent).toBe("ZXHN H188A");
    expect(screen.getByTestId("reconnecting-host").textContent).toBe("Router 192.168.1.1");
    await act(settle);
    await act(async () => flow.state.adapter.accept());
    expect(shown()).toBe("shell");
    expect(screen.getByTestId("shell-host").textContent).toBe("192.168.1.1");

    fireEvent.click(screen.getByTestId("signout"));
    expect(shown()).toBe("sign-in");
    expect(storage.getItem("brivane:section")).toBeNull();
  });

  it("a failed reconnect lands on the sign-in screen without an error panel", async () => {
    resetStorage({ "brivane:onboarded": "1", "brivane:last-host": "192.168.1.1", ...recordedIdentity("192.168.1.1") });
    world.keychain.set("192.168.1.1", { username: "admin", password: "old" });
    const flow = renderFlow();
    expect(screen.getByTestId("reconnecting-caption").textContent).toBe("Quorvel");
    await act(settle);
    await act(async () => flow.state.adapter.refuse(Object.assign(new Error("x"), { name: "InvalidCredentialsException" })));
    expect(shown()).toBe("sign-in");
    expect(screen.queryByTestId("sign-in-error")).toBeNull();
  });

  it("signing in from the screen shows the shell with the adapter that signed in", async () => {
    resetStorage({ "brivane:onboarded": "1", "brivane:last-host": "192.168.1.1" });
    const flow = renderFlow();
    await act(settle);
    expect(shown()).toBe("sign-in");
    const adapter = flow.state.adapter;
    fireEvent.change(screen.getByTestId("password"), { target: { value: "pw" } });
    fireEvent.click(screen.getByTestId("sign-in-submit"));
    await vi.waitFor(() => expect(adapter.signIns).toHaveLength(1));
    await act(async () => adapter.accept());
    await act(settle);
    expect(shown()).toBe("shell");
    expect(flow.state.adapter).toBe(adapter);
    expect(world.keychain.get("192.168.1.1")).toEqual({ username: "admin", password: "pw" });
  });
});
