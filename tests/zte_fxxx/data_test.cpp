// The readers of the F-series' pages and loginData answers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "routers/zte-fxxx/data/device_info.hpp"
#include "routers/zte-fxxx/data/landing_page.hpp"
#include "routers/zte-fxxx/data/login_fields.hpp"

namespace quorvel::router::zte_fxxx {
namespace {

// QUORVEL_SOURCE_DIR must be defined at build time. A file that cannot be opened gives an empty
// string rather than an error, so it shows up as failed field checks.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/tests/zte_fxxx/pages/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A field is read from JSON (escapes decoded, null as empty), from an XML element whose tag case
// does not matter, or from &- or newline-separated pairs, percent-decoded. The name must be a
// whole key, and anything absent reads as empty.
TEST(LoginFields, EachAnswerFormGivesItsField) {
  struct Case {
    const char* body;
    const char* name;
    const char* value;
  };
  const std::vector<Case> cases{
      {R"({"loginErrMsg":"","lockingTime":0,"sess_token":"abc"})", "sess_token", "abc"},
      {R"({"loginErrMsg":"","lockingTime":0,"sess_token":"abc"})", "loginErrMsg", ""},
      {R"({"loginErrMsg":"","lockingTime":0,"sess_token":"abc"})", "lockingTime", "0"},
      {R"({ "lockingTime" : 60 , "x":1})", "lockingTime", "60"},
      {R"({"lockingTime":60})", "lockingTime", "60"},
      {R"({"sess_token":null})", "sess_token", ""},
      {R"({"loginErrMsg":"Say \"no\"\u0021"})", "loginErrMsg", "Say \"no\"!"},
      {"<ajax_response_xml_root><SESS_TOKEN>x9y8</SESS_TOKEN></ajax_response_xml_root>",
       "sess_token", "x9y8"},
      {"sess_token=x%2By&lockingTime=0", "sess_token", "x+y"},
      {"loginErrMsg=&lockingTime=30&sess_token=t", "lockingTime", "30"},
      {"a=1\nsess_token=line%20two\nb=2", "sess_token", "line two"},
      // A name inside another name's value is not a pair of its own.
      {"other_sess_token=no&x=1", "sess_token", ""},
      {"nothing here", "sess_token", ""},
      {"", "sess_token", ""},
      // The first form that matches wins: the JSON string over the element.
      {R"(<sess_token>xml</sess_token>{"sess_token":"json"})", "sess_token", "json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.body) + " / " + c.name);
    EXPECT_EQ(extract_login_field(c.body, c.name), c.value);
  }
}

// The first double-quoted text wins, trimmed; with no quotes, the text with its tags stripped and
// trimmed is used. An empty element gives an empty salt.
TEST(LoginFields, SaltIsTheQuotedTextOrTheWholeTextWithoutTags) {
  struct Case {
    const char* body;
    const char* salt;
  };
  const std::vector<Case> cases{
      {R"(<ajax_response_xml_root>"  48213907 "</ajax_response_xml_root>)", "48213907"},
      {"<ajax_response_xml_root>48213907</ajax_response_xml_root>", "48213907"},
      {"  48213907\r\n", "48213907"},
      {R"(<a><b>"first"</b> "second"</a>)", "first"},
      {"<empty></empty>", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(read_salt(c.body), c.salt) << c.body;
}

// Whitespace is trimmed and a fraction is cut off (12.9 gives 12). A unit suffix, words or a value
// too large for the result type such as 1e300 give nullopt.
TEST(LoginFields, LockingTimeIsANumberOrNothing) {
  EXPECT_EQ(read_seconds("60"), 60);
  EXPECT_EQ(read_seconds(" 0 "), 0);
  EXPECT_EQ(read_seconds("12.9"), 12);
  EXPECT_EQ(read_seconds(""), std::nullopt);
  EXPECT_EQ(read_seconds("sixty"), std::nullopt);
  EXPECT_EQ(read_seconds("60s"), std::nullopt);
  EXPECT_EQ(read_seconds("1e300"), std::nullopt);
}

// Unlike form decoding, "+" stays a plus. A % becomes a character only when two hex digits follow,
// so "%zz" and a trailing "%4" stay as they are.
TEST(LoginFields, PercentDecodingLeavesPlusAndBrokenEscapesAlone) {
  EXPECT_EQ(percent_decode("a%2Bb+c%20d"), "a+b+c d");
  EXPECT_EQ(percent_decode("100%"), "100%");
  EXPECT_EQ(percent_decode("%zz%4"), "%zz%4");
}

// Matching ignores case. When both "F670" and "F670L" occur, the longer name is taken, and a
// "ZXHN" prefix is kept in upper case. "F660V" gives "F660", and a name not matched, such as
// F612W, falls back to the generic series name.
TEST(LandingPage, TheLongestModelNameOnThePageWins) {
  struct Case {
    const char* page;
    const char* model;
  };
  const std::vector<Case> cases{
      {"<title>ZXHN F670L</title>", "ZXHN F670L"},
      {"<div>zxhn f670 </div>", "ZXHN F670"},
      {"Welcome to ZXHN F660", "ZXHN F660"},
      {"<title>F670L</title>", "F670L"},
      {"<title>F660V</title>", "F660"},
      {"<title>F612W</title>", "ZXHN F-series"},
      {"", "ZXHN F-series"},
  };
  for (const auto& c : cases) EXPECT_EQ(model_from_landing_page(c.page), c.model) << c.page;
}

// The value is the cell after each label's cell. Attributes, a newline between cells and spaces
// inside the cell are all tolerated.
TEST(DeviceInfo, ReadsTheCellAfterEachLabel) {
  const auto info = firmware_from_device_info(read_device_info(
      "<table><tr><td class=\"tdleft\">Model Name</td><td class=\"tdright\">F670L</td></tr>"
      "<tr><td>Serial Number</td><td>ZTEGC8F21A37</td></tr>"
      "<tr><td>Hardware Version</td>\n  <td>V9.0</td></tr>"
      "<tr><td>Software Version</td><td> V9.0.11P1N12 </td></tr>"
      "<tr><td>Boot Version</td><td>V9.0.11P1N12</td></tr></table>"));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(*info, (FirmwareInfo{"F670L", "ZTEGC8F21A37", "V9.0", "V9.0.11P1N12", "V9.0.11P1N12"}));
}

// The fixture names its fields differently. Its missing boot version reads as nullopt and becomes
// "" once turned into FirmwareInfo.
TEST(DeviceInfo, AnOlderLayoutWithOtherLabelsStillReads) {
  const auto fields = read_device_info(fixture("f660_device_info.html"));
  EXPECT_EQ(fields.deviceType, "F660V");
  EXPECT_EQ(fields.serialNumber, "ZTEGC0FFEE42");
  EXPECT_EQ(fields.hardwareVersion, "V5.2");
  EXPECT_EQ(fields.softwareVersion, "V6.0.10P1T12");
  EXPECT_EQ(fields.bootVersion, std::nullopt);
  const auto info = firmware_from_device_info(fields);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->bootVersion, "");
}

// A page counts as the device page only when the model or the software version is found; a serial
// number alone is not enough, and "SW Version" is accepted as the software label.
TEST(DeviceInfo, APageWithoutModelOrSoftwareIsNotTheDevicePage) {
  // The sign-in page the firmware serves outside a session names neither.
  EXPECT_FALSE(firmware_from_device_info(
                   read_device_info("<title>F670L</title><form><td>Username</td><td><input "
                                    "name=\"Frm_Username\"></td><td>Serial Number</td><td>x</td>"))
                   .has_value());
  // One of the two is enough.
  EXPECT_TRUE(
      firmware_from_device_info(read_device_info("<td>SW Version</td><td>V1</td>")).has_value());
}

}  // namespace
}  // namespace quorvel::router::zte_fxxx
