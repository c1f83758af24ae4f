/*
 * Scans text for "&#" and decodes each well-formed numeric reference, keeping only values in the
 * printable ASCII range and copying everything else through unchanged.
 */
#include "routers/registry/page_text.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace quorvel::router {
namespace {

std::optional<unsigned> digit_value(char c, bool hex) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (!hex) return std::nullopt;
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return std::nullopt;
}

struct NumericReference {
  std::size_t length;  // from "&#" through ";"
  std::uint64_t value;
};

// The numeric reference starting at `at`, or none when the text there is not one.
std::optional<NumericReference> numeric_reference_at(std::string_view text, std::size_t at) {
  if (text.substr(at, 2) != "&#") return std::nullopt;
  std::size_t i = at + 2;
  const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  const std::size_t digits_start = i;
  std::uint64_t value = 0;
  // One past the highest Unicode code point; capping here keeps a long digit run from overflowing.
  constexpr std::uint64_t kBeyondAnyCharacter = 0x110000;
  for (; i < text.size(); ++i) {
    const auto digit = digit_value(text[i], hex);
    if (!digit) break;
    // Saturate: a value this large is dropped all the same, however many digits follow.
    value = std::min(value * (hex ? 16 : 10) + *digit, kBeyondAnyCharacter);
  }
  // A reference needs at least one digit and a closing ';', so "&#;", "&#x;" and an unterminated
  // "&#65" are not references. "&#x41;" reads as hex 41, giving value 65 and length 6.
  if (i == digits_start || i >= text.size() || text[i] != ';') return std::nullopt;
  return NumericReference{i + 1 - at, value};
}

}  // namespace

std::string decode_printable_references(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t amp = text.find("&#", i);
    if (amp == std::string_view::npos) break;
    out.append(text.substr(i, amp - i));
    if (const auto reference = numeric_reference_at(text, amp)) {
      // An in-range reference such as "&#65;" becomes "A"; an out-of-range one such as "&#10;" is
      // still consumed, so it vanishes.
      if (reference->value >= 32 && reference->value <= 126) {
        out.push_back(static_cast<char>(reference->value));
      }
      i = amp + reference->length;
    } else {
      // A malformed "&#" keeps its "&" and scanning resumes just after it, so the rest is copied
      // as ordinary text.
      out.push_back('&');
      i = amp + 1;
    }
  }
  out.append(text.substr(std::min(i, text.size())));
  return out;
}

}  // namespace quorvel::router
