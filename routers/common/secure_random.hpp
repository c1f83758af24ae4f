#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quorvel::router {

// The platform's cryptographically secure generator failed. There is deliberately no fallback to a
// weaker source.
class SecureRandomUnavailable : public std::runtime_error {
 public:
  SecureRandomUnavailable();
};

[[nodiscard]] std::string secure_random_bytes(std::size_t count);
[[nodiscard]] std::uint32_t secure_random_u32();

}  // namespace quorvel::router
