import { act, fireEvent, screen, waitFor } from "@testing-library/react";

import { renderWithKit, startTestLanguage } from "../../kit/testing";
import { resetStorage } from "../../storage/backing";
import { readAudit } from "../../storage/audit";
import { routerError } from "../../router/errors";
import { fakeClipboard, fakeSystem, network, wifiAdapter } from "../testing";
import { WifiDialogs, type WifiDialogRequest } from "./WifiDialogs";
import type { WifiSystem } from "./wifiSystem";

beforeEach(() => {
  resetStorage();
  startTestLanguage("en");
});

function open(request: WifiDialogRequest, system: WifiSystem = fakeSystem()) {
  const fake = wifiAdapter({ networks: [request.network] });
  const onClose = vi.fn();
  const view = renderWithKit(<WifiDialogs adapter={fake.adapter} request={request} onClose={onClose} system={system} />);
  const invalidated = vi.spyOn(view.client, "invalidateQueries");
  return { ...fake, ...view, onClose, invalidated };
}

const type = (testId: string, value: string) => fireEvent.change(screen.getByTestId(testId), { target: { value } });
const submit = () => screen.getByTestId(/-submit$/) as HTMLButtonElement;

describe("network-name dialog", () => {
  it("titles the band of the network it was opened for and starts from its name", () => {
    open({ kind: "rename", network: network({ band: "ghz5", ssid: "Home-5G" }) });
    expect(screen.getByRole("dialog").textContent).toContain("Rename 5 GHz network");
    const input = screen.getByTestId("wifi-ssid-input") as HTMLInputElement;
    expect(input.value).toBe("Home-5G");
    expect(input.maxLength).toBe(32);
  });

  it.each([
    ["the same name", "Home"],
    ["blanks only", "   "],
    ["nothing", ""],
  ])("refuses %s", (_what, value) => {
    open({ kind: "rename", network: network({ ssid: "Home" }) });
    type("wifi-ssid-input", value);
    expect(submit().disabled).toBe(true);
  });

  it("sends the name as typed, re-reads the networks and closes", async () => {
    const { ops, onClose, invalidated } = open({ kind: "rename", network: network({ ssid: "Home" }) });
    type("wifi-ssid-input", " Cairo Home ");
    fireEvent.click(submit());
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(ops.changeWifiSsid).toHaveBeenCalledWith(" Cairo Home ");
    expect(invalidated).toHaveBeenCalledWith({ queryKey: ["wifi"] });
  });

  it("keeps the dialog open with the router's error", async () => {
    const { ops, onClose } = open({ kind: "rename", network: network({ ssid: "Home" }) });
    ops.changeWifiSsid.mockRejectedValueOnce(Object.assign(new Error("SSID must be 1-32 chars (got 40)"), { name: "OperationFailedException" }));
    type("wifi-ssid-input", "Other");
    fireEvent.click(submit());
    expect(await screen.findByText("SSID must be 1-32 chars (got 40)")).toBeTruthy();
    expect(screen.getByText("Action failed")).toBeTruthy();
    expect(onClose).not.toHaveBeenCalled();
    expect(submit().disabled).toBe(false);
  });
});

describe("router refusals in the dialogs", () => {
  const refusal = (field: string) =>
    routerError({ name: "OperationFailedException", message: `${field} refused by the H188A`, kind: "invalidValue", field });

  it.each([
    ["en", "The router accepts a network name of 1 to 32 characters.", "ssid refused by the H188A"],
    ["ar", "يقبل الراوتر اسم شبكة من 1 إلى 32 حرفًا.", null],
  ] as const)("a refused name reads as the name rule in %s, with the router's English only in English", async (language, text, details) => {
    startTestLanguage(language);
    const { ops } = open({ kind: "rename", network: network({ ssid: "Home" }) });
    ops.changeWifiSsid.mockRejectedValueOnce(refusal("ssid"));
    type("wifi-ssid-input", "Other");
    fireEvent.click(submit());
    expect((await screen.findByTestId("error-text")).textContent).toBe(text);
    expect(screen.queryByTestId("error-details")?.textContent ?? null).toBe(details);
  });

  it("a refused password reads as the password rule", async () => {
    const { ops } = open({ kind: "password", network: network() });
    ops.changeWifiPassword.mockRejectedValueOnce(refusal("password"));
    type("wifi-pwd-new", "new-pass-1");
    type("wifi-pwd-confirm", "new-pass-1");
    fireEvent.click(submit());
    expect((await screen.findByTestId("error-text")).textContent).toBe("The router accepts a WiFi password of 8 to 63 characters.");
    expect(readAudit()).toEqual([]);
  });
});

