#pragma once

#include <cstdint>
#include <string_view>

#include "host/core/json.hpp"

namespace quorvel {

// Cumulative bytes received and sent over every interface but loopback.
struct NetUsage {
  std::uint64_t rx = 0;
  std::uint64_t tx = 0;

  [[nodiscard]] Json to_json() const;
};

// Sums the counters of a table in the format of /proc/net/dev; unreadable rows add nothing.
NetUsage net_usage_from_device_table(std::string_view table);

// From the kernel's interface statistics; zeros when they cannot be read. Never fails.
NetUsage net_usage();

}  // namespace quorvel
