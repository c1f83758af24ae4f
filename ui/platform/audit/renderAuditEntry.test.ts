import { dictionaries } from "../i18n/areas";
import { setLanguage, startLocalisation } from "../i18n/translator";
import { plainText, renderAuditEntry } from "./renderAuditEntry";

beforeEach(() => startLocalisation({ dictionaries, systemLanguage: "en" }));

const MAC = "a4:5e:60:11:22:33";

interface Row {
  tone: string;
  symbol: string;
  body: string;
  bold: string[];
  meta: string | undefined;
}

function summary(entry: { action: string; target?: string; detail?: string }): Row {
  const rendered = renderAuditEntry(entry);
  return {
    tone: rendered.tone,
    symbol: rendered.symbol,
    body: plainText(rendered.body),
    bold: rendered.body.filter((part) => part.bold).map((part) => part.text),
    meta: rendered.meta && plainText(rendered.meta),
  };
}

describe("audit entry renderer", () => {
  it.each<[string, { action: string; target?: string; detail?: string }, Row]>([
    [
      "Wi-Fi password with a band",
      { action: "wifi.password.change", target: "ghz5" },
      { tone: "success", symbol: "⎘", body: "You changed WiFi password", bold: ["WiFi password"], meta: "ghz5 · audit logged" },
    ],
    [
      "Wi-Fi password without a band",
      { action: "wifi.password.change" },
      { tone: "success", symbol: "⎘", body: "You changed WiFi password", bold: ["WiFi password"], meta: "audit logged" },
    ],
    [
      "a block with an alias",
      { action: "mac.add", target: MAC, detail: "Kids tablet" },
      { tone: "warning", symbol: "⊘", body: `Blocked device ${MAC}`, bold: [MAC], meta: "Kids tablet" },
    ],
    [
      "a block without an alias",
      { action: "mac.add", target: MAC },
      { tone: "warning", symbol: "⊘", body: `Blocked device ${MAC}`, bold: [MAC], meta: "audit logged" },
    ],
    [
      "an unblock",
      { action: "mac.remove", target: MAC, detail: "ignored" },
      { tone: "success", symbol: "✓", body: `Unblocked device ${MAC}`, bold: [MAC], meta: "audit logged" },
    ],
    [
      "the admin password",
      { action: "admin.password.change" },
      { tone: "success", symbol: "⚿", body: "Changed admin password", bold: ["Changed admin password"], meta: "audit logged" },
    ],
    [
      "an imported reboot",
      { action: "reboot" },
      { tone: "warning", symbol: "⚙", body: "Router rebooted", bold: [], meta: "Initiated by you" },
    ],
    [
      "a speed test (not in the table)",
      { action: "speedtest.run", target: "94 / 18 Mbps", detail: "12 ms" },
      { tone: "info", symbol: "ⓘ", body: "speedtest.run · 94 / 18 Mbps", bold: [], meta: "12 ms" },
    ],
    [
      "an unknown action without target or detail",
      { action: "binding.add" },
      { tone: "info", symbol: "ⓘ", body: "binding.add", bold: [], meta: undefined },
    ],
  ])("renders %s", (_, entry, expected) => {
    expect(summary(entry)).toEqual(expected);
  });

  it("marks the entry's own values so they keep their direction", () => {
    const rendered = renderAuditEntry({ action: "mac.add", target: MAC, detail: "Salma's phone" });
    expect(rendered.body.find((part) => part.text === MAC)?.value).toBe(true);
    expect(rendered.meta?.[0]).toEqual({ text: "Salma's phone", value: true });
    expect(renderAuditEntry({ action: "reboot" }).body[0]?.value).toBeUndefined();
  });

  it("speaks the interface language and keeps the target as written", () => {
    setLanguage("ar");
    expect(summary({ action: "mac.add", target: MAC })).toEqual({
      tone: "warning",
      symbol: "⊘",
      body: `تم حظر الجهاز ${MAC}`,
      bold: [MAC],
      meta: "مسجّل في السجل",
    });
  });
});
