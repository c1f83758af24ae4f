/*
 * Repairs arbitrary bytes into well-formed UTF-8 by walking them one sequence at a time.
 * sequence_length checks a sequence against the ranges its lead byte allows and reports how many
 * bytes an ill-formed run covers. utf8_lossy copies valid sequences and writes one replacement
 * character per ill-formed run. utf8_length and utf8_prefix count characters by non-continuation
 * bytes only. utf8_prefix passes its cut through utf8_lossy, so its result is well-formed UTF-8.
 */
#include "host/core/utf8.hpp"

#include <cstddef>

namespace quorvel {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// How long the well-formed sequence starting at `at` is, or 0 when it is ill-formed; `consumed`
// then says how many bytes the single replacement character stands for.
std::size_t sequence_length(std::string_view bytes, std::size_t at, std::size_t& consumed) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  consumed = 1;
  // An ASCII byte is a complete one-byte sequence.
  if (lead < 0x80) return 1;

  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // Continuation bytes, C0, C1 and F5 to FF cannot start a sequence, so they reach the final else
  // and return 0 with consumed 1.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }

  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= bytes.size()) return 0;
    const unsigned char next = byte(at + i);
    // Only the second byte has the narrowed range; later bytes accept any continuation byte.
    const unsigned char min = i == 1 ? low : 0x80;
    const unsigned char max = i == 1 ? high : 0xBF;
    if (next < min || next > max) return 0;
    // consumed grows with each accepted byte, so a truncated or broken sequence is replaced as one
    // unit. E2 82 followed by 41 gives consumed 2, one U+FFFD, and then A.
    consumed = i + 1;
  }
  return length;
}

bool is_continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t consumed = 1;
    const std::size_t length = sequence_length(bytes, at, consumed);
    if (length == 0) {
      out += kReplacement;
      at += consumed;
    } else {
      out.append(bytes.substr(at, length));
      at += length;
    }
  }
  return out;
}

std::size_t utf8_length(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += is_continuation(c) ? 0 : 1;
  return count;
}

std::string utf8_prefix(std::string_view text, std::size_t max_characters) {
  std::size_t at = 0;
  for (std::size_t count = 0; count < max_characters && at < text.size(); ++count) {
    // Steps over one lead byte and the continuation bytes after it. For C3 A9 21 with
    // max_characters 1, at stops at 2.
    ++at;
    while (at < text.size() && is_continuation(text[at])) ++at;
  }
  return utf8_lossy(text.substr(0, at));
}

}  // namespace quorvel
