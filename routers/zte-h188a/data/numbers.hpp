#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvel::router::h188a {

// The integer a router value starts with, read as the router's own pages read it: leading white
// space, an optional sign, then decimal digits up to the first other character ("12 kbps" is
// 12). None when there are no digits or the value does not fit in 64 bits.
std::optional<std::int64_t> parse_integer(std::string_view text);

// parse_integer, or fallback when the value is not a number.
std::int64_t integer_or(std::string_view text, std::int64_t fallback);

}  // namespace quorvel::router::h188a
