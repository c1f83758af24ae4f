#pragma once

#include <string>
#include <string_view>

namespace quorvel::router {

// Raw digests of a byte string (std::string used as a byte container).
[[nodiscard]] std::string md5(std::string_view bytes);
[[nodiscard]] std::string sha256(std::string_view bytes);

// Lower-case hexadecimal of a byte string.
[[nodiscard]] std::string to_hex(std::string_view bytes);

[[nodiscard]] inline std::string md5_hex(std::string_view bytes) {
  return to_hex(md5(bytes));
}
[[nodiscard]] inline std::string sha256_hex(std::string_view bytes) {
  return to_hex(sha256(bytes));
}

}  // namespace quorvel::router