describe("password dialog", () => {
  const fill = (password: string, confirmation = password) => {
    type("wifi-pwd-new", password);
    type("wifi-pwd-confirm", confirmation);
  };

  it.each([
    [7, false],
    [8, true],
    [63, true],
  ])("a %i-character password can be submitted: %s", (length, allowed) => {
    open({ kind: "password", network: network() });
    fill("x".repeat(length));
    expect(submit().disabled).toBe(!allowed);
  });

  it("caps both fields at 63 characters and masks them until the eye reveals both", () => {
    open({ kind: "password", network: network() });
    const fields = [screen.getByTestId("wifi-pwd-new"), screen.getByTestId("wifi-pwd-confirm")] as HTMLInputElement[];
    expect(fields.map((f) => [f.type, f.maxLength])).toEqual([
      ["password", 63],
      ["password", 63],
    ]);
    fireEvent.click(screen.getByTestId("wifi-pwd-reveal"));
    expect(fields.map((f) => f.type)).toEqual(["text", "text"]);
  });

  it("says the passwords differ only once both are filled", () => {
    open({ kind: "password", network: network() });
    type("wifi-pwd-new", "12345678");
    expect(screen.queryByTestId("wifi-pwd-mismatch")).toBeNull();
    type("wifi-pwd-confirm", "12345679");
    expect(screen.getByTestId("wifi-pwd-mismatch").textContent).toBe("Passwords don't match.");
    expect(submit().disabled).toBe(true);
  });

  it("asks for the computer's network first, changes the band's password, logs it and offers the rejoin", async () => {
    const calls: string[] = [];
    const system = fakeSystem("Home");
    system.currentSsid.mockImplementation(() => {
      calls.push("currentSsid");
      return Promise.resolve("Home");
    });
    const { ops } = open({ kind: "password", network: network({ band: "ghz5" }) }, system);
    ops.changeWifiPassword.mockImplementation(() => {
      calls.push("changeWifiPassword");
      return Promise.resolve();
    });
    fill("new-pass-1");
    fireEvent.click(submit());
    expect(await screen.findByTestId("wifi-rejoin-dialog")).toBeTruthy();
    expect(calls).toEqual(["currentSsid", "changeWifiPassword"]);
    expect(ops.changeWifiPassword).toHaveBeenCalledWith("new-pass-1", "ghz5");
    expect(readAudit().map(({ action, target }) => ({ action, target }))).toEqual([
      { action: "wifi.password.change", target: "ghz5" },
    ]);
    expect(screen.getByRole("dialog").textContent).toContain("The 5 GHz password was updated.");
    expect(screen.getByTestId("wifi-rejoin-button").textContent).toBe('Rejoin "Home" now');
  });

  it("a failed network-name question only removes the rejoin button", async () => {
    const { ops } = open({ kind: "password", network: network() }, fakeSystem(new Error("getairportnetwork spawn: nope")));
    fill("new-pass-1");
    fireEvent.click(submit());
    expect(await screen.findByTestId("wifi-rejoin-no-ssid")).toBeTruthy();
    expect(ops.changeWifiPassword).toHaveBeenCalled();
    expect(screen.queryByTestId("wifi-rejoin-button")).toBeNull();
  });

  it("a refused change keeps the dialog open with the error and logs nothing", async () => {
    const { ops, onClose } = open({ kind: "password", network: network() });
    ops.changeWifiPassword.mockRejectedValueOnce(new Error("router busy"));
    fill("new-pass-1");
    fireEvent.click(submit());
    expect(await screen.findByText("router busy")).toBeTruthy();
    expect(screen.getByTestId("wifi-password-dialog")).toBeTruthy();
    expect(readAudit()).toEqual([]);
    expect(onClose).not.toHaveBeenCalled();
  });
});

