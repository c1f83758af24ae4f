/*
 * Checks detection by page text alone. match_landing_page gives the first row of the adapter table
 * whose fingerprint holds for a page, with printable numeric references decoded before matching.
 * decode_printable_references and is_blank are checked on their own. The table is checked for its
 * size, its first and last rows, unique ids, a factory for every row, and agreement with the set
 * of models the engine can open.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "host/core/ascii.hpp"
#include "routers/registry/adapter_factories.hpp"
#include "routers/registry/adapter_table.hpp"
#include "routers/registry/page_text.hpp"
#include "routers/registry/router_detection.hpp"

namespace quorvel::router {
namespace {

struct PageCase {
  const char* why;
  const char* page;
  const char* expected_id;  // null: no model matches
};

// Prints each parameterised case by its reason, so test output names the case rather than dumping
// the struct.
void PrintTo(const PageCase& c, std::ostream* os) {
  *os << c.why;
}

class LandingPageMatch : public ::testing::TestWithParam<PageCase> {};

TEST_P(LandingPageMatch, GivesTheFirstRowWhoseFingerprintHolds) {
  const auto& c = GetParam();
  const AdapterDescriptor* row = match_landing_page(c.page);
  if (c.expected_id == nullptr) {
    // The streamed message is built only when the expectation fails, which here means row is not
    // null, so row->id is read only then.
    EXPECT_EQ(row, nullptr) << c.why << ": matched " << row->id;
  } else {
    ASSERT_NE(row, nullptr) << c.why;
    EXPECT_EQ(row->id, c.expected_id) << c.why;
  }
}

// Rows with two candidate names on one page, such as MF286 HG531, pin that the earlier table row
// wins. The last row shows that references missing a semicolon or digits stay as plain text.
INSTANTIATE_TEST_SUITE_P(
    Fingerprints, LandingPageMatch,
    ::testing::Values(
        PageCase{"plain model name in any case", "<title>ZXHN H188A</title>", "zte-h188a-v6"},
        PageCase{"decimal references, the raw text listed in the fingerprint",
                 "<title>&#90;&#88;&#72;&#78; &#72;&#49;&#56;&#56;&#65;</title>", "zte-h188a-v6"},
        PageCase{"hex references with upper-case X and digits only match once decoded",
                 "<title>&#X48;&#x31;&#x38;&#x38;&#x41;</title>", "zte-h188a-v6"},
        PageCase{"a non-printable reference is dropped, joining the name",
                 "<title>H&#8203;188&#x200B;A</title>", "zte-h188a-v6"},
        PageCase{"the H168N written as references", "<title>&#72;&#49;&#54;&#56;&#78;</title>",
                 "zte-h168n"},
        PageCase{"a Huawei page with /asp/ is the HG8145 even when it names the HG8245",
                 "<script src=\"/asp/login.asp\"></script>HUAWEI HG8245H", "huawei-hg8145"},
        PageCase{"the HG8245 without /asp/", "<title>HG8245H</title> Huawei", "huawei-echolife"},
        PageCase{"HG8145 before EchoLife", "EchoLife HG8145V5", "huawei-hg8145"},
        PageCase{"/cuscss/ needs one of its style sheets", "<link href=\"/Cuscss/frame.css\">",
                 "huawei-echolife"},
        PageCase{"/cuscss/ alone is nobody", "<link href=\"/cuscss/other.css\">", nullptr},
        PageCase{"ZTE F-series by its green skin", "skin/priorGreen/css/login.css", "zte-fxxx"},
        PageCase{"Huawei with FTTR is the OptiXstar", "Huawei FTTR gateway", "huawei-optixstar"},
        PageCase{"Zyxel with a login form", "ZyXEL Login", "zyxel-vmg"},
        PageCase{"Zyxel alone is nobody", "Zyxel", nullptr},
        PageCase{"TP-Link with VDSL is an Archer VR", "TP-Link VDSL modem", "tplink-archer-vr"},
        PageCase{"TP-Link with ADSL is the TD-W8961N", "TP-LINK ADSL2+ Router", "tplink-td-w8961n"},
        PageCase{"TP-Link alone is a model not in the table", "<title>TP-Link</title>", nullptr},
        PageCase{"table order decides between two models on one page", "MF286 HG531",
                 "zte-mf-series"},
        PageCase{"D-Link needs the model number", "D-Link DSL 2750", "dlink-dsl-2750u"},
        PageCase{"OpenWrt by its title", "<TITLE>OpenWrt - LuCI</title>", "openwrt-luci"},
        PageCase{"a malformed reference stays text and matches nothing", "&#72 &#;&#x;", nullptr}));

// &#31; and &#127; fall outside printable ASCII and are dropped, as are an overflowing number and
// an emoji code point. Named entities stay as written. References that lack digits or a closing
// semicolon stay as text, and a lone & beside a reference is kept.
TEST(PrintableReferences, DecodeOnlyWhatIsPrintableAsciiAndLeaveTheRest) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const auto& c : {
           Case{"&#65;&#x62;&#X43;", "AbC"},
           Case{"&#32;&#126;&#31;&#127;", " ~"},
           Case{"a&#99999999999999999999;b", "ab"},
           Case{"&#x1F600;smile", "smile"},
           Case{"&amp;&lt;&#38;", "&amp;&lt;&"},
           Case{"&#;&#x;&#12 ;&#", "&#;&#x;&#12 ;&#"},
           Case{"&&#72;&", "&H&"},
       }) {
    EXPECT_EQ(decode_printable_references(c.in), c.out) << c.in;
  }
}

TEST(PageText, BlankMeansOnlyWhiteSpace) {
  EXPECT_TRUE(is_blank(""));
  EXPECT_TRUE(is_blank(" \r\n\t "));
  // Any visible character, even a dot, makes the text non-blank.
  EXPECT_FALSE(is_blank(" . "));
}

// The expected table has 24 rows, with zte-h188a-v6 first and openwrt-luci last.
TEST(AdapterTable, HasTheTwentyFourModelsWithUniqueIdsAndAFactoryEach) {
  const auto& rows = adapter_table();
  ASSERT_EQ(rows.size(), 24U);
  EXPECT_EQ(rows.front().id, "zte-h188a-v6");
  EXPECT_EQ(rows.back().id, "openwrt-luci");

  std::set<std::string> ids;
  for (const auto& row : rows) {
    EXPECT_TRUE(ids.insert(row.id).second) << "duplicate id " << row.id;
    EXPECT_TRUE(row.factory) << row.id;
    // Comparing addresses shows that find_descriptor points into the table itself rather than at a
    // copy.
    EXPECT_EQ(find_descriptor(row.id), &row);
  }
  // An id that is not in the table gives null.
  EXPECT_EQ(find_descriptor("zte-h188a-v5"), nullptr);

  // The engine opens exactly the models that are listed and detected.
  std::set<std::string> openable;
  // The two sets must be equal both ways: no factory without a row, and no row without a factory.
  for (const auto& [id, factory] : builtin_adapter_factories()) openable.insert(id);
  EXPECT_EQ(openable, ids);
}

}  // namespace
}  // namespace quorvel::router
