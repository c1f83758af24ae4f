/*
 * Checks the UTF-8 helpers: utf8_lossy must pass well-formed text and NUL bytes through unchanged
 * and turn each maximal ill-formed subpart into one replacement sequence r, and utf8_length must
 * count code points rather than bytes.
 */
#include "host/core/utf8.hpp"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(DecodeUtf8LossyTest, EachMaximalIllFormedSubpartBecomesOneReplacement) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  // A truncated but well-begun sequence collapses to one r, while the overlong, surrogate and
  // past-range cases give one r per byte, since their second byte already falls outside what the
  // lead allows and each byte stands alone.
  const Case cases[] = {
      {"ascii", "plain", "plain"},
      {"well-formed multi-byte", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"lone latin-1 byte", "caf\xE9", "caf" + r},
      {"stray continuation bytes", "\x80\xBF", r + r},
      {"truncated three-byte at the end", "a\xE2\x82", "a" + r},
      {"truncated sequence before ascii", "\xE2\x82z", r + "z"},
      {"overlong two-byte", "\xC0\xAF", r + r},
      {"overlong three-byte", "\xE0\x80\xAF", r + r + r},
      {"surrogate", "\xED\xA0\x80", r + r + r},
      {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"invalid lead", "\xFF\xFE", r + r},
      {"nul is kept", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_lossy(c.bytes), c.text) << c.name;
}

TEST(Utf8LengthTest, CountsCharactersNotBytes) {
  EXPECT_EQ(utf8_length(""), 0u);
  EXPECT_EQ(utf8_length("Wi-Fi"), 5u);
  EXPECT_EQ(utf8_length("\xD8\xB4\xD8\xA8\xDA\xA9\xD9\x87"), 4u);  // four Persian letters
  EXPECT_EQ(utf8_length("\xF0\x9F\x93\xB6"), 1u);                  // one emoji, four bytes
}

}  // namespace
}  // namespace quorvel
