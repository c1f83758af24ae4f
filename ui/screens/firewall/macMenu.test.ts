import { placeMenu } from "../../platform/kit";
import { MAC_MENU_HEIGHT_ALLOWANCE_PX, MAC_MENU_WIDTH_PX } from "./MacFilterScreen";

describe("the MAC list's row menu", () => {
  it.each([
    { name: "opens below with 110 px left under the button", bottom: 590, top: 560, right: 600, placement: { left: 400, top: 594 } },
    { name: "opens above with less than 110 px left", bottom: 591, top: 561, right: 600, placement: { left: 400, bottom: 143 } },
    { name: "keeps 12 px from the window's left edge", bottom: 100, top: 70, right: 150, placement: { left: 12, top: 104 } },
  ])("$name", ({ top, bottom, right, placement }) => {
    expect(placeMenu({ top, bottom, right }, 700, MAC_MENU_WIDTH_PX, MAC_MENU_HEIGHT_ALLOWANCE_PX)).toEqual(placement);
    expect(MAC_MENU_WIDTH_PX).toBe(200);
  });
});
