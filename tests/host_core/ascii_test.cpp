/*
 * Checks that trim and lower_ascii act only on ASCII bytes and leave multibyte UTF-8 sequences
 * untouched.
 */
#include "host/core/ascii.hpp"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(Ascii, TrimRemovesOnlyAsciiWhiteSpaceAtTheEnds) {
  EXPECT_EQ(trim(" \t\n\v\f\r a b \r\n"), "a b");
  EXPECT_EQ(trim(" \t "), "");
  EXPECT_EQ(trim(""), "");
  // A no-break space is text, not padding.
  EXPECT_EQ(trim("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");
}

TEST(Ascii, LowerAsciiLeavesEveryOtherByteAlone) {
  EXPECT_EQ(lower_ascii("Max-Age DOMAIN"), "max-age domain");
  EXPECT_EQ(lower_ascii("\xC3\x89T\xC3\x89"), "\xC3\x89t\xC3\x89");
  // These four bytes sit just outside A to Z, so an off-by-one range check would change them.
  EXPECT_EQ(lower_ascii("@[`{"), "@[`{");
}

}  // namespace
}  // namespace quorvel
