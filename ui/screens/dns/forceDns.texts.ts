// Texts of the per-device DNS-bypass blocking dialog.
import type { AreaTexts } from "../../platform/i18n";

export const texts: AreaTexts = {
  en: {
    dns_force_dialog_title: "Block DNS bypass per device",
    dns_force_dialog_lead:
      "A 24/7 firewall rule will be added for each picked device, blocking the well-known DoH / DoT hostnames and a few public DNS IPs. Browsers and apps that DoH will fail over to the router DNS — which is the one you configured above.",
    dns_force_default_label: "Default DoH/DoT blocks ({{n}})",
    dns_force_default_explain:
      "Built-in. Always blocked when this rule is on, you cannot remove them — they are what stops the DoH bypass.",
    dns_force_custom_label: "Custom URLs to block ({{n}} / {{max}})",
    dns_force_no_custom: "Add a domain (no http://, no path) — applies to every picked device.",
    dns_force_custom_placeholder: "e.g. proxy.example.com",
    dns_force_max_reached: "Max {{max}} custom URLs. Remove one first.",
    dns_force_devices_header: "Online devices ({{n}})",
    dns_force_no_devices: "No devices online right now. Open the Devices page first or wait for a client to join.",
    dns_force_disclaimer:
      "Doesn't stop VPNs, iCloud Private Relay, or hardcoded DNS in OS settings. Best paired with CleanBrowsing Family above and turning off Secure DNS in each browser.",
    dns_force_pick_first: "Pick a device",
    dns_force_apply_btn: "Block on {{count}} device(s)",
    dns_force_applied: "Block rule added on {{count}} device(s)",
    dns_force_fail: "Failed on {{mac}}: {{msg}}",
    add: "Add",
    clear: "Clear",
    clear_all: "Clear all",
    select_all: "Select all",
  },
  ar: {
    dns_force_dialog_title: "منع تجاوز DNS لكل جهاز",
    dns_force_dialog_lead:
      "ستُضاف قاعدة جدار حماية تعمل على مدار الساعة لكل جهاز تختاره، تحجب أسماء خوادم DoH / DoT المعروفة وبعض عناوين DNS العامة. المتصفحات والتطبيقات التي تستخدم DoH ستعود إلى DNS الراوتر — وهو الذي ضبطته أعلاه.",
    dns_force_default_label: "حجب DoH/DoT الافتراضي ({{n}})",
    dns_force_default_explain: "مدمجة. محجوبة دائمًا ما دامت القاعدة مفعّلة ولا يمكنك إزالتها — فهي ما يمنع تجاوز DoH.",
    dns_force_custom_label: "عناوين مخصصة للحجب ({{n}} / {{max}})",
    dns_force_no_custom: "أضف نطاقًا (بدون http:// وبدون مسار) — يُطبَّق على كل جهاز مختار.",
    dns_force_custom_placeholder: "مثال: proxy.example.com",
    dns_force_max_reached: "الحد الأقصى {{max}} عنوانًا مخصصًا. احذف واحدًا أولًا.",
    dns_force_devices_header: "الأجهزة المتصلة ({{n}})",
    dns_force_no_devices: "لا توجد أجهزة متصلة الآن. افتح صفحة الأجهزة أولًا أو انتظر انضمام جهاز.",
    dns_force_disclaimer:
      "لا يمنع شبكات VPN أو iCloud Private Relay أو DNS المضبوط يدويًا في إعدادات النظام. يُفضَّل استخدامه مع CleanBrowsing Family أعلاه وإيقاف Secure DNS في كل متصفح.",
    dns_force_pick_first: "اختر جهازًا",
    dns_force_apply_btn: "حجب على {{count}} جهاز",
    dns_force_applied: "أُضيفت قاعدة الحجب على {{count}} جهاز",
    dns_force_fail: "فشل على {{mac}}: {{msg}}",
    add: "إضافة",
    clear: "مسح",
    clear_all: "مسح الكل",
    select_all: "تحديد الكل",
  },
};
