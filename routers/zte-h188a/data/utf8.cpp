/*
 * Turns arbitrary bytes into well-formed UTF-8 and cuts text to a character count. toValidUtf8
 * walks the input with sequenceLength, copying each accepted sequence and writing one replacement
 * character per rejected run. utf8Prefix counts characters by skipping continuation bytes, then
 * repairs the cut through toValidUtf8.
 */
#include "routers/zte-h188a/data/utf8.hpp"

namespace quorvel::router::h188a {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Length of the well-formed sequence starting at `at`, or 0 with `invalidLength` set to the number
// of bytes the replacement character stands for.
std::size_t sequenceLength(std::string_view bytes, std::size_t at, std::size_t& invalidLength) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  invalidLength = 1;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // These bounds apply to the second byte only: E0 and F0 raise the low bound to refuse overlong
  // forms, ED lowers the high bound to refuse surrogates, and F4 lowers it to stay at or below
  // U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= bytes.size()) return 0;
    const auto byte = static_cast<unsigned char>(bytes[at + i]);
    const bool inRange = i == 1 ? (byte >= low && byte <= high) : isContinuation(byte);
    if (!inRange) return 0;
    // The count grows with each accepted byte, so E2 82 followed by 'A' stops at 'A' with
    // invalidLength 2: one replacement covers both bytes, and 'A' is read afresh.
    invalidLength = i + 1;
  }
  return length;
}

}  // namespace

std::string toValidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t invalidLength = 1;
    const std::size_t length = sequenceLength(bytes, at, invalidLength);
    if (length == 0) {
      out += kReplacement;
      at += invalidLength;
    } else {
      out.append(bytes.substr(at, length));
      at += length;
    }
  }
  return out;
}

std::string utf8Prefix(std::string_view text, std::size_t maxCharacters) {
  std::size_t at = 0;
  for (std::size_t count = 0; count < maxCharacters && at < text.size(); ++count) {
    ++at;
    while (at < text.size() && isContinuation(static_cast<unsigned char>(text[at]))) ++at;
  }
  // Ill-formed input (a stray continuation byte, say) is repaired here; well-formed input comes
  // back unchanged.
  return toValidUtf8(text.substr(0, at));
}

}  // namespace quorvel::router::h188a
