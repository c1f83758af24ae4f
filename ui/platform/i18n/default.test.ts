import { t } from "./translator";

it("answers the English texts before start-up chooses a language", () => {
  expect(t("retry")).toBe("Try again");
  expect(t("updated_ago", { rel: "45s" })).toBe("Updated 45s ago");
});
