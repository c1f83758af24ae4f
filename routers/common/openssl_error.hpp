#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel::router {

// A failure inside OpenSSL or a refused cryptographic input; the text names the step and, where
// OpenSSL gave one, its reason.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds a CryptoError for `step` from OpenSSL's error queue (which it empties).
[[nodiscard]] CryptoError openssl_failure(std::string_view step);

}  // namespace quorvel::router
