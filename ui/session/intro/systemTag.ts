// The introduction's keychain step names the system whose keychain keeps the password: the one
// the console is running on, as the web view reports it.

export type SystemTagKey = "onboard_tag_macos" | "onboard_tag_windows" | "onboard_tag_linux";

export function systemTagKey(platformName: string = typeof navigator === "undefined" ? "" : navigator.platform): SystemTagKey {
  if (/Mac|iPhone|iPad|iPod/.test(platformName)) return "onboard_tag_macos";
  if (/Win/.test(platformName)) return "onboard_tag_windows";
  return "onboard_tag_linux";
}
