#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::router {

// Standard alphabet with "=" padding, no line breaks.
[[nodiscard]] std::string base64_encode(std::string_view bytes);

// None when the text is not canonical padded Base64 (wrong length, foreign characters).
[[nodiscard]] std::optional<std::string> base64_decode(std::string_view text);

}  // namespace quorvel::router
