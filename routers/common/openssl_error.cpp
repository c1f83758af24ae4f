/*
 * Turns the oldest queued OpenSSL error into text after the step name, then empties the queue so
 * stale errors cannot attach to a later failure.
 */
#include "routers/common/openssl_error.hpp"

#include <openssl/err.h>

#include <array>

namespace quorvel::router {

CryptoError openssl_failure(std::string_view step) {
  std::string text(step);
  const unsigned long first = ERR_get_error();
  if (first != 0) {
    std::array<char, 256> reason{};
    ERR_error_string_n(first, reason.data(), reason.size());
    text += ": ";
    text += reason.data();
  }
  ERR_clear_error();
  return CryptoError(text);
}

}  // namespace quorvel::router
