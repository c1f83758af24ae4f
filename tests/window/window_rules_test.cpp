/*
 * Tests the host's window rules. judge_navigation takes a URI, whether a new window was asked for
 * and whether a user gesture started it, and returns a verdict measured against the console's
 * origin. origin_of cuts a URL down to its origin, and download_file_name turns a suggested name
 * into a bare file name. The table sets the policy. The console's own origin stays in place but is
 * refused as a second window. Data and blob URIs download with or without a gesture. Web, mail and
 * phone links open outside only after a gesture. Files, custom schemes and javascript are refused.
 */
#include "host/window/window_rules.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quorvel {
namespace {

// Every table row is judged against this origin. It keeps the trailing slash, which is the form
// origin_of gives for a URL with a path.
constexpr std::string_view kOrigin = "http://127.0.0.1:41234/";

// One table row. what only labels the row in failure output; the next three fields are the inputs
// to judge_navigation.
struct NavigationCase {
  const char* what;
  const char* uri;
  bool new_window;
  bool user_gesture;
  NavigationVerdict expected;
};

class NavigationTable : public testing::TestWithParam<NavigationCase> {};

TEST_P(NavigationTable, Verdict) {
  const auto& c = GetParam();
  // Test names carry only an index, so the row's description is streamed here to say which case
  // failed.
  EXPECT_EQ(judge_navigation({c.uri, c.new_window, c.user_gesture}, kOrigin), c.expected) << c.what;
}

using V = NavigationVerdict;
// Some rows are near misses of others. Port 41235 and "412345" both share kOrigin's text without
// its slash, yet neither may Stay. "BLOB:" and "TEL:" show that schemes match without regard to
// case.
INSTANTIATE_TEST_SUITE_P(
    Window, NavigationTable,
    testing::Values(
        NavigationCase{"the console's own page", "http://127.0.0.1:41234/index.html#token=ab",
                       false, false, V::Stay},
        NavigationCase{"the console's page again, in a second window",
                       "http://127.0.0.1:41234/index.html", true, true, V::Refuse},
        NavigationCase{"another port on loopback is not the console", "http://127.0.0.1:41235/",
                       false, true, V::OpenOutside},
        NavigationCase{"a host that only begins like the console's", "http://127.0.0.1:412345/",
                       false, false, V::Refuse},
        NavigationCase{"Save PNG's data image", "data:image/png;base64,iVBORw0KGgo=", false, true,
                       V::Download},
        NavigationCase{"an export's blob, opened by a script",
                       "blob:http://127.0.0.1:41234/5b0e-41", false, false, V::Download},
        NavigationCase{"a blob asked for in a new window", "BLOB:http://127.0.0.1:41234/x", true,
                       false, V::Download},
        NavigationCase{"a clicked link to the router's web page", "https://192.0.2.1", false, true,
                       V::OpenOutside},
        NavigationCase{"window.open from a click", "https://example.org/help", true, true,
                       V::OpenOutside},
        NavigationCase{"a mail address", "mailto:help@example.org", true, true, V::OpenOutside},
        NavigationCase{"a phone number", "TEL:+20123", false, true, V::OpenOutside},
        NavigationCase{"a script leaving on its own", "https://example.org/", false, false,
                       V::Refuse},
        NavigationCase{"a script opening a window on its own", "https://example.org/", true, false,
                       V::Refuse},
        NavigationCase{"a local file", "file:///etc/passwd", false, true, V::Refuse},
        NavigationCase{"a custom scheme", "steam://run/1", true, true, V::Refuse},
        NavigationCase{"javascript in a new window", "javascript:alert(1)", true, true, V::Refuse},
        NavigationCase{"an empty frame", "about:blank", false, false, V::Stay},
        NavigationCase{"an empty second window", "about:blank", true, true, V::Refuse}),
    [](const testing::TestParamInfo<NavigationCase>& info) {
      // Generated test names may hold only letters, digits and underscores, so the index stands in
      // for the free-text what.
      return "case" + std::to_string(info.index);
    });

TEST(WindowRules, OriginOfKeepsSchemeHostAndPortWithTheSlash) {
  EXPECT_EQ(origin_of("http://127.0.0.1:41234/index.html#token=ab"), "http://127.0.0.1:41234/");
  EXPECT_EQ(origin_of("http://127.0.0.1:41234"), "http://127.0.0.1:41234");
}

// Each case shows one rule. Path parts after either separator are dropped, and leading dots go
// ("../../.bashrc" gives "bashrc"). Control characters are removed, outer spaces are trimmed and
// non-ASCII letters are kept. A name left empty falls back to "download".
TEST(WindowRules, DownloadNamesStayInsideTheChosenFolder) {
  struct Case {
    const char* suggested;
    const char* expected;
  };
  for (const auto& c : {
           Case{"wifi-Home Net.png", "wifi-Home Net.png"},
           Case{"wifi-بيتي.png", "wifi-بيتي.png"},
           Case{"../../.bashrc", "bashrc"},
           Case{"C:\\Users\\x\\report.json", "report.json"},
           Case{"/etc/passwd", "passwd"},
           Case{"a\nb\tc.txt", "abc.txt"},
           Case{"...", "download"},
           Case{"", "download"},
           Case{"folder/", "download"},
           Case{"  spaced.png  ", "spaced.png"},
       }) {
    EXPECT_EQ(download_file_name(c.suggested), c.expected) << c.suggested;
  }
}

}  // namespace
}  // namespace quorvel
