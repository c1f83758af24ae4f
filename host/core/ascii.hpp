#pragma once

// ASCII-only text helpers for protocol and tool text: the result never depends on the locale.

#include <string>
#include <string_view>

namespace quorvel {

// Surrounding ASCII white space (space, \t \n \v \f \r) removed.
std::string_view trim(std::string_view text);

// True for the empty text and for text of nothing but ASCII white space.
bool is_blank(std::string_view text);

// A-Z turned into a-z; every other byte, UTF-8 included, left as it is.
std::string lower_ascii(std::string_view text);

}  // namespace quorvel
