/*
 * Reads the leading integer of a router value. It skips white space and an optional sign, takes
 * the run of decimal digits, and converts it with from_chars into an unsigned magnitude. The
 * magnitude is then range-checked against the signed 64-bit limits before the sign is applied.
 */
#include "routers/zte-h188a/data/numbers.hpp"

#include <charconv>

namespace quorvel::router::h188a {

std::optional<std::int64_t> parse_integer(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  std::size_t end = at;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  // Text with no digits, such as "", "-" or "abc", gives none.
  if (end == at) return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [ptr, error] = std::from_chars(text.data() + at, text.data() + end, magnitude);
  (void)ptr;
  // from_chars reports out of range when the digits exceed 64 unsigned bits, for example twenty
  // nines.
  if (error != std::errc()) return std::nullopt;
  constexpr std::uint64_t kMaxPositive = INT64_MAX;
  if (!negative && magnitude > kMaxPositive) return std::nullopt;
  // The negative side allows one more: "-9223372036854775808" has magnitude 2^63 and maps straight
  // to INT64_MIN, since negating that magnitude as int64 would overflow.
  if (negative && magnitude > kMaxPositive + 1) return std::nullopt;
  if (negative)
    return magnitude == kMaxPositive + 1 ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
  return static_cast<std::int64_t>(magnitude);
}

std::int64_t integer_or(std::string_view text, std::int64_t fallback) {
  // The fallback is used only when parsing fails; "0" gives 0.
  return parse_integer(text).value_or(fallback);
}

}  // namespace quorvel::router::h188a
