#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::router::h188a::ops {

// ASCII case mapping (lower_ascii is in host/core/ascii.hpp): the router's words and MAC
// addresses are ASCII.
[[nodiscard]] std::string upper_ascii(std::string_view text);
[[nodiscard]] bool equals_ignoring_case(std::string_view a, std::string_view b);
[[nodiscard]] bool contains(std::string_view text, std::string_view part);

// A router integer that has to fit a record's int: out-of-range values count as not a number.
[[nodiscard]] int int_or(std::string_view text, int fallback);

}  // namespace quorvel::router::h188a::ops
