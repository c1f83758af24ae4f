#pragma once

#include <string>

namespace quorvel::sim {

// True for a dotted IPv4 address inside 127.0.0.0/8 or for "::1": the only places a simulator
// listens unless a test has made its own network namespace.
bool is_loopback_address(const std::string& address);

}  // namespace quorvel::sim
