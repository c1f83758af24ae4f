import { fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";

import { startTestLanguage } from "../../platform/kit/testing";
import { t } from "../../platform/i18n";
import type { DetectStatus } from "../flow/sessionFlow";
import { ROWS } from "../flow/testing";
import { filterModels } from "./filterModels";
import { ModelButton, modelButtonText } from "./ModelButton";
import { ModelPicker } from "./ModelPicker";

beforeEach(() => startTestLanguage("en"));

describe("the model button", () => {
  it.each<[DetectStatus, boolean, string, string, string]>([
    ["detecting", true, "Detecting router model…", "refresh", "neutral"],
    ["detected", true, "Huawei EchoLife HG8145", "check", "success"],
    ["unreachable", true, "Huawei EchoLife HG8145", "router", "neutral"],
    ["unreachable", false, "Router model", "router", "neutral"],
    ["unknown", false, "Choose your router model", "alert", "warning"],
    ["unknown", true, "Huawei EchoLife HG8145", "alert", "warning"],
    ["idle", false, "Choose your router model", "alert", "warning"],
  ])("%s with a model chosen: %s reads %j", (status, chosen, text, icon, tone) => {
    render(<ModelButton detectStatus={status} modelChoice={chosen ? ROWS[1]! : null} onOpen={() => undefined} />);
    const button = screen.getByTestId("model-button");
    expect(button.textContent).toBe(text);
    expect(button.querySelector("svg")?.dataset.icon).toBe(icon);
    expect(button.dataset.tone).toBe(tone);
  });

  it("falls back to the model label when the row has no short name", () => {
    expect(modelButtonText(t, "detected", { id: "x", vendor: "Acme", model: "R-1 Pro", shortName: "" })).toBe("Acme R-1 Pro");
  });
});

describe("the model picker", () => {
  function open() {
    const onChoose = vi.fn();
    const onClose = vi.fn();
    render(<ModelPicker rows={ROWS} chosenId={ROWS[0]!.id} onChoose={onChoose} onClose={onClose} />);
    return { onChoose, onClose };
  }
  const listed = () => screen.queryAllByTestId("model-option").map((row) => row.dataset.modelId);

  it("matches vendor, model, short name or id, ignoring case and outer blanks", () => {
    expect(filterModels(ROWS, "  HUAWEI ").map((r) => r.id)).toEqual(["huawei-hg8145"]);
    expect(filterModels(ROWS, "luci").map((r) => r.id)).toEqual(["openwrt-luci"]);
    expect(filterModels(ROWS, "h188a").map((r) => r.id)).toEqual(["zte-h188a-v6"]);
    expect(filterModels(ROWS, "fiber").map((r) => r.id)).toEqual(["huawei-hg8145"]);
    expect(filterModels(ROWS, "").length).toBe(3);
  });

  it("focuses its search, marks the chosen row and says when nothing matches", () => {
    open();
    const search = screen.getByTestId("model-search");
    expect(document.activeElement).toBe(search);
    expect(search.getAttribute("placeholder")).toBe("Search vendor or model");
    expect(listed()).toEqual(ROWS.map((r) => r.id));
    expect(screen.getAllByRole("option")[0]?.getAttribute("aria-selected")).toBe("true");
    fireEvent.change(search, { target: { value: "netgear" } });
    expect(screen.getByTestId("model-no-match").textContent).toBe("No devices match that filter.");
    fireEvent.click(screen.getByLabelText("Clear search"));
    expect(listed()).toHaveLength(3);
  });

  it("chooses a row and closes; Escape and a click outside close too", () => {
    const { onChoose, onClose } = open();
    fireEvent.change(screen.getByTestId("model-search"), { target: { value: "open" } });
    fireEvent.click(screen.getByTestId("model-option"));
    expect(onChoose).toHaveBeenCalledWith("openwrt-luci");
    expect(onClose).toHaveBeenCalledTimes(1);
    fireEvent.keyDown(document, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(2);
    fireEvent.mouseDown(screen.getByTestId("model-picker-backdrop"));
    expect(onClose).toHaveBeenCalledTimes(3);
    fireEvent.mouseDown(screen.getByTestId("model-picker"));
    expect(onClose).toHaveBeenCalledTimes(3);
  });
});
