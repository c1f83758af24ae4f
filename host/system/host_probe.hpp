#pragma once

#include <cstdint>
#include <string>

#include "host/core/json.hpp"

namespace quorvel {

constexpr std::uint64_t kDefaultProbeTimeoutMs = 2000;

struct ProbeResult {
  bool reachable = false;
  std::uint64_t latency_ms = 0;  // from before name resolution until the connect outcome
  std::string host;
  std::uint16_t port = 0;

  [[nodiscard]] Json to_json() const;
};

// Is anything accepting TCP connections at host:port? Resolves through the system resolver (this
// blocks the calling thread), tries the first address only, with `timeout_ms` for the connection
// alone. Refused, unreachable and timed-out connections are answers, not errors. Throws
// BridgeError: InvalidRequest for an empty host, Probe when resolution fails.
ProbeResult probe_host(const std::string& host, std::uint16_t port, std::uint64_t timeout_ms);

}  // namespace quorvel
