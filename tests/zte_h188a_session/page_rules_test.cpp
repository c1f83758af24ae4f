/*
 * These are table tests for the string helpers the session applies to router answers: classifying
 * a landing page, pulling out the takeover id and the salt, spotting an expired-session page, and
 * form encoding with its Check header. No HTTP is involved, since each helper is fed literal text.
 */
#include <gtest/gtest.h>

#include <string>

#include "routers/common/digest.hpp"
#include "routers/zte-h188a/session/form_pairs.hpp"
#include "routers/zte-h188a/session/login_page.hpp"
#include "routers/zte-h188a/session/request_headers.hpp"

namespace quorvel::router::h188a {
namespace {

TEST(LoginPageRules, ClassifiesByTheFirstRuleThatHolds) {
  struct Case {
    std::string body;
    LoginPage page;
  };
  // The rules are tried in order. Frm_Username means the login form even when takeover and shell
  // markers are also present. preempt_sessid comes next, then any shell marker written with a
  // quoted id, and otherwise the page is unknown.
  const Case cases[] = {
      {R"(<input id="Frm_Username"> preempt_sessid id="mainNavigator")", LoginPage::loginForm},
      {R"(<input name="preempt_sessid"> id="mainNavigator")", LoginPage::takeover},
      {R"(<div id="mainNavigator">)", LoginPage::adminShell},
      {R"(<div id='page_container'>)", LoginPage::adminShell},
      {R"(<ul id="class2MenuItem">)", LoginPage::adminShell},
      {R"(var g_logUserName = "admin";)", LoginPage::adminShell},
      {R"(<div id=mainNavigator>)", LoginPage::unknown},  // unquoted id is not the shell marker
      {"<html>maintenance</html>", LoginPage::unknown},
      {"", LoginPage::unknown},
  };
  for (const auto& c : cases) {
    // The pages are compared through login_page_name, so a failure prints readable names.
    EXPECT_EQ(login_page_name(classify_login_page(c.body)), login_page_name(c.page)) << c.body;
  }
}

TEST(LoginPageRules, TakeoverIdentifierPatternsInOrder) {
  struct Case {
    std::string body;
    std::optional<std::string> id;
  };
  // The input's name and value attributes match in any order and in any case, with or without
  // quotes. A script assignment or a JSON member also gives the id, and a SessionId input counts
  // once preempt_sessid appears. A bare mention or an empty value gives "1", and a page without
  // preempt_sessid gives nullopt.
  const Case cases[] = {
      {R"(<input type="hidden" name="preempt_sessid" value="a1b2">)", "a1b2"},
      {R"(<INPUT NAME=preempt_sessid VALUE=xyz9>)", "xyz9"},
      {R"(<input value='v-7' type=hidden name='preempt_sessid'>)", "v-7"},
      {R"(<script>var preempt_sessid = "s3cr";</script>)", "s3cr"},
      {R"({"preempt_sessid": "j5"})", "j5"},
      {R"(<input name="SessionId" value="77"> preempt_sessid)", "77"},
      // The name pattern wins over a script value that comes first in the page.
      {R"(var preempt_sessid = "late"; <input name="preempt_sessid" value="first">)", "first"},
      {R"(<p>preempt_sessid</p>)", "1"},
      {R"(<input name="preempt_sessid" value="">)", "1"},
      {"<html></html>", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(extract_preempt_id(c.body), c.id) << c.body;
}

TEST(LoginPageRules, SaltIsTheAnswerWithoutDeclarationAndTags) {
  // The XML declaration and the enclosing tags are removed, the declaration matches whatever its
  // case, and surrounding whitespace is trimmed. A self-closing root gives an empty salt.
  EXPECT_EQ(
      extract_salt(R"(<?xml version="1.0"?><ajax_response_xml_root>abc</ajax_response_xml_root>)"),
      "abc");
  EXPECT_EQ(extract_salt("<?XML version='1.0' encoding='utf-8' ?>\n<r>\n  s4lt \n</r>\n"), "s4lt");
  EXPECT_EQ(extract_salt("plain"), "plain");
  EXPECT_EQ(extract_salt(R"(<?xml version="1.0"?><ajax_response_xml_root/>)"), "");
}

TEST(LoginPageRules, ExpiredPageByMarkerOrByLengthOfALoginPage) {
  const auto page = [](std::size_t length, std::string_view marker) {
    std::string body(marker);
    body.resize(length, 'x');
    return body;
  };
  struct Case {
    std::string body;
    bool expired;
  };
  // A page marked "login" counts as expired only when its length is between 1450 and 1520
  // inclusive. "SessionTimeout" counts as expired at any length, and an empty page never does.
  // page() pads the marker with 'x' up to the length.
  const Case cases[] = {
      {page(1500, "login"), true},        {page(1450, "login"), true},
      {page(1520, "login"), true},        {page(1449, "login"), false},
      {page(1521, "login"), false},       {page(1600, "login"), false},
      {page(1500, "welcome"), false},     {page(1600, "SessionTimeout"), true},
      {page(20, "SessionTimeout"), true}, {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_session_expired_page(c.body), c.expired)
        << c.body.substr(0, 14) << " " << c.body.size();
  }
  // Length counts characters, not bytes: 1000 two-byte letters are 1000 characters.
  std::string arabic = "login";
  // Each "\xd8\xa7" is two bytes but one character. That makes 2005 bytes but 1005 characters,
  // below the window, and 470 more make 1475 characters, inside it.
  for (int i = 0; i < 1000; ++i) arabic += "\xd8\xa7";
  EXPECT_EQ(arabic.size(), 2005u);
  EXPECT_FALSE(is_session_expired_page(arabic));
  for (int i = 0; i < 470; ++i) arabic += "\xd8\xa7";
  EXPECT_TRUE(is_session_expired_page(arabic));  // 1475 characters
}

// Only the redirect page itself is judged by its length: a data answer or a page carrying a token
// in the same window, mentioning "login", is a live answer.
TEST(LoginPageRules, ALiveAnswerOfTheRedirectPagesLengthIsNotExpired) {
  // 1485 falls inside the length window. An XML data answer with IF_ERRORID, or a page carrying
  // _sessionTmpToken, is live even though it mentions login. A plain "login again" page, or a
  // SessionTimeout error type, is expired.
  const auto sized = [](std::string body) {
    body.resize(1485, ' ');
    return body;
  };
  EXPECT_FALSE(is_session_expired_page(
      sized("<ajax_response_xml_root><IF_ERRORID>0</IF_ERRORID><!-- login")));
  EXPECT_FALSE(
      is_session_expired_page(sized("<html>login-pc<script>var _sessionTmpToken = \"\\x61\";")));
  EXPECT_TRUE(is_session_expired_page(sized("<html>Please login again.")));
  EXPECT_TRUE(is_session_expired_page(
      sized("<ajax_response_xml_root><IF_ERRORTYPE>SessionTimeout</IF_ERRORTYPE>")));
}

TEST(FormRules, AdminFormEncodingAndItsCheckDigest) {
  // The pairs keep the order they are given. A space becomes '+', while '+', '/' and the UTF-8
  // bytes of 'é' are percent-encoded. The apostrophe, parentheses, '!', '*' and '~' pass through
  // unchanged.
  const FormPairs pairs{
      {"IF_ACTION", "Apply"}, {"ESSID", "My Net+1/é"}, {"Empty", ""}, {"_sessionTOKEN", "a b"}};
  const std::string body = encode_form_pairs(pairs);
  EXPECT_EQ(body, "IF_ACTION=Apply&ESSID=My+Net%2B1%2F%C3%A9&Empty=&_sessionTOKEN=a+b");
  EXPECT_EQ(encode_form_value("it's (ok)!*~"), "it's+(ok)!*~");
  // There are four headers, with Content-Type first, Accept third and Check last. Check is the
  // SHA-256 hex of the exact encoded body, so the bytes sent must be the ones that were hashed.
  const auto headers = admin_form_post_headers(body);
  ASSERT_EQ(headers.size(), 4u);
  EXPECT_EQ(headers[3].first, "Check");
  EXPECT_EQ(headers[3].second, sha256_hex(body));
  EXPECT_EQ(headers[0].second, "application/x-www-form-urlencoded; charset=UTF-8");
  EXPECT_EQ(headers[2].second, "application/xml, text/xml, */*; q=0.01");
  // The Referer is the address as an https URL with a trailing slash.
  EXPECT_EQ(referer_header("127.0.0.1:8443").second, "https://127.0.0.1:8443/");
}

}  // namespace
}  // namespace quorvel::router::h188a
