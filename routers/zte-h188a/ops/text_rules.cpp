/*
 * ASCII-only text helpers for router values: upper-casing, case-insensitive equality, substring
 * search, and integer parsing with a fallback.
 */
#include "routers/zte-h188a/ops/text_rules.hpp"

#include <limits>

#include "host/core/ascii.hpp"
#include "routers/zte-h188a/data/numbers.hpp"

namespace quorvel::router::h188a::ops {

std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && lower_ascii(a) == lower_ascii(b);
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

int int_or(std::string_view text, int fallback) {
  const auto value = parse_integer(text);
  // A value outside int, such as 3000000000, returns the fallback, as does non-numeric text.
  if (!value || *value < std::numeric_limits<int>::min() ||
      *value > std::numeric_limits<int>::max()) {
    return fallback;
  }
  return static_cast<int>(*value);
}

}  // namespace quorvel::router::h188a::ops
