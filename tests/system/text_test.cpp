/*
 * Checks the text helpers with fixed cases: trim strips spaces, tabs and line ends from both ends,
 * is_blank holds only for whitespace, and utf8_lossy passes valid UTF-8 through unchanged, an
 * embedded NUL included, while replacing broken sequences.
 */
#include <gtest/gtest.h>

#include "host/core/ascii.hpp"
#include "host/core/utf8.hpp"

namespace quorvel {
namespace {

TEST(Text, TrimAndBlank) {
  EXPECT_EQ(trim("  \t Home net \r\n"), "Home net");
  EXPECT_EQ(trim(""), "");
  EXPECT_TRUE(is_blank(" \n\t\r"));
  EXPECT_FALSE(is_blank(" x "));
}

TEST(Text, Utf8LossyKeepsValidTextAndReplacesEachBrokenSequence) {
  struct Case {
    std::string in;
    std::string out;
  };
  // r is what each broken piece becomes; a truncated sequence gives one r, while each rejected
  // byte of an overlong, surrogate or too-high sequence gives its own.
  const std::string r = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"plain ascii", "plain ascii"},
      {"é ☃ 𝄞 مرحبا", "é ☃ 𝄞 مرحبا"},
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"cut \xE2\x98", "cut " + r},  // one replacement for the whole truncated sequence
      {"\xC0\xAF overlong", r + r + " overlong"},
      {"\xED\xA0\x80 surrogate", r + r + r + " surrogate"},
      {"\xF4\x90\x80\x80 too high", r + r + r + r + " too high"},
      {std::string("nul\0kept", 8), std::string("nul\0kept", 8)},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_lossy(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace quorvel
