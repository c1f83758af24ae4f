#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::router {

// Standard alphabet with "=" padding, no line breaks.
[[nodiscard]] std::string base64_encode(std::string_view bytes);

// None when the text is not padded Base64 (a length that is no multiple of 4, foreign characters,
// "=" anywhere but the last two places). Like browsers, it ignores stray low bits in the last
// character.
[[nodiscard]] std::optional<std::string> base64_decode(std::string_view text);

}  // namespace quorvel::router
