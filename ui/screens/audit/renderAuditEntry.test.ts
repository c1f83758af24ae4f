import { dictionaries } from "../../platform/i18n/areas";
import { setLanguage, startLocalisation } from "../../platform/i18n/translator";
import { renderAuditEntry, type RenderedAuditEntry } from "./renderAuditEntry";

beforeEach(() => startLocalisation({ dictionaries, systemLanguage: "en" }));

const MAC = "a4:5e:60:11:22:33";

describe("audit entry renderer", () => {
  it.each<[string, { action: string; target?: string; detail?: string }, RenderedAuditEntry]>([
    [
      "Wi-Fi password with a band",
      { action: "wifi.password.change", target: "ghz5" },
      { tone: "success", symbol: "⎘", body: [{ text: "You changed " }, { text: "WiFi password", bold: true }], meta: "ghz5 · audit logged" },
    ],
    [
      "Wi-Fi password without a band",
      { action: "wifi.password.change" },
      { tone: "success", symbol: "⎘", body: [{ text: "You changed " }, { text: "WiFi password", bold: true }], meta: "audit logged" },
    ],
    [
      "a block with an alias",
      { action: "mac.add", target: MAC, detail: "Kids tablet" },
      { tone: "warning", symbol: "⊘", body: [{ text: "Blocked device " }, { text: MAC, bold: true }], meta: "Kids tablet" },
    ],
    [
      "a block without an alias",
      { action: "mac.add", target: MAC },
      { tone: "warning", symbol: "⊘", body: [{ text: "Blocked device " }, { text: MAC, bold: true }], meta: "audit logged" },
    ],
    [
      "an unblock",
      { action: "mac.remove", target: MAC, detail: "ignored" },
      { tone: "success", symbol: "✓", body: [{ text: "Unblocked device " }, { text: MAC, bold: true }], meta: "audit logged" },
    ],
    [
      "the admin password",
      { action: "admin.password.change" },
      { tone: "success", symbol: "⚿", body: [{ text: "Changed admin password", bold: true }], meta: "audit logged" },
    ],
    [
      "an imported reboot",
      { action: "reboot" },
      { tone: "warning", symbol: "⚙", body: [{ text: "Router rebooted" }], meta: "Initiated by you" },
    ],
    [
      "a speed test (not in the table)",
      { action: "speedtest.run", target: "94 / 18 Mbps", detail: "12 ms" },
      { tone: "info", symbol: "ⓘ", body: [{ text: "speedtest.run · 94 / 18 Mbps" }], meta: "12 ms" },
    ],
    [
      "an unknown action without target or detail",
      { action: "binding.add" },
      { tone: "info", symbol: "ⓘ", body: [{ text: "binding.add" }] },
    ],
  ])("renders %s", (_, entry, expected) => {
    expect(renderAuditEntry(entry)).toEqual(expected);
  });

  it("speaks the interface language and keeps the target as written", () => {
    setLanguage("ar");
    const rendered = renderAuditEntry({ action: "mac.add", target: MAC });
    expect(rendered.body).toEqual([{ text: "تم حظر الجهاز " }, { text: MAC, bold: true }]);
    expect(rendered.meta).toBe("مسجّل في السجل");
  });
});
