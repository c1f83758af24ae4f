#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "routers/contract/records.hpp"

// Readers of the HG8145's Wi-Fi pages: the access points (`new stWlan(…)`, by position), the
// plain-text keys (`new stPreSharedKey(…)`) and the stations associated with each radio.
namespace quorvel::router::hg8145 {

// The WLAN instance number of an instance path: the digits after "WLANConfiguration."
// ("InternetGatewayDevice.LANDevice.1.WLANConfiguration.5" → "5"); empty when there are none.
[[nodiscard]] std::string wlan_instance(std::string_view path);

// The security mode of one access point's values (beacon type, basic, WPA and 11i encryption).
[[nodiscard]] Security security_of(const std::vector<std::string>& slot);

// The networks of the Wi-Fi information page, passwords filled from `keys` (instance → key).
// Slots with fewer than 16 values or an empty name are not networks.
[[nodiscard]] std::vector<WifiNetwork> parse_wifi_networks(
    std::string_view page, const std::map<std::string, std::string>& keys);

// The keys one page gives, by WLAN instance: its stPreSharedKey calls, or failing those the key
// position of its stWlan calls when that holds a key rather than a parameter path.
[[nodiscard]] std::map<std::string, std::string> parse_psk_keys(std::string_view page);

// The upper-case MAC addresses of the stations associated with the radios, in page order.
[[nodiscard]] std::vector<std::string> parse_wireless_macs(std::string_view page);

}  // namespace quorvel::router::hg8145
