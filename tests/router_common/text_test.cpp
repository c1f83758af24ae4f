/*
 * Tests the text helpers: HTML entity decoding, URI-component encoding, form serialisation, and a
 * Regex wrapper with its flags, optional groups, replacement and match listing. Each test feeds
 * fixed strings and compares the exact output.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "routers/common/entities.hpp"
#include "routers/common/form_encoding.hpp"
#include "routers/common/regex.hpp"

namespace quorvel::router {
namespace {

// Decimal and hex references, with either case of x, become the code point written as UTF-8. A
// surrogate and a number past the Unicode range both give the same three-byte replacement.
// Decoding is one pass, so an ampersand produced by a reference never starts another one.
TEST(Entities, DecodesNumericAndNamedReferences) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"&#72;&#49;&#56;&#56;&#65;", "H188A"},
      {"&#x48;&#X31;&#x38;&#x38;&#x41;", "H188A"},
      {"&quot;a&apos; &lt;b&gt;", "\"a' <b>"},
      {"&amp;lt;", "&lt;"},     // never decoded twice
      {"&#38;lt;", "&lt;"},     // not even through a numeric ampersand
      {"&#x627;", "\xd8\xa7"},  // Arabic alef, two UTF-8 bytes
      {"&#x1F600;", "\xf0\x9f\x98\x80"},
      {"&#xD800;", "\xef\xbf\xbd"},  // a surrogate is no character
      {"&#99999999999;", "\xef\xbf\xbd"},
      {"&#;&#x;&#12 &nbsp; &", "&#;&#x;&#12 &nbsp; &"},  // not references: left alone
  };
  for (const auto& c : cases) EXPECT_EQ(decode_entities(c.in), c.out) << c.in;
}

// Letters, digits and -_.!~*'() stay; every other byte, each UTF-8 byte on its own, becomes a
// percent escape in upper-case hex.
TEST(FormEncoding, ComponentEncodingKeepsTheUnreservedMarks) {
  EXPECT_EQ(component_encode("aZ9-_.!~*'()"), "aZ9-_.!~*'()");
  EXPECT_EQ(component_encode("a b+c/d=e&f"), "a%20b%2Bc%2Fd%3De%26f");
  EXPECT_EQ(component_encode("\xd8\xa7"), "%D8%A7");
  EXPECT_EQ(component_encode("wlan_sssidconf_encryoption_lua.lua"),
            "wlan_sssidconf_encryoption_lua.lua");
}

TEST(FormEncoding, WhatwgFormSerialisation) {
  EXPECT_EQ(form_urlencode("a b*-._!~'()"), "a+b*-._%21%7E%27%28%29");
  EXPECT_EQ(form_urlencode(FormPairs{{"Password", "ab cd"}, {"Username", "ad&min"}, {"x", ""}}),
            "Password=ab+cd&Username=ad%26min&x=");
  EXPECT_EQ(form_urlencode(FormPairs{}), "");
}

TEST(Regex, CapturesAndFlags) {
  // kCaseless lets upper-case tag and attribute names match, and group 1 stops at a quote, '>' or
  // whitespace, so it takes 42ab without the closing quote.
  const Regex input(R"(<input[^>]*name=["']?preempt_sessid["']?[^>]*value=["']?([^"'>\s]+))",
                    Regex::kCaseless);
  const auto match = input.find(R"(<INPUT type=hidden NAME="preempt_sessid" Value='42ab'>)");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->group(1), "42ab");
  // Without kDotAll, '.' does not match a newline; kMultiline lets ^ and $ match at each line
  // break.
  EXPECT_FALSE(Regex("a.b").contains("a\nb"));
  EXPECT_TRUE(Regex("a.b", Regex::kDotAll).contains("a\nb"));
  EXPECT_TRUE(Regex("^b$", Regex::kMultiline).contains("a\nb\nc"));
}

TEST(Regex, OptionalGroupsAndReplacement) {
  const Regex optional_group("(x)?y");
  const auto match = optional_group.find("zy");
  ASSERT_TRUE(match);
  // An optional group that took no part in the match holds no value, while group() reads it as an
  // empty string.
  EXPECT_FALSE(match->groups[1].has_value());
  EXPECT_EQ(match->group(1), "");
  EXPECT_EQ(Regex("<[^>]*>").replace_all("<a>b<c/>d", ""), "bd");
  // In "axxb" the matches are the empty one before a, then xx, then the empty one before b, then
  // the empty one at the end: four, and the scan still ends.
  EXPECT_EQ(Regex("x*").find_all("axxb").size(), 4u);  // empty matches still end the scan
}

TEST(Regex, ToleratesInvalidUtf8AndReportsBadPatterns) {
  // The bytes 0xff 0xfe are not valid UTF-8, yet the search still finds ok; an unclosed group
  // throws invalid_argument when the Regex is built.
  EXPECT_TRUE(Regex("ok").contains(std::string("\xff\xfe ok")));
  EXPECT_THROW(Regex("(unclosed"), std::invalid_argument);
}

}  // namespace
}  // namespace quorvel::router
