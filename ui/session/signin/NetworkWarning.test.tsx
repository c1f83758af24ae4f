import { cleanup, render, screen } from "@testing-library/react";
import { act } from "react";
import { afterEach, describe, expect, it } from "vitest";

import { startTestLanguage } from "../../platform/kit/testing";
import { clearIdentityNotice, showIdentityNotice } from "../reconnect/identityNotice";
import { NetworkWarning } from "./NetworkWarning";

const OK = { state: "ok", gateway: null } as const;

function draw(host: string) {
  return render(<NetworkWarning check={OK} host={host} onRecheck={() => undefined} />);
}

afterEach(() => {
  // The panel goes before the notice does, so no drawn panel sees the change.
  cleanup();
  clearIdentityNotice();
});

describe("the sign-in screen's word on a password kept back", () => {
  it.each([
    ["en", "different", "This router isn't the one you signed in to before, so your saved password wasn't sent. Sign in to continue."],
    ["en", "unconfirmed", "This router couldn't be recognised as the one you signed in to before, so your saved password wasn't sent."],
    ["ar", "different", "هذا الراوتر ليس الراوتر الذي سجّلت الدخول إليه من قبل، لذلك لم تُرسَل كلمة المرور المحفوظة."],
    ["ar", "unconfirmed", "تعذّر التأكد من أن هذا الراوتر هو الذي سجّلت الدخول إليه من قبل"],
  ] as const)("%s, %s", (language, reason, text) => {
    startTestLanguage(language);
    showIdentityNotice({ host: "192.168.1.1", reason });
    draw("192.168.1.1");
    const panel = screen.getByTestId("reconnect-identity-notice");
    expect(panel.dataset.reason).toBe(reason);
    expect(panel.textContent).toContain(text);
  });

  it("speaks only of the remembered address, and goes when the notice is cleared", () => {
    startTestLanguage("en");
    showIdentityNotice({ host: "192.168.1.1", reason: "different" });
    const { rerender } = draw("192.168.8.1");
    expect(screen.queryByTestId("reconnect-identity-notice")).toBeNull();
    rerender(<NetworkWarning check={OK} host="192.168.1.1" onRecheck={() => undefined} />);
    expect(screen.getByTestId("reconnect-identity-notice")).toBeTruthy();
    act(() => clearIdentityNotice());
    expect(screen.queryByTestId("reconnect-identity-notice")).toBeNull();
  });
});
