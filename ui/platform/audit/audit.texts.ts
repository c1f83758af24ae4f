// Texts of the audit log entries (overview and settings lists).
import type { AreaTexts } from "../i18n/dictionary";

export const texts: AreaTexts = {
  en: {
    audit_wifi_pwd_pre: "You changed",
    audit_wifi_pwd_subject: "WiFi password",
    audit_logged: "audit logged",
    audit_mac_add_pre: "Blocked device",
    audit_mac_remove_pre: "Unblocked device",
    audit_admin_pwd: "Changed admin password",
    audit_reboot: "Router rebooted",
    audit_initiated_by_you: "Initiated by you",
  },
  ar: {
    audit_wifi_pwd_pre: "لقد غيّرت",
    audit_wifi_pwd_subject: "كلمة مرور WiFi",
    audit_logged: "مسجّل في السجل",
    audit_mac_add_pre: "تم حظر الجهاز",
    audit_mac_remove_pre: "تم إلغاء حظر الجهاز",
    audit_admin_pwd: "تم تغيير كلمة مرور المدير",
    audit_reboot: "أُعيد تشغيل الراوتر",
    audit_initiated_by_you: "بدأته أنت",
  },
};
