import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import { createStubPlatform, setPlatform, type ProbeResult } from "../../platform/bridge";
import { isDottedQuad } from "../../platform/router";
import { checkRouterNetwork } from "./networkCheck";
import { useNetworkCheck } from "./useNetworkCheck";

interface FakeNetwork {
  reachable?: boolean | "fails";
  gateway?: string | null | "fails";
  probeDelayMs?: number;
}

/** Installs a platform whose probe and gateway answer as `net` says; returns the probes it saw. */
function installNetwork(net: FakeNetwork) {
  const probes: Array<{ host: string; port?: number; timeoutMs?: number }> = [];
  const base = createStubPlatform("test");
  setPlatform({
    ...base,
    probe: {
      ...base.probe,
      hostProbe: (host, port, timeoutMs) => {
        probes.push({ host, port, timeoutMs });
        const answer = () =>
          net.reachable === "fails"
            ? Promise.reject(new Error("probe failed"))
            : Promise.resolve<ProbeResult>({ reachable: net.reachable ?? false, latencyMs: 1, host, port: port ?? 0 });
        if (!net.probeDelayMs) return answer();
        return new Promise<void>((resolve) => setTimeout(resolve, net.probeDelayMs)).then(answer);
      },
      getDefaultGateway: () => (net.gateway === "fails" ? Promise.reject(new Error("no route tool")) : Promise.resolve(net.gateway ?? null)),
    },
  });
  return probes;
}

describe("checkRouterNetwork", () => {
  afterEach(() => setPlatform(createStubPlatform("test")));

  it.each<[string, FakeNetwork, { state: string; gateway: string | null }]>([
    ["reachable and the gateway", { reachable: true, gateway: "192.168.1.1" }, { state: "ok", gateway: null }],
    ["reachable with no gateway known", { reachable: true, gateway: null }, { state: "ok", gateway: null }],
    ["reachable while the gateway lookup fails", { reachable: true, gateway: "fails" }, { state: "ok", gateway: null }],
    ["reachable behind another gateway", { reachable: true, gateway: "10.0.0.138" }, { state: "wrong-network", gateway: "10.0.0.138" }],
    ["not reachable", { reachable: false, gateway: "192.168.1.1" }, { state: "unreachable", gateway: null }],
    ["a failing probe", { reachable: "fails", gateway: "10.0.0.138" }, { state: "unreachable", gateway: null }],
  ])("%s", async (_name, net, expected) => {
    const probes = installNetwork(net);
    expect(await checkRouterNetwork("192.168.1.1")).toEqual(expected);
    expect(probes).toEqual([{ host: "192.168.1.1", port: 443, timeoutMs: 1500 }]);
  });

  it.each(["127.0.0.2", "127.0.0.1", "127.255.0.9"])("a router on the loopback address %s is never on a different network", async (host) => {
    // The demo's simulator lives on loopback while the computer's real gateway is elsewhere.
    installNetwork({ reachable: true, gateway: "192.168.1.1" });
    expect(await checkRouterNetwork(host)).toEqual({ state: "ok", gateway: null });
    installNetwork({ reachable: false, gateway: "192.168.1.1" });
    expect(await checkRouterNetwork(host)).toEqual({ state: "unreachable", gateway: null });
  });

  it("an address that only looks like loopback is still checked against the gateway", async () => {
    installNetwork({ reachable: true, gateway: "192.168.1.1" });
    expect(await checkRouterNetwork("128.0.0.2")).toEqual({ state: "wrong-network", gateway: "192.168.1.1" });
    expect(await checkRouterNetwork("10.127.0.1")).toEqual({ state: "wrong-network", gateway: "192.168.1.1" });
  });

  it("recognises only four groups of one to three digits", () => {
    expect(["192.168.1.1", "10.0.0.138", "1.2.3.4"].every(isDottedQuad)).toBe(true);
    expect(["192.168.1", "192.168.1.", "192.168.1.1.1", "1921.1.1.1", "router.lan", ""].some(isDottedQuad)).toBe(false);
  });
});

describe("useNetworkCheck", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    vi.useRealTimers();
    setPlatform(createStubPlatform("test"));
  });

  it("stays idle for a partial address and checks a full one 350 ms after the last change", async () => {
    const probes = installNetwork({ reachable: true, gateway: "10.0.0.138" });
    const { result, rerender } = renderHook(({ host }) => useNetworkCheck(host), { initialProps: { host: "192.168.1" } });
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(result.current.check.state).toBe("idle");
    expect(probes).toEqual([]);

    rerender({ host: "192.168.1.1" });
    expect(result.current.check.state).toBe("checking");
    await act(() => vi.advanceTimersByTimeAsync(349));
    expect(probes).toEqual([]);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(probes.map((p) => p.host)).toEqual(["192.168.1.1"]);
    expect(result.current.check).toEqual({ state: "wrong-network", gateway: "10.0.0.138" });
  });

  it("restarts the delay on every change, so only the last address is probed", async () => {
    const probes = installNetwork({ reachable: true, gateway: null });
    const { result, rerender } = renderHook(({ host }) => useNetworkCheck(host), { initialProps: { host: "10.0.0.1" } });
    await act(() => vi.advanceTimersByTimeAsync(300));
    rerender({ host: "10.0.0.13" });
    await act(() => vi.advanceTimersByTimeAsync(300));
    rerender({ host: "10.0.0.138" });
    await act(() => vi.advanceTimersByTimeAsync(350));
    expect(probes.map((p) => p.host)).toEqual(["10.0.0.138"]);
    expect(result.current.check.state).toBe("ok");
  });

  it("drops the answer of a check whose address changed while it ran", async () => {
    installNetwork({ reachable: true, gateway: "10.0.0.138", probeDelayMs: 1000 });
    const { result, rerender } = renderHook(({ host }) => useNetworkCheck(host), { initialProps: { host: "192.168.1.1" } });
    await act(() => vi.advanceTimersByTimeAsync(500));
    rerender({ host: "192.168.1" });
    await act(() => vi.advanceTimersByTimeAsync(2000));
    expect(result.current.check.state).toBe("idle");
  });

  it("rechecks at once, without the format test or the delay", async () => {
    const probes = installNetwork({ reachable: false });
    const { result } = renderHook(() => useNetworkCheck("router.lan"));
    expect(result.current.check.state).toBe("idle");
    act(() => result.current.recheck());
    expect(result.current.check.state).toBe("checking");
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(probes.map((p) => p.host)).toEqual(["router.lan"]);
    expect(result.current.check.state).toBe("unreachable");
  });
});
