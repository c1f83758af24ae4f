// Texts of the parental rule dialog and of what a rule's days read, shared by the parental section
// and the devices screen.
import type { AreaTexts } from "../i18n";

export const texts: AreaTexts = {
  en: {
    add_rule_title: "Add parental rule",
    edit_rule: "Edit parental rule",
    parental_label_optional: "Label (optional)",
    parental_target_mac: "Target MAC",
    parental_start_label: "Start (HH:MM)",
    parental_end_label: "End (HH:MM)",
    parental_action_label: "Action",
    parental_action_block_full: "Block during window",
    parental_action_allow_full: "Allow only during window",
    parental_every_day: "Every day",
    parental_err_mac: "Enter the MAC as six pairs like aa:bb:cc:dd:ee:ff.",
    parental_err_time: "Write the time as hours and minutes, like 21:00.",
    parental_err_days: "Pick at least one day.",
    rule_added: "Parental rule added",
    rule_updated: "Rule updated",
    rule_removed: "Parental rule removed",
  },
  ar: {
    add_rule_title: "إضافة قاعدة رقابة أبوية",
    edit_rule: "تعديل قاعدة الرقابة الأبوية",
    parental_label_optional: "التسمية (اختياري)",
    parental_target_mac: "عنوان MAC المستهدف",
    parental_start_label: "البداية (HH:MM)",
    parental_end_label: "النهاية (HH:MM)",
    parental_action_label: "الإجراء",
    parental_action_block_full: "حظر خلال الفترة",
    parental_action_allow_full: "السماح خلال الفترة فقط",
    parental_every_day: "كل يوم",
    parental_err_mac: "أدخل عنوان MAC بست خانات ثنائية مثل aa:bb:cc:dd:ee:ff.",
    parental_err_time: "اكتب الوقت بالساعات والدقائق، مثل 21:00.",
    parental_err_days: "اختر يومًا واحدًا على الأقل.",
    rule_added: "تمت إضافة قاعدة الرقابة الأبوية",
    rule_updated: "تم تحديث القاعدة",
    rule_removed: "تمت إزالة قاعدة الرقابة الأبوية",
  },
};
