import { useQuery, useQueryClient } from "@tanstack/react-query";
import { act, fireEvent, screen } from "@testing-library/react";

import { LoadPanel } from "./LoadPanel";
import { retryDelayMs } from "./queryCache";
import { adapterError, renderWithKit, startTestLanguage } from "./testing";

beforeEach(() => {
  vi.useFakeTimers({ shouldAdvanceTime: false });
  startTestLanguage("en");
});
afterEach(() => {
  vi.useRealTimers();
});

async function advance(ms: number) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

function Reader({ name, read }: { name: string; read: () => Promise<string> }) {
  const query = useQuery({ queryKey: [name], queryFn: read });
  return <LoadPanel read={query}>{(data) => <p data-testid={`data-${name}`}>{data}</p>}</LoadPanel>;
}

describe("retries of a failed read", () => {
  it.each([
    { name: "OperationFailedException", attempts: 3 },
    { name: "RouterUnreachableException", attempts: 3 },
    { name: "BridgeError", attempts: 3 },
    { name: "CapabilityNotSupportedException", attempts: 1 },
    { name: "InvalidCredentialsException", attempts: 1 },
    { name: "NotAuthenticatedException", attempts: 1 },
  ])("$name is attempted $attempts time(s)", async ({ name, attempts }) => {
    let calls = 0;
    const read = () => {
      calls++;
      return Promise.reject(adapterError(name, `failure ${calls}`));
    };
    renderWithKit(<Reader name="wifi" read={read} />);
    await advance(60_000);
    expect(calls).toBe(attempts);
    expect(screen.getByText("Couldn't load.")).toBeTruthy();
    expect(screen.getByText(`failure ${attempts}`)).toBeTruthy();
  });

  it("waits 1 s before the first retry and 2 s before the second", async () => {
    let calls = 0;
    const read = () => {
      calls++;
      return Promise.reject(adapterError("OperationFailedException", "busy"));
    };
    renderWithKit(<Reader name="dsl" read={read} />);
    await advance(0);
    expect(calls).toBe(1);
    await advance(999);
    expect(calls).toBe(1);
    await advance(1);
    expect(calls).toBe(2);
    await advance(1_999);
    expect(calls).toBe(2);
    expect(screen.getByTestId("load-skeleton")).toBeTruthy();
    await advance(1);
    expect(calls).toBe(3);
    await advance(10);
    expect(screen.getByText("Couldn't load.")).toBeTruthy();
  });

  it.each([
    [0, 1000],
    [1, 2000],
    [2, 4000],
    [3, 8000],
    [6, 8000],
  ])("retry %i waits %i ms", (retry, wait) => {
    expect(retryDelayMs(retry)).toBe(wait);
  });

  it("'Try again' reads again at once and shows the new result", async () => {
    let calls = 0;
    const read = () => {
      calls++;
      return calls === 1 ? Promise.reject(adapterError("InvalidCredentialsException", "locked")) : Promise.resolve("back");
    };
    renderWithKit(<Reader name="mac" read={read} />);
    await advance(0);
    expect(screen.getByText("locked")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await advance(0);
    expect(calls).toBe(2);
    expect(screen.getByTestId("data-mac").textContent).toBe("back");
  });
});

describe("sharing and freshness", () => {
  it("lets screens reading the same key share one read", async () => {
    const read = vi.fn(() => Promise.resolve("shared"));
    renderWithKit(
      <>
        <Reader name="devices" read={read} />
        <Reader name="devices" read={read} />
      </>,
    );
    await advance(0);
    expect(read).toHaveBeenCalledTimes(1);
    expect(screen.getAllByTestId("data-devices").map((p) => p.textContent)).toEqual(["shared", "shared"]);
  });

  it("answers from the cache for 30 s, then reads again", async () => {
    const read = vi.fn(() => Promise.resolve("x"));
    const { client, rerender } = renderWithKit(<Reader name="lan" read={read} />);
    await advance(0);
    rerender(<></>);
    await advance(29_000);
    rerender(<Reader name="lan" read={read} />);
    await advance(0);
    expect(read).toHaveBeenCalledTimes(1);
    rerender(<></>);
    await advance(2_000);
    rerender(<Reader name="lan" read={read} />);
    await advance(0);
    expect(read).toHaveBeenCalledTimes(2);
    client.clear();
  });

  it("does not read again when the window regains focus", async () => {
    const read = vi.fn(() => Promise.resolve("x"));
    renderWithKit(<Reader name="dns" read={read} />);
    await advance(60_000);
    act(() => {
      window.dispatchEvent(new Event("visibilitychange"));
      window.dispatchEvent(new Event("focus"));
    });
    await advance(0);
    expect(read).toHaveBeenCalledTimes(1);
  });

  it("re-reads an invalidated key at once, keeping the old result until the new one arrives", async () => {
    let version = 0;
    let release: (() => void) | undefined;
    const read = () => {
      version++;
      const value = `v${version}`;
      if (version === 1) return Promise.resolve(value);
      return new Promise<string>((resolve) => (release = () => resolve(value)));
    };
    function Invalidator() {
      const client = useQueryClient();
      return (
        <>
          <button onClick={() => void client.invalidateQueries({ queryKey: ["wifi"] })}>one</button>
          <button onClick={() => void client.invalidateQueries()}>all</button>
        </>
      );
    }
    renderWithKit(
      <>
        <Reader name="wifi" read={read} />
        <Invalidator />
      </>,
    );
    await advance(0);
    expect(screen.getByTestId("data-wifi").textContent).toBe("v1");
    fireEvent.click(screen.getByText("one"));
    await advance(0);
    expect(version).toBe(2);
    expect(screen.getByTestId("data-wifi").textContent).toBe("v1");
    release?.();
    await advance(0);
    expect(screen.getByTestId("data-wifi").textContent).toBe("v2");
    fireEvent.click(screen.getByText("all"));
    await advance(0);
    expect(version).toBe(3);
  });
});
