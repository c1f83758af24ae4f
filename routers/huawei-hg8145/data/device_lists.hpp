#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "routers/contract/records.hpp"

// Readers of the HG8145's device lists (`new USERDevice(…)` and `new DHCPInfo(…)`, named-field
// records) and the value checks every reader shares.
namespace quorvel::router::hg8145 {

// Six pairs of hexadecimal digits joined by ":".
[[nodiscard]] bool is_mac_address(std::string_view text);
// Four dot-separated groups of one to three digits.
[[nodiscard]] bool is_ipv4_address(std::string_view text);

// A device name as the router stores it, or none for the placeholders it writes instead of one
// ("--", "DHCP", "UNKNOWN" …).
[[nodiscard]] std::optional<std::string> clean_device_name(std::string_view name);

// The LAN device list; `now` (Unix seconds) stamps every record.
[[nodiscard]] std::vector<ConnectedDevice> parse_lan_devices(std::string_view page,
                                                             std::int64_t now);
// The DHCP lease list; `now` stamps every record.
[[nodiscard]] std::vector<ConnectedDevice> parse_dhcp_leases(std::string_view page,
                                                             std::int64_t now);

// The field names of the first record of a named-field list, for the diagnostic log.
[[nodiscard]] std::string first_record_fields(std::string_view page, std::string_view name);

}  // namespace quorvel::router::hg8145