describe("rejoin dialog", () => {
  async function reachRejoin(system: ReturnType<typeof fakeSystem>) {
    const opened = open({ kind: "password", network: network() }, system);
    type("wifi-pwd-new", "new-pass-1");
    type("wifi-pwd-confirm", "new-pass-1");
    fireEvent.click(submit());
    await screen.findByTestId("wifi-rejoin-dialog");
    return opened;
  }

  it("joins the computer's network with the new password and shows the Host's message", async () => {
    const system = fakeSystem("Home", () => Promise.resolve("  Joined Home on wlan0\n"));
    await reachRejoin(system);
    fireEvent.click(screen.getByTestId("wifi-rejoin-button"));
    const result = await screen.findByTestId("wifi-rejoin-result");
    expect(system.reconnect).toHaveBeenCalledWith("Home", "new-pass-1");
    expect(result.dataset.outcome).toBe("ok");
    expect(result.textContent).toBe("Rejoined. Joined Home on wlan0");
  });

  it("says the device should be back soon when the Host's message is blank", async () => {
    await reachRejoin(fakeSystem("Home", () => Promise.resolve("  ")));
    fireEvent.click(screen.getByTestId("wifi-rejoin-button"));
    expect((await screen.findByTestId("wifi-rejoin-result")).textContent).toBe(
      "Rejoined. Your device should be back online in a few seconds.",
    );
  });

  it("shows the reason and the manual way when the rejoin fails", async () => {
    await reachRejoin(fakeSystem("Home", () => Promise.reject(new Error("Secrets were required"))));
    fireEvent.click(screen.getByTestId("wifi-rejoin-button"));
    const result = await screen.findByTestId("wifi-rejoin-result");
    expect(result.dataset.outcome).toBe("error");
    expect(result.textContent).toContain("Could not rejoin automatically.");
    expect(result.textContent).toContain("Secrets were required");
    expect(result.textContent).toContain("Try forgetting the network");
  });

  it("shows the joining text while the rejoin runs", async () => {
    let finish!: (message: string) => void;
    await reachRejoin(fakeSystem("Home", () => new Promise<string>((resolve) => (finish = resolve))));
    fireEvent.click(screen.getByTestId("wifi-rejoin-button"));
    const button = screen.getByTestId("wifi-rejoin-button") as HTMLButtonElement;
    expect(button.textContent).toBe('Joining "Home"…');
    expect(button.disabled).toBe(true);
    await act(async () => finish(""));
    expect(button.textContent).toBe('Rejoin "Home" now');
  });

  it("keeps the new password masked until revealed, and copies it", async () => {
    const clipboard = fakeClipboard();
    await reachRejoin(fakeSystem());
    expect(screen.getByTestId("wifi-rejoin-password").textContent).toBe("••••••••••");
    fireEvent.click(screen.getByTestId("wifi-rejoin-reveal"));
    expect(screen.getByTestId("wifi-rejoin-password").textContent).toBe("new-pass-1");
    fireEvent.click(screen.getByTestId("wifi-rejoin-copy"));
    await waitFor(() => expect(clipboard.writeText).toHaveBeenCalledWith("new-pass-1"));
  });

  it.each([
    ["Done", "wifi-rejoin-dialog-submit"],
    ["the close button", "wifi-rejoin-dialog-close"],
  ])("%s closes it and re-reads the networks", async (_how, button) => {
    const { onClose, invalidated } = await reachRejoin(fakeSystem());
    invalidated.mockClear();
    fireEvent.click(screen.getByTestId(button));
    expect(onClose).toHaveBeenCalled();
    expect(invalidated).toHaveBeenCalledWith({ queryKey: ["wifi"] });
  });
});

