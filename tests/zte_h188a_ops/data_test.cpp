/*
 * Tests the H188A data layer: the XML reader that turns Instance elements into name/value maps,
 * and the Params helpers on those maps. It also covers leading-integer parsing, page-token
 * extraction, the verdicts drawn from POST and read answers, and lossy UTF-8 repair. Each test
 * feeds literal router text to the helpers, using tables where several inputs share one check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/utf8.hpp"
#include "routers/zte-h188a/data/numbers.hpp"
#include "routers/zte-h188a/data/page_token.hpp"
#include "routers/zte-h188a/data/post_answer.hpp"
#include "routers/zte-h188a/data/xml_answer.hpp"

namespace h188a = quorvel::router::h188a;

namespace {

// One shared answer with three Instances under two objects. The first has no attribute. The second
// has padded names and values, an escaped ampersand and a repeated Enable. The third has a
// ParaName followed by an element that is not a value.
constexpr const char* kWlanAnswer = R"(<?xml version="1.0" encoding="UTF-8"?>
<ajax_response_xml_root>
 <OBJ_WLANSETTING_ID>
  <Instance>
   <ParaName>_InstID</ParaName>
   <ParaValue>DEV.WIFI.RD1</ParaValue>
   <ParaName>Band</ParaName><ParaValue>2.4GHz</ParaValue>
  </Instance>
 </OBJ_WLANSETTING_ID>
 <OBJ_WLANAP_ID>
  <Instance InstID="DEV.WIFI.AP1">
   <ParaName> _InstID </ParaName>
   <ParaValue>  DEV.WIFI.AP1 </ParaValue>
   <ParaName>ESSID</ParaName><ParaValue>Tom&amp;Jerry</ParaValue>
   <ParaName>Enable</ParaName><ParaValue>0</ParaValue>
   <ParaName>Enable</ParaName><ParaValue>1</ParaValue>
  </Instance>
  <Instance>
   <ParaName>_InstID</ParaName><ParaValue>DEV.WIFI.AP5</ParaValue>
   <ParaName>Orphan</ParaName><Other>x</Other><ParaValue>lost</ParaValue>
  </Instance>
 </OBJ_WLANAP_ID>
</ajax_response_xml_root>)";

}  // namespace

TEST(H188aXmlAnswer, ReadsInstancesInDocumentOrderWithTrimmedPairs) {
  const h188a::XmlAnswer answer(kWlanAnswer);
  // instances() collects every object's Instances in document order. Index 0 is therefore the
  // setting instance, and 1 and 2 are the two AP instances.
  const auto all = answer.instances();
  ASSERT_EQ(all.size(), 3U);
  EXPECT_EQ(all[0].params.at("_InstID"), "DEV.WIFI.RD1");
  // In the answer this name and value carry surrounding spaces, so matching the bare strings shows
  // that both sides are trimmed.
  EXPECT_EQ(all[1].params.at("_InstID"), "DEV.WIFI.AP1");
  EXPECT_EQ(all[1].attributes.at("InstID"), "DEV.WIFI.AP1");
  // A later name overwrites an earlier one.
  EXPECT_EQ(all[1].params.at("Enable"), "1");
  // A name followed by something other than a value element is no pair.
  EXPECT_EQ(all[2].params.count("Orphan"), 0U);
}

TEST(H188aXmlAnswer, KeepsCharacterReferencesForTheCallerToDecode) {
  // Decoding happens once, in the field readers: the XML layer leaves the text as sent.
  const auto aps = h188a::instances_of(kWlanAnswer, "OBJ_WLANAP_ID");
  ASSERT_EQ(aps.size(), 2U);
  EXPECT_EQ(aps[0].at("ESSID"), "Tom&amp;Jerry");
}

TEST(H188aXmlAnswer, InstancesOfAnObjectAndItsAbsence) {
  EXPECT_EQ(h188a::instances_of(kWlanAnswer, "OBJ_WLANSETTING_ID").size(), 1U);
  EXPECT_TRUE(h188a::instances_of(kWlanAnswer, "OBJ_NOPE_ID").empty());
  // first_instance takes the first Instance anywhere in the answer, here the one under
  // OBJ_WLANSETTING_ID; an answer with no Instance gives an empty optional.
  EXPECT_EQ(h188a::first_instance(kWlanAnswer)->at("Band"), "2.4GHz");
  EXPECT_FALSE(h188a::first_instance("<ajax_response_xml_root/>").has_value());
}

TEST(H188aXmlAnswer, FirstInstanceAfterAnObjectMayFollowIt) {
  const std::string answer =
      "<ajax_response_xml_root><Instance><ParaName>A</ParaName><ParaValue>before</ParaValue>"
      "</Instance><OBJ_DSLINTERFACE_ID></OBJ_DSLINTERFACE_ID><Instance><ParaName>A</ParaName>"
      "<ParaValue>after</ParaValue></Instance></ajax_response_xml_root>";
  // Only an Instance after the named element counts, so the document's first Instance, holding
  // "before", is passed over.
  const auto found = h188a::XmlAnswer(answer).first_instance_after("OBJ_DSLINTERFACE_ID");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->params.at("A"), "after");
  // With the named element absent there is no point to search from, so the existing Instance is
  // not returned.
  EXPECT_FALSE(h188a::XmlAnswer("<r><Instance/></r>").first_instance_after("OBJ_X_ID").has_value());
}

TEST(H188aXmlAnswer, AMalformedAnswerYieldsWhatCameBeforeTheFault) {
  const std::string truncated =
      "<ajax_response_xml_root><OBJ_A_ID><Instance><ParaName>x</ParaName><ParaValue>1</ParaValue>"
      "</Instance><Instance><ParaName>y</ParaName><ParaVal";
  // The text stops inside the second Instance. The complete first one is kept, and ASSERT_GE
  // allows for a partial second.
  const auto instances = h188a::parse_instances(truncated);
  ASSERT_GE(instances.size(), 1U);
  EXPECT_EQ(instances[0].at("x"), "1");
  EXPECT_TRUE(h188a::parse_instances("not xml at all <<<>>>").empty());
  EXPECT_TRUE(h188a::parse_params("").empty());
}

TEST(H188aXmlAnswer, CdataValuesAreRead) {
  // A CDATA section is returned raw, so its unescaped '<' comes back as written.
  const auto params =
      h188a::parse_params("<r><ParaName>Name</ParaName><ParaValue><![CDATA[a<b]]></ParaValue></r>");
  EXPECT_EQ(params.at("Name"), "a<b");
}

TEST(H188aParams, StripPrefixAndLookups) {
  const h188a::Params params{{"OBJ_FWPM_ID.Alias", "web"}, {"Enable", ""}, {"Port", "80"}};
  // Keys with the prefix lose it; keys without it, such as Port, are kept unchanged.
  const auto stripped = h188a::strip_prefix(params, "OBJ_FWPM_ID.");
  EXPECT_EQ(stripped.at("Alias"), "web");
  EXPECT_EQ(stripped.at("Port"), "80");
  // first_non_empty skips missing and empty values alike and returns the first value that has
  // text, or the empty string if none has.
  EXPECT_EQ(h188a::first_non_empty(params, {"Missing", "Enable", "Port"}), "80");
  EXPECT_EQ(h188a::first_non_empty(params, {"Missing"}), "");
  // value_or treats an empty value like a missing one, so Enable falls back to "1".
  EXPECT_EQ(h188a::value_or(params, "Enable", "1"), "1");
  EXPECT_EQ(h188a::non_empty_value(params, "Port"), "80");
  EXPECT_EQ(h188a::non_empty_value(params, "Enable"), std::nullopt);
  EXPECT_EQ(h188a::non_empty_value(params, "Missing"), std::nullopt);
  // is_one needs exactly "1", so "01" is false.
  EXPECT_TRUE(h188a::is_one({{"Enable", "1"}}, "Enable"));
  EXPECT_FALSE(h188a::is_one({{"Enable", "01"}}, "Enable"));
}

TEST(H188aNumbers, ReadsTheLeadingInteger) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  // Parsing takes an optional sign after leading spaces and stops at the first non-digit, so "2.6"
  // gives 2. A lone sign, or a value one past the int64 range, gives no value rather than a
  // clamped one.
  const std::vector<Case> cases{
      {"51234", 51234},
      {"  -87", -87},
      {"+3", 3},
      {"12 kbps", 12},
      {"2.6", 2},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"-", std::nullopt},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(h188a::parse_integer(c.text), c.value) << c.text;
  EXPECT_EQ(h188a::integer_or("x", 5), 5);
}

TEST(H188aPageToken, DecodesEscapedBytesOfTheFirstWellFormedAssignment) {
  struct Case {
    const char* page;
    std::optional<std::string> token;
  };
  // The token is the double-quoted string assigned to _sessionTmpToken, with any whitespace around
  // '=', and its \x escapes decoded; "\x31\x32ab" gives "12ab". A short escape, a missing closing
  // quote, single quotes or no assignment all give no value, while empty quotes give an empty
  // token.
  const std::vector<Case> cases{
      {R"(var _sessionTmpToken = "\x31\x32ab";)", "12ab"},
      {"_sessionTmpToken=\"plain\"", "plain"},
      {"_sessionTmpToken \n=\t \"\"", ""},
      // A first assignment with a foreign escape is skipped, the next one counts.
      {R"(_sessionTmpToken = "\n"; _sessionTmpToken = "\x41";)", "A"},
      {R"(_sessionTmpToken = "\x4";)", std::nullopt},
      {R"(_sessionTmpToken = "unterminated)", std::nullopt},
      {"_sessionTmpToken = 'single'", std::nullopt},
      {"no token here", std::nullopt},
      // Escaped bytes are read as UTF-8: a valid sequence survives, a bad one is replaced.
      {R"(_sessionTmpToken = "\xc3\xa9\xff")", "\xC3\xA9\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(h188a::extract_tmp_token(c.page), c.token) << c.page;
}

TEST(H188aPostAnswer, JudgesTheRoutersVerdict) {
  using Outcome = h188a::PostVerdict::Outcome;
  struct Case {
    const char* body;
    Outcome outcome;
    const char* message;  // for refusals
  };
  // SUCC in IF_ERRORSTR or IF_ERRORPARAM accepts, even beside a non-zero IF_ERRORID, while a
  // non-zero id on its own rejects. The id tag matches in any letter case and its value is
  // trimmed. Any other error string or parameter is a router error. Empty bodies and roots that
  // are bare or hold an Instance or a named object are accepted. An object with an empty name, or
  // a body without the root, is unrecognised and quoted in full.
  const std::vector<Case> cases{
      {"<ajax_response_xml_root><IF_ERRORID>0</IF_ERRORID></ajax_response_xml_root>",
       Outcome::Accepted, ""},
      {"<ajax_response_xml_root><IF_ERRORID>-1</IF_ERRORID></ajax_response_xml_root>",
       Outcome::RejectedId, "applyPostRaw(t.lua): rejected errId=-1"},
      {"<if_errorid> 7 </IF_ERRORID>", Outcome::RejectedId,
       "applyPostRaw(t.lua): rejected errId=7"},
      {"<IF_ERRORSTR>SUCC</IF_ERRORSTR><IF_ERRORID>3</IF_ERRORID>", Outcome::Accepted, ""},
      {"<IF_ERRORPARAM>SUCC</IF_ERRORPARAM>", Outcome::Accepted, ""},
      {"", Outcome::Accepted, ""},
      {"  <ajax_response_xml_root></ajax_response_xml_root>\n", Outcome::Accepted, ""},
      {"<ajax_response_xml_root/>", Outcome::Accepted, ""},
      {"<IF_ERRORTYPE>ParaErr</IF_ERRORTYPE><IF_ERRORSTR>Bad IP</IF_ERRORSTR>",
       Outcome::RouterError, "applyPostRaw(t.lua): Bad IP"},
      {"<IF_ERRORPARAM>Channel</IF_ERRORPARAM>", Outcome::RouterError,
       "applyPostRaw(t.lua): Channel"},
      {"<ajax_response_xml_root><OBJ_FWPM_ID></OBJ_FWPM_ID></ajax_response_xml_root>",
       Outcome::Accepted, ""},
      {"<ajax_response_xml_root><Instance/></ajax_response_xml_root>", Outcome::Accepted, ""},
      {"<ajax_response_xml_root><OBJ__ID></OBJ__ID></ajax_response_xml_root>",
       Outcome::Unrecognised,
       "applyPostRaw(t.lua): unrecognised response (<ajax_response_xml_root><OBJ__ID></OBJ__ID>"
       "</ajax_response_xml_root>)"},
      {"<html>oops</html>", Outcome::Unrecognised,
       "applyPostRaw(t.lua): unrecognised response (<html>oops</html>)"},
  };
  for (const auto& c : cases) {
    const auto verdict = h188a::judge_post_answer(c.body);
    EXPECT_EQ(verdict.outcome, c.outcome) << c.body;
    if (c.outcome != Outcome::Accepted) {
      EXPECT_EQ(h188a::describe_post_failure("t.lua", verdict), c.message) << c.body;
    }
  }
}

TEST(H188aPostAnswer, UnrecognisedAnswerQuotesAtMost200Characters) {
  std::string body(150, 'a');
  for (int i = 0; i < 100; ++i) body += "\xC3\xA9";  // two bytes each
  const auto verdict = h188a::judge_post_answer(body);
  ASSERT_EQ(verdict.outcome, h188a::PostVerdict::Outcome::Unrecognised);
  // 150 one-byte characters plus 100 two-byte ones. A cut at 200 characters keeps the 150 and then
  // 50 of the two-byte ones, 250 bytes, so the limit counts characters, not bytes.
  EXPECT_EQ(verdict.detail.size(), 150U + 50U * 2U);
}

TEST(H188aUtf8, ReplacesEachMaximalBadSubpart) {
  // The first input's incomplete sequence becomes a single replacement, the second input gets one
  // replacement per byte, and the valid four-byte sequence is kept. utf8_prefix also counts
  // characters, so a prefix of 1 keeps two bytes.
  EXPECT_EQ(quorvel::utf8_lossy("a\xE2\x82z"), "a\xEF\xBF\xBDz");
  EXPECT_EQ(quorvel::utf8_lossy("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(quorvel::utf8_lossy("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(quorvel::utf8_prefix("\xC3\xA9\xC3\xA9", 1), "\xC3\xA9");
}

// The router leaves "<" unescaped in some names; the pairs after such a name must survive.
TEST(H188aXmlAnswer, AStrayAngleBracketInAValueKeepsEveryPairAfterIt) {
  const std::string answer =
      "<ajax_response_xml_root><OBJ_FWPM_ID>"
      "<Instance><ParaName>Alias</ParaName><ParaValue>Ali<3 & Co</ParaValue>"
      "<ParaName>Port</ParaName><ParaValue>80</ParaValue></Instance>"
      "<Instance><ParaName>Alias</ParaName><ParaValue>a <b> c</ParaValue></Instance>"
      "<Instance><ParaName>Alias</ParaName><ParaValue>camera</ParaValue></Instance>"
      "</OBJ_FWPM_ID></ajax_response_xml_root>";
  // Although a '<' that opens no known tag stays in the value as escaped text, the Port pair and
  // the later Instances are still read.
  const auto instances = h188a::instances_of(answer, "OBJ_FWPM_ID");
  ASSERT_EQ(instances.size(), 3U);
  EXPECT_EQ(instances[0].at("Alias"), "Ali&lt;3 & Co");  // read as if the router had escaped it
  EXPECT_EQ(instances[0].at("Port"), "80");
  EXPECT_EQ(instances[1].at("Alias"), "a &lt;b> c");
  EXPECT_EQ(instances[2].at("Alias"), "camera");
  // A pair cut off before its closing tag does not swallow the pairs after it.
  const auto cut = h188a::parse_params(
      "<r><ParaName>A</ParaName><ParaValue>x<ParaName>B</ParaName><ParaValue>2</ParaValue></r>");
  EXPECT_EQ(cut.count("B"), 1U);
}

TEST(H188aReadAnswer, RefusalsCutAnswersAndCipherRefusals) {
  struct Case {
    std::string body;
    bool refused;
    std::int64_t errorId;
    bool cut;
  };
  // An answer with no error block counts as data. IF_ERRORSTR other than SUCC refuses even without
  // an id. is_cut_short flags bodies that open the root and stop before it closes; an empty body
  // is not flagged.
  const Case cases[] = {
      {"<ajax_response_xml_root><IF_ERRORTYPE>SessionTokenErr</IF_ERRORTYPE>"
       "<IF_ERRORID>-2</IF_ERRORID></ajax_response_xml_root>",
       true, -2, false},
      {"<ajax_response_xml_root><IF_ERRORSTR>SUCC</IF_ERRORSTR><IF_ERRORID>0</IF_ERRORID>"
       "<OBJ_A_ID><Instance/></OBJ_A_ID></ajax_response_xml_root>",
       false, 0, false},
      // Hidden reads may carry no error block at all: data, not a refusal.
      {"<ajax_response_xml_root><Instance><ParaName>A</ParaName><ParaValue>1</ParaValue>"
       "</Instance></ajax_response_xml_root>",
       false, 0, false},
      {"<ajax_response_xml_root><IF_ERRORSTR>Busy</IF_ERRORSTR></ajax_response_xml_root>", true, 0,
       false},
      {"<ajax_response_xml_root><IF_ERRORID>0</IF_ERRORID><OBJ_A_ID><Instance><ParaName>A", false,
       0, true},
      {"<ajax_response_xml_root/>", false, 0, false},
      {"<ajax_response_xml_root", false, 0, true},
      {"", false, 0, false},
  };
  for (const auto& c : cases) {
    const auto refusal = h188a::judge_read_answer(c.body);
    EXPECT_EQ(refusal.has_value(), c.refused) << c.body;
    // An errorId of 0 in the table means the id is not checked, as for the Busy refusal, which has
    // no IF_ERRORID.
    if (refusal && c.errorId != 0) {
      EXPECT_EQ(refusal->errorId, c.errorId) << c.body;
    }
    EXPECT_EQ(h188a::is_cut_short(c.body), c.cut) << c.body;
  }
  const auto encode = h188a::judge_post_answer(
      "<ajax_response_xml_root><IF_ERRORPARAM>encode</IF_ERRORPARAM><IF_ERRORTYPE>ParaErr"
      "</IF_ERRORTYPE><IF_ERRORID>1</IF_ERRORID></ajax_response_xml_root>");
  // The two answers differ in parameter, type and id. Only the one naming "encode" with ParaErr
  // counts as a cipher refusal.
  EXPECT_TRUE(h188a::is_cipher_refusal(encode));
  EXPECT_EQ(encode.errorType, "ParaErr");
  const auto password = h188a::judge_post_answer(
      "<ajax_response_xml_root><IF_ERRORPARAM>Password</IF_ERRORPARAM><IF_ERRORTYPE>PasswordErr"
      "</IF_ERRORTYPE><IF_ERRORID>5</IF_ERRORID></ajax_response_xml_root>");
  EXPECT_FALSE(h188a::is_cipher_refusal(password));
}
