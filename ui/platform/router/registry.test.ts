import { afterEach, describe, expect, it, vi } from "vitest";

import { findDescriptor, listAdapters, probeRouterPage } from "./registry";
import { adapterReportMail } from "./reportMail";

/** The Host answers every command with `answer(command, args)`'s envelope. */
function fakeHost(answer: (command: string, args: Record<string, unknown>) => { ok: boolean; value?: unknown; error?: unknown }) {
  const sent: Array<{ command: string; args: Record<string, unknown> }> = [];
  vi.stubGlobal(
    "fetch",
    vi.fn((url: string, init: RequestInit) => {
      const command = decodeURIComponent(url.replace("/invoke/", ""));
      const args = JSON.parse(String(init.body)) as Record<string, unknown>;
      sent.push({ command, args });
      return Promise.resolve(new Response(JSON.stringify(answer(command, args)), { status: 200 }));
    }),
  );
  return sent;
}

afterEach(() => vi.unstubAllGlobals());

describe("listAdapters", () => {
  it("keeps the table order and drops rows without an id", async () => {
    fakeHost(() => ({
      ok: true,
      value: [
        { id: "zte-h188a-v6", vendor: "ZTE", model: "ZXHN H188A V6.0", shortName: "H188A" },
        { vendor: "nameless" },
        { id: "openwrt-luci", vendor: "OpenWrt", model: "OpenWrt / LuCI", shortName: "OpenWrt" },
      ],
    }));
    const rows = await listAdapters();
    expect(rows.map((row) => row.id)).toEqual(["zte-h188a-v6", "openwrt-luci"]);
    expect(findDescriptor(rows, "openwrt-luci")?.shortName).toBe("OpenWrt");
    expect(findDescriptor(rows, "gone-model")).toBeNull();
  });

  it("fails with a BridgeError when the engine does not answer", async () => {
    fakeHost(() => ({ ok: false, error: { kind: "Internal", message: "no engine" } }));
    await expect(listAdapters()).rejects.toMatchObject({ name: "BridgeError", kind: "Internal", message: "no engine" });
  });
});

describe("probeRouterPage", () => {
  it.each([
    ["matched", { result: "matched", id: "huawei-hg8145" }, { result: "matched", id: "huawei-hg8145" }],
    ["no-match", { result: "no-match", text: "<html>x</html>" }, { result: "no-match", text: "<html>x</html>" }],
    ["unreachable", { result: "unreachable", error: "connect refused" }, { result: "unreachable", error: "connect refused" }],
    ["an unknown answer", { result: "maybe" }, { result: "unreachable", error: "unrecognised detection answer" }],
  ])("passes on %s", async (_name, value, expected) => {
    const sent = fakeHost(() => ({ ok: true, value }));
    expect(await probeRouterPage("192.168.1.1")).toEqual(expected);
    expect(sent).toEqual([{ command: "router_probe_page", args: { host: "192.168.1.1" } }]);
  });

  it("turns a failed command into unreachable instead of failing", async () => {
    fakeHost(() => ({ ok: false, error: { kind: "Timeout", message: 4000 } }));
    expect(await probeRouterPage("10.0.0.1")).toEqual({ result: "unreachable", error: "4000" });
  });
});

describe("adapterReportMail", () => {
  const base = { adapterId: "zte-h188a-v6", vendor: "ZTE", model: "ZXHN H188A V6.0" };

  function decoded(link: string) {
    const [address, query = ""] = link.slice("mailto:".length).split("?");
    const params = new URLSearchParams(query);
    return { address, subject: params.get("subject"), body: params.get("body"), query };
  }

  it("writes the subject and the body lines, with spaces as %20", () => {
    const link = adapterReportMail({ ...base, appVersion: "1.1.2", os: "Mozilla/5.0 (X11; Linux)" }, "help@example.org");
    expect(link.startsWith("mailto:help@example.org?subject=Quorvel%20%E2%80%94%20issue%20with%20ZTE%20ZXHN%20H188A%20V6.0&body=")).toBe(true);
    expect(link).not.toContain("+");
    const { subject, body } = decoded(link);
    expect(subject).toBe("Quorvel — issue with ZTE ZXHN H188A V6.0");
    expect(body).toBe(
      [
        "Hi,",
        "",
        "I'm reporting an issue with my router in Quorvel:",
        "",
        "Adapter ID: zte-h188a-v6",
        "Vendor: ZTE",
        "Model: ZXHN H188A V6.0",
        "App version: 1.1.2",
        "OS: Mozilla/5.0 (X11; Linux)",
        "",
        "What happened (please describe in your own words):",
        "",
        "",
        "Thanks!",
      ].join("\n"),
    );
  });

  it("adds the error context block only when one is given, and keeps a literal + of the texts", () => {
    const { body } = decoded(
      adapterReportMail({ ...base, userMessage: "Wi-Fi 2+5 GHz page is blank", errorContext: "OperationFailedException: x" }, "a@b.org"),
    );
    expect(body?.split("\n").slice(8)).toEqual([
      "OS: ",
      "",
      "What happened (please describe in your own words):",
      "Wi-Fi 2+5 GHz page is blank",
      "",
      "Error context (if shown by the app):",
      "OperationFailedException: x",
      "",
      "Thanks!",
    ]);
  });

  it("leaves a + in the mailbox alone", () => {
    expect(decoded(adapterReportMail(base, "help+quorvel@example.org")).address).toBe("help+quorvel@example.org");
  });
});
