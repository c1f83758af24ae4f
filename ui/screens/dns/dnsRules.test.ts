import { DNS_PRESETS, activeDnsChoice, configForPreset, configOfDraft, customValues, dnsDraftProblem } from "./dnsRules";

describe("which resolver row is active", () => {
  it.each([
    [{ useIsp: true }, "isp"],
    // The provider's servers win whatever addresses are left behind.
    [{ useIsp: true, primary: "9.9.9.9", secondary: "149.112.112.112" }, "isp"],
    [{ useIsp: false, primary: "1.1.1.1", secondary: "1.0.0.1" }, "cf"],
    [{ useIsp: false, primary: " 8.8.8.8 ", secondary: "8.8.4.4 " }, "google"],
    [{ useIsp: false, primary: "9.9.9.9", secondary: "149.112.112.112" }, "quad9"],
    [{ useIsp: false, primary: "185.228.168.168", secondary: "185.228.169.168" }, "cleanbrowse"],
    // A primary alone is the user's own choice.
    [{ useIsp: false, primary: "1.1.1.1" }, "custom"],
    [{ useIsp: false, primary: "1.1.1.1", secondary: "" }, "custom"],
    // Swapped or mixed pairs are no preset either.
    [{ useIsp: false, primary: "1.0.0.1", secondary: "1.1.1.1" }, "custom"],
    [{ useIsp: false, primary: "1.1.1.1", secondary: "8.8.8.8" }, "custom"],
    // Nothing at all is not the ISP row (that one has no addresses by its own rule).
    [{ useIsp: false }, "custom"],
  ])("%j is %s", (config, choice) => {
    expect(activeDnsChoice(config)).toBe(choice);
  });
});

describe("what a row sends", () => {
  it("sends the provider's servers alone, or both addresses of a preset", () => {
    expect(DNS_PRESETS.map((preset) => configForPreset(preset))).toEqual([
      { useIsp: false, primary: "1.1.1.1", secondary: "1.0.0.1" },
      { useIsp: false, primary: "8.8.8.8", secondary: "8.8.4.4" },
      { useIsp: false, primary: "9.9.9.9", secondary: "149.112.112.112" },
      { useIsp: false, primary: "185.228.168.168", secondary: "185.228.169.168" },
      { useIsp: true },
    ]);
  });

  it("offers the custom pair only while it is the active choice", () => {
    expect(customValues({ useIsp: false, primary: "1.1.1.1" })).toEqual({ primary: "1.1.1.1", secondary: "" });
    expect(customValues({ useIsp: false, primary: "1.1.1.1", secondary: "1.0.0.1" })).toEqual({ primary: "", secondary: "" });
    expect(customValues({ useIsp: true, primary: "4.4.4.4" })).toEqual({ primary: "", secondary: "" });
  });
});

describe("DNS dialog rules", () => {
  it.each([
    [{ useIsp: true, primary: "", secondary: "" }, null],
    [{ useIsp: false, primary: "1.1.1.1", secondary: "" }, null],
    [{ useIsp: false, primary: " 1.1.1.1 ", secondary: "not checked" }, null],
    [{ useIsp: false, primary: "", secondary: "1.0.0.1" }, "primary"],
    [{ useIsp: false, primary: "one.one", secondary: "" }, "primary"],
  ])("%j: %s", (draft, problem) => {
    expect(dnsDraftProblem(draft)).toBe(problem);
  });

  it("sends the provider's servers alone, or the trimmed addresses", () => {
    expect(configOfDraft({ useIsp: true, primary: "1.1.1.1", secondary: "" })).toEqual({ useIsp: true });
    expect(configOfDraft({ useIsp: false, primary: " 1.1.1.1", secondary: " 1.0.0.1 " })).toEqual({
      useIsp: false,
      primary: "1.1.1.1",
      secondary: "1.0.0.1",
    });
    expect(configOfDraft({ useIsp: false, primary: "1.1.1.1", secondary: "  " })).toEqual({ useIsp: false, primary: "1.1.1.1" });
  });
});
