/*
 * Reads the Wi-Fi pages' constructor calls by value position. Each `new stWlan(…)` becomes a
 * network whose band and security are inferred from its text values. Keys come from stPreSharedKey
 * calls or, failing those, from the key position of stWlan calls. parse_psk_keys produces the
 * instance-to-key map that parse_wifi_networks consumes, and both sides key it with wlan_instance
 * of the access point's path. Station lists are gathered from several constructor names, taking
 * the first MAC-shaped value of each call.
 */
#include "routers/huawei-hg8145/data/wifi_page.hpp"

#include <cctype>

#include "host/core/ascii.hpp"
#include "host/core/utf8.hpp"
#include "routers/huawei-hg8145/data/device_lists.hpp"
#include "routers/huawei-hg8145/data/page_script.hpp"

namespace quorvel::router::hg8145 {
namespace {

// Positions of an access point's values in `new stWlan(…)`.
enum SlotPosition : std::size_t {
  // Positions 6, 8 and 10 to 13 are never read.
  kPath = 0,
  kEnable = 1,
  kInterface = 2,
  kSsid = 3,
  kBeaconType = 4,
  kBasicEncryption = 5,
  kWpaEncryption = 7,
  kIeee11iEncryption = 9,
  kKeyOnSomeFirmware = 14,
  kStandard = 15,
  // kAdvertised lies beyond the 16 values a slot must have, so it is read through at(). A shorter
  // call reads "" there, which does not count as hidden.
  kAdvertised = 19,
};
// The minimum number of values in a network call. It covers positions 0 to 15, so every position
// up to kStandard can be indexed directly once a call passes the size check.
constexpr std::size_t kSlotValues = 16;

std::string upper_ascii(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char keeps negative char values out of toupper's domain.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string at(const std::vector<std::string>& values, std::size_t index) {
  return index < values.size() ? values[index] : std::string();
}

bool names_cipher(std::string_view modes) {
  const std::string upper = upper_ascii(modes);
  // Cipher names match anywhere in the text and in any case, so "TKIPandAESEncryption" counts as
  // naming a cipher.
  return upper.find("TKIP") != std::string::npos || upper.find("AES") != std::string::npos;
}

Band band_of(const std::vector<std::string>& slot) {
  const std::string standard = lower_ascii(at(slot, kStandard));
  const std::string interface = lower_ascii(at(slot, kInterface));
  // These are suffix tests: "802.11ac" and "11a" mean 5 GHz, while "11b/g/n" ends in none of them.
  for (const std::string_view suffix : {"11ac", "11ax", "11a"}) {
    if (standard.ends_with(suffix)) return Band::ghz5;
  }
  // When the standard does not decide, the interface name does: a name beginning "ath4" or
  // containing "5g" means 5 GHz. Anything else, including an empty slot, is 2.4 GHz.
  if (interface.starts_with("ath4") || interface.find("5g") != std::string::npos) {
    return Band::ghz5;
  }
  return Band::ghz24;
}

}  // namespace

std::string wlan_instance(std::string_view path) {
  constexpr std::string_view marker = "WLANConfiguration.";
  const std::size_t at = path.find(marker);
  if (at == std::string_view::npos) return {};
  std::size_t end = at + marker.size();
  while (end < path.size() && std::isdigit(static_cast<unsigned char>(path[end])) != 0) ++end;
  return std::string(path.substr(at + marker.size(), end - at - marker.size()));
}

Security security_of(const std::vector<std::string>& slot) {
  const std::string beacon = lower_ascii(at(slot, kBeaconType));
  const bool says_11i = beacon.find("11i") != std::string::npos;
  const bool says_wpa = beacon.find("wpa") != std::string::npos;
  // The checks run from strongest to weakest: a beacon naming both 11i and WPA is mixed. An 11i
  // cipher outranks a WPA cipher when the beacon names neither.
  if (says_11i && says_wpa) return Security::mixed;
  if (says_11i || names_cipher(at(slot, kIeee11iEncryption))) return Security::wpa2;
  if (says_wpa || names_cipher(at(slot, kWpaEncryption))) return Security::wpa;
  // A beacon of exactly "basic" counts as WEP even without a WEP cipher. Only a slot that matches
  // none of the tests is open.
  if (upper_ascii(at(slot, kBasicEncryption)).find("WEP") != std::string::npos ||
      beacon == "basic") {
    return Security::wep;
  }
  return Security::open;
}

std::vector<WifiNetwork> parse_wifi_networks(std::string_view page,
                                             const std::map<std::string, std::string>& keys) {
  std::vector<WifiNetwork> networks;
  for (const auto& call : extract_constructor_calls(page, "stWlan")) {
    const auto slot = script_values(call);
    if (slot.size() < kSlotValues || slot[kSsid].empty()) continue;
    WifiNetwork network;
    network.ssid = slot[kSsid];
    network.band = band_of(slot);
    network.enabled = slot[kEnable] == "1";
    network.security = security_of(slot);
    // apInstId prefers the instance path and falls back to the interface name when the path is
    // empty.
    network.apInstId = slot[kPath].empty() ? slot[kInterface] : slot[kPath];
    const auto key = keys.find(wlan_instance(slot[kPath]));
    // A network with no key in the map gets an empty password.
    network.password = key == keys.end() ? std::string() : key->second;
    network.hidden = at(slot, kAdvertised) == "0";
    networks.push_back(std::move(network));
  }
  return networks;
}

std::map<std::string, std::string> parse_psk_keys(std::string_view page) {
  std::map<std::string, std::string> keys;
  for (const auto& call : extract_constructor_calls(page, "stPreSharedKey")) {
    const auto values = script_values(call);
    // values[0] is read as the instance path and values[1] as the key. A call lacking either is
    // skipped.
    if (values.size() < 2 || values[0].empty() || values[1].empty()) continue;
    // A later call for the same instance replaces an earlier one.
    keys[wlan_instance(values[0])] = values[1];
  }
  // The stWlan fallback runs only when no stPreSharedKey call gave a key.
  if (!keys.empty()) return keys;
  // Some firmware writes the key into the access point's own record instead; elsewhere that
  // position holds the path of the key parameter, which is no key.
  for (const auto& call : extract_constructor_calls(page, "stWlan")) {
    const auto slot = script_values(call);
    if (slot.size() < kSlotValues) continue;
    const std::string& key = slot[kKeyOnSomeFirmware];
    const std::size_t length = utf8_length(key);
    // Lengths are counted in UTF-8 characters, not bytes, and must fall in the WPA passphrase
    // range of 8 to 63. For example, a 10-character key is kept, while any text starting
    // "InternetGatewayDevice" is rejected as a parameter path.
    if (key.starts_with("InternetGatewayDevice") || length < 8 || length > 63) continue;
    keys[wlan_instance(slot[kPath])] = key;
  }
  return keys;
}

std::vector<std::string> parse_wireless_macs(std::string_view page) {
  std::vector<std::string> macs;
  // The names are searched one after another and nothing is de-duplicated. A station reported
  // under two names appears twice, grouped by name rather than in pure page order.
  for (const std::string_view name :
       {"stAssociatedDevice", "AssociatedDevice", "stStation", "stWlanStation",
        "WlanAssociatedDevice", "stWifiAssociated"}) {
    for (const auto& call : extract_constructor_calls(page, name)) {
      for (const auto& value : script_values(call)) {
        if (is_mac_address(value)) {
          macs.push_back(upper_ascii(value));
          // Only the first MAC-shaped value of each call is taken.
          break;
        }
      }
    }
  }
  return macs;
}

}  // namespace quorvel::router::hg8145
