#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "host/core/json.hpp"

namespace quorvel {

// Cumulative bytes received and sent by this computer over the interfaces that carry its traffic
// to the outside.
struct NetUsage {
  std::uint64_t rx = 0;
  std::uint64_t tx = 0;

  [[nodiscard]] Json to_json() const;
};

// Which interfaces a sum takes in, by name.
using InterfaceFilter = std::function<bool(std::string_view name)>;

// Sums the counters of a table in the format of /proc/net/dev over the interfaces `counted`
// accepts; loopback never counts, and unreadable rows add nothing.
NetUsage net_usage_from_device_table(std::string_view table, const InterfaceFilter& counted);

// The interfaces worth counting under `root` (normally "/"): every physical device, which is one
// with a `sys/class/net/<name>/device` link. Bridges, veth pairs, tunnels and container
// interfaces only relay packets that a physical device also carries, so counting them as well
// would count the same bytes two or three times. A machine with no physical device at all (a
// container, say) counts the interfaces that hold an IPv4 default route instead.
InterfaceFilter outside_interfaces(const std::filesystem::path& root, std::string_view route_table);

// From the kernel's tables under `root`: the counters of /proc/net/dev over the interfaces that
// `outside_interfaces` picks; zeros when they cannot be read. Never fails.
NetUsage net_usage(const std::filesystem::path& root = "/");

}  // namespace quorvel
