/*
 * Fills buffers from OpenSSL's RAND_bytes and throws SecureRandomUnavailable instead of returning
 * unfilled bytes. secure_random_u32 reads four such bytes in the machine's byte order.
 */
#include "routers/common/secure_random.hpp"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <cstring>

namespace quorvel::router {

SecureRandomUnavailable::SecureRandomUnavailable()
    : std::runtime_error(
          "secure random source unavailable; refusing to fall back to a weaker source") {}

std::string secure_random_bytes(std::size_t count) {
  std::string out(count, '\0');
  // A zero count skips the call and returns an empty string.
  if (count > 0 &&
      RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
    ERR_clear_error();
    throw SecureRandomUnavailable();
  }
  return out;
}

std::uint32_t secure_random_u32() {
  const std::string bytes = secure_random_bytes(sizeof(std::uint32_t));
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

}  // namespace quorvel::router
