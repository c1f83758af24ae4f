#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

// The bytes as UTF-8 text with every ill-formed sequence replaced by U+FFFD, one replacement per
// maximal ill-formed subpart, as browsers decode a page.
std::string utf8_lossy(std::string_view bytes);

// The number of characters of UTF-8 text: every byte that is not a continuation byte counts once.
std::size_t utf8_length(std::string_view text);

// The first `max_characters` characters of UTF-8 text, never cutting a character in two.
std::string utf8_prefix(std::string_view text, std::size_t max_characters);

}  // namespace quorvel
