#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The IPv4 gateway of the default route in a kernel routing table in the format of
// /proc/net/route (the usable default route with the lowest metric), or nothing.
std::optional<std::string> default_gateway_from_route_table(std::string_view table);

// This computer's default gateway from the kernel routing table; nothing when there is no
// default route or the table cannot be read.
std::optional<std::string> default_gateway();

}  // namespace quorvel
