#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::router::h188a {

// The bytes as UTF-8 text, every ill-formed sequence replaced by U+FFFD (one per maximal
// invalid subpart, as the WHATWG decoder does).
std::string toValidUtf8(std::string_view bytes);

// The first maxCharacters characters of UTF-8 text, never cutting a character in two.
std::string utf8Prefix(std::string_view text, std::size_t maxCharacters);

}  // namespace quorvel::router::h188a
