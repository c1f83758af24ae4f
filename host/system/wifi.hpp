#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/system/system_tools.hpp"

namespace quorvel {

// `system_current_ssid`: the name of the Wi-Fi network this computer is on, nothing when it is on
// none (or has no Wi-Fi). Throws PlainCommandError "iwgetid spawn: …".
std::optional<std::string> current_ssid(const SystemTools& tools);

// `system_wifi_reconnect`: joins the network on the first Wi-Fi interface that accepts it and
// answers "Joined {ssid} on {interface}". The password reaches NetworkManager through the tool's
// standard input, never its command line or the log. Throws PlainCommandError for a blank name, a
// tool that cannot be started, no Wi-Fi interface, or the tool's own text when joining fails.
std::string wifi_reconnect(const SystemTools& tools, const std::string& ssid,
                           const std::string& password);

// The Wi-Fi devices in the order NetworkManager lists them, from `nmcli -t -f DEVICE,TYPE device`.
std::vector<std::string> wifi_devices_from_listing(std::string_view listing);

}  // namespace quorvel
