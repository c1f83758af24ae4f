// Words shared by every screen.
import type { AreaTexts } from "../dictionary";

export const texts: AreaTexts = {
  en: {
    app_title: "Quorvel",
    save: "Save",
    cancel: "Cancel",
    close: "Close",
    edit: "Edit",
    remove: "Remove",
    refresh: "Refresh",
    retry: "Try again",
    back: "Back",
    next: "Next",
    copy: "Copy",
    apply: "Apply",
    discard: "Discard",
    done: "Done",
    unknown: "Unknown",
    remove_failed: "Remove failed: {{msg}}",
    // The LAN change confirmation compares the typed word against this exact text, in both languages.
    lan_change_token: "CHANGE",
  },
  ar: {
    app_title: "Quorvel",
    save: "حفظ",
    cancel: "إلغاء",
    close: "إغلاق",
    edit: "تعديل",
    remove: "إزالة",
    refresh: "تحديث",
    retry: "حاول مرة أخرى",
    back: "رجوع",
    next: "التالي",
    copy: "نسخ",
    apply: "تطبيق",
    discard: "تجاهل",
    done: "تم",
    unknown: "غير معروف",
    remove_failed: "تعذّرت الإزالة: {{msg}}",
    lan_change_token: "CHANGE",
  },
};
