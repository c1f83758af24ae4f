#pragma once

#include <vector>

#include "host/core/json.hpp"
#include "routers/contract/records.hpp"

namespace quorvel::router::openwrt {

// The devices of `sys.net.arptable`'s result: a list of rows keyed by the kernel table's column
// titles ("IP address", "HW address", "Device"). Rows without an address or a hardware address
// are left out (incomplete entries); anything but a list gives no devices.
[[nodiscard]] std::vector<ConnectedDevice> read_arp_table(const Json& result);

}  // namespace quorvel::router::openwrt
