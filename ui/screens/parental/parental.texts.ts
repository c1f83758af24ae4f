// Texts of the parental section's list of rules (the rule dialog's are in ui/platform/parental).
import type { AreaTexts } from "../../platform/i18n";

export const texts: AreaTexts = {
  en: {
    parental_subtitle: "Time-windowed access rules per device MAC.",
    parental_action_block: "block",
    parental_action_allow: "allow",
    parental_window: "Window",
    parental_no_rules: "No parental rules configured.",
    remove_rule: "Remove rule",
  },
  ar: {
    parental_subtitle: "قواعد وصول بفترات زمنية لكل جهاز حسب عنوان MAC.",
    parental_action_block: "حظر",
    parental_action_allow: "سماح",
    parental_window: "الفترة",
    parental_no_rules: "لا توجد قواعد رقابة أبوية.",
    remove_rule: "إزالة القاعدة",
  },
};
