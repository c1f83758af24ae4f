/*
 * Implements the ASCII helpers by searching for and rewriting bytes directly, with no
 * locale-dependent character functions.
 */
#include "host/core/ascii.hpp"

namespace quorvel {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

}  // namespace

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kWhiteSpace);
  // A non-blank text has a last non-space byte at or after first; for "  ab " first is 2, last is
  // 3, and the length is 2.
  return text.substr(first, last - first + 1);
}

bool is_blank(std::string_view text) {
  return text.find_first_not_of(kWhiteSpace) == std::string_view::npos;
}

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace quorvel