describe("QR dialog", () => {
  const hiddenNet = network({ ssid: "Home;Net", password: "a:b", security: "wpa3", band: "ghz5", hidden: true });

  it("draws the join code with its title, band and security", async () => {
    open({ kind: "qr", network: hiddenNet });
    expect(screen.getByRole("dialog").textContent).toContain("Join Home;Net");
    expect(screen.getByRole("dialog").textContent).toContain("5 GHz · wpa3");
    const image = (await screen.findByTestId("wifi-qr-image")) as HTMLImageElement;
    expect(image.getAttribute("src")?.startsWith("data:image/png;base64,")).toBe(true);
    expect(image.alt).toBe("QR for Home;Net");
    expect([image.width, image.height]).toEqual([360, 360]);
    expect(screen.getByTestId("wifi-qr-save")).toBeTruthy();
  });

  it("says so when the code cannot be drawn, and offers no picture to save", async () => {
    open({ kind: "qr", network: network({ password: "x".repeat(3000) }) });
    expect(screen.getByTestId("wifi-qr-rendering").textContent).toBe("Rendering…");
    expect((await screen.findByTestId("wifi-qr-error")).textContent).toMatch(/^QR error: .+/);
    expect(screen.queryByTestId("wifi-qr-image")).toBeNull();
    expect(screen.queryByTestId("wifi-qr-save")).toBeNull();
  });

  it("saving the picture is confirmed in a notice", async () => {
    open({ kind: "qr", network: hiddenNet });
    const save = await screen.findByTestId("wifi-qr-save");
    // jsdom does not navigate; the download link's click is enough here.
    fireEvent.click(save);
    expect((await screen.findByRole("status")).textContent).toBe("Saved");
  });

  it("copies the escaped WIFI: payload", async () => {
    const clipboard = fakeClipboard();
    open({ kind: "qr", network: hiddenNet });
    fireEvent.click(screen.getByTestId("wifi-qr-copy-uri"));
    await waitFor(() => expect(clipboard.writeText).toHaveBeenCalledWith("WIFI:T:WPA;S:Home\\;Net;P:a\\:b;H:true;;"));
  });

  it("reports a refused clipboard as an error instead of a copy", async () => {
    const clipboard = fakeClipboard();
    clipboard.writeText.mockRejectedValue(new Error("clipboard blocked"));
    Object.assign(document, { execCommand: () => false });
    open({ kind: "qr", network: hiddenNet });
    fireEvent.click(screen.getByTestId("wifi-qr-copy-uri"));
    expect(await screen.findByText("The clipboard refused the text")).toBeTruthy();
  });

  it.each([
    ["Escape", () => fireEvent.keyDown(document, { key: "Escape" })],
    ["the close button", () => fireEvent.click(screen.getByTestId("wifi-qr-close"))],
    ["a press outside", () => fireEvent.click(screen.getByTestId("wifi-qr-backdrop"))],
  ])("closes on %s", (_how, act) => {
    const { onClose } = open({ kind: "qr", network: hiddenNet });
    act();
    expect(onClose).toHaveBeenCalled();
  });

  it("takes the focus when it opens and gives it back to the opener when it closes", () => {
    const opener = document.createElement("button");
    document.body.appendChild(opener);
    opener.focus();
    const { unmount } = open({ kind: "qr", network: hiddenNet });
    expect(document.activeElement).toBe(screen.getByTestId("wifi-qr-dialog"));
    unmount();
    expect(document.activeElement).toBe(opener);
    opener.remove();
  });

  it("does not close on a press inside", () => {
    const { onClose } = open({ kind: "qr", network: hiddenNet });
    fireEvent.click(screen.getByTestId("wifi-qr-dialog"));
    expect(onClose).not.toHaveBeenCalled();
  });
});
