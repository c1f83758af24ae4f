// Texts of the session screens that the shared session area does not hold: the Detect button,
// the model search's clear button and the introduction's tags.
import type { AreaTexts } from "../platform/i18n";

export const texts: AreaTexts = {
  en: {
    detect: "Detect",
    clear_search: "Clear search",
    onboard_tag_wifi: "WiFi",
    onboard_tag_devices: "Devices",
    onboard_tag_dns: "DNS",
    onboard_tag_parental: "Parental",
    onboard_tag_firewall: "Firewall",
    onboard_tag_keychain: "Keychain",
    onboard_tag_macos: "macOS",
    onboard_tag_windows: "Windows",
    onboard_tag_linux: "Linux",
  },
  ar: {
    detect: "كشف",
    clear_search: "مسح البحث",
    onboard_tag_wifi: "WiFi",
    onboard_tag_devices: "الأجهزة",
    onboard_tag_dns: "DNS",
    onboard_tag_parental: "الرقابة الأبوية",
    onboard_tag_firewall: "جدار الحماية",
    onboard_tag_keychain: "سلسلة المفاتيح",
    onboard_tag_macos: "macOS",
    onboard_tag_windows: "Windows",
    onboard_tag_linux: "Linux",
  },
};
