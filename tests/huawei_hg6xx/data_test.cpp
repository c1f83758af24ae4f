// The HG6xx family's readers of router answers, each as a table of answers and what they read as.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "routers/huawei-hg6xx/data/device_info.hpp"
#include "routers/huawei-hg6xx/data/login_answer.hpp"
#include "routers/huawei-hg6xx/data/member.hpp"
#include "routers/huawei-hg6xx/data/optixstar_pages.hpp"
#include "routers/huawei-hg6xx/data/session_cookie.hpp"

namespace quorvel::router::hg6xx {
namespace {

// Holds one Set-Cookie header and the session cookie each member's reader should find in it, where
// nullopt means the reader finds none.
struct CookieCase {
  std::string header;
  std::optional<Cookie> hg6xx;
  std::optional<Cookie> optixstar;
};

// Both readers split the header into cookies and then choose one by name. The HG6xx reader takes
// only its SessionID names, matched case-sensitively. The OptiXstar reader prefers a session-like
// name such as sid, sessionid_x or HW_Session, and otherwise falls back to the first cookie. In
// "a=1,_hw=2" it therefore yields a=1, while the HG6xx reader finds nothing.
TEST(Hg6xxSessionCookie, SplitsTheHeaderAndPicksEachMembersSessionCookie) {
  const std::vector<CookieCase> cases{
      // Attributes after the cookie, then a second cookie folded in with a comma.
      {"SessionID_R3=abc; path=/, other=1", Cookie{"SessionID_R3", "abc"},
       Cookie{"SessionID_R3", "abc"}},
      // Repeated headers arrive joined by a line break; the session cookie need not be first.
      {"lang=en; path=/\nSessionID_R3=xyz; HttpOnly", Cookie{"SessionID_R3", "xyz"},
       Cookie{"SessionID_R3", "xyz"}},
      // A comma inside an expiry date is no cookie boundary.
      {"SessionID=q1; Expires=Wed, 21 Oct 2026 07:28:00 GMT, b=2", Cookie{"SessionID", "q1"},
       Cookie{"SessionID", "q1"}},
      // The HG6xx name is case-sensitive; the OptiXstar's is not.
      {"sessionid_x=low; path=/", std::nullopt, Cookie{"sessionid_x", "low"}},
      // An underscore starts a cookie only for the OptiXstar's split.
      {"a=1,_hw=2, SessionID_R3=k", Cookie{"SessionID_R3", "k"}, Cookie{"SessionID_R3", "k"}},
      {"a=1,_hw=2", std::nullopt, Cookie{"a", "1"}},
      {"a=1, sid=s9;path=/", std::nullopt, Cookie{"sid", "s9"}},
      {"Cookie=sid=77:Language:english:id=1;path=/;HttpOnly", std::nullopt,
       Cookie{"Cookie", "sid=77:Language:english:id=1"}},
      {"theme=dark, HW_Session=h1", std::nullopt, Cookie{"HW_Session", "h1"}},
      // No session-like name: the OptiXstar takes the first cookie, the HG6xx none.
      {"lang=en; path=/, theme=dark", std::nullopt, Cookie{"lang", "en"}},
      {"", std::nullopt, std::nullopt},
      {"garbage without equals", std::nullopt, std::nullopt},
  };
  // SCOPED_TRACE tags any failure with its header, because a single loop runs every row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    // Each header goes through both readers, so one row pins down exactly where the two members
    // differ on it.
    EXPECT_EQ(find_hg6xx_session_cookie(c.header), c.hg6xx);
    EXPECT_EQ(find_optixstar_session_cookie(c.header), c.optixstar);
  }
}

// The start rule decides which commas end a cookie. After a comma and optional spaces, a new
// cookie begins only at a letter, or also at an underscore under letterOrUnderscore. Taking
// "a=1,_b=2, c=3,4": under letter, the comma before _b and the one before 4 stay inside values,
// giving two pieces; letterOrUnderscore also splits at _b, giving three. Line breaks separate as
// well, and empty pieces from leading or trailing breaks are dropped.
TEST(Hg6xxSessionCookie, SplitPiecesFollowTheStartRule) {
  EXPECT_EQ(split_set_cookie("a=1,_b=2, c=3,4", CookieStart::letter),
            (std::vector<std::string>{"a=1,_b=2", "c=3,4"}));
  EXPECT_EQ(split_set_cookie("a=1,_b=2, c=3,4", CookieStart::letterOrUnderscore),
            (std::vector<std::string>{"a=1", "_b=2", "c=3,4"}));
  EXPECT_EQ(split_set_cookie("\n\na=1\n", CookieStart::letter), std::vector<std::string>{"a=1"});
}

// Holds a member, the device name its router reports, and the label the adapter should show for
// it.
struct LabelCase {
  Member member;
  std::string deviceName;
  std::string label;
};

// Matching ignores case ("hg630 v2" reads as HG630), and the first pattern that matches wins, so
// HG8245H5 becomes HG8245H rather than the bare HG8245. A recognised model from another line keeps
// its own label, as when the DG8045 sees HG633. An unmatched name is handled per member: hg6xx
// passes B593 through unchanged, while the OptiXstar wraps W626 in parentheses. An empty name
// gives the member's default label.
TEST(Hg6xxModelLabel, EachMemberNamesItsModelsFirstMatchWins) {
  const std::vector<LabelCase> cases{
      {Member::hg6xx, "HG633", "Huawei HG633"},
      {Member::hg6xx, "hg630 v2", "Huawei HG630"},
      {Member::hg6xx, "HG658d", "Huawei HG658"},
      {Member::hg6xx, "B593", "B593"},
      {Member::hg6xx, "", "Huawei HG6xx"},
      {Member::dg8045, "DG8045", "Huawei DG8045"},
      {Member::dg8045, "HG633", "Huawei HG633"},
      {Member::dg8045, "", "Huawei DG8045 (Orange Egypt)"},
      {Member::echolife, "HG8245H5", "Huawei EchoLife HG8245H"},
      {Member::echolife, "HG8245Q2", "Huawei EchoLife HG8245Q"},
      {Member::echolife, "HG8245", "Huawei EchoLife HG8245"},
      {Member::echolife, "HG8546M", "Huawei EchoLife HG8546M"},
      {Member::echolife, "HG8546V", "Huawei EchoLife HG8546"},
      {Member::echolife, "HG8012H", "Huawei EchoLife HG8012"},
      {Member::echolife, "EchoLife EG8145", "Huawei EchoLife"},
      {Member::echolife, "", "Huawei EchoLife (HG8245 / HG8546)"},
      {Member::dn8245v, "DN8245V-56", "Huawei DN8245V"},
      {Member::dn8245v, "DN8245X", "Huawei DN8245"},
      {Member::dn8245v, "", "Huawei DN8245V"},
      {Member::optixstar, "OptiXstar V166a-20", "Huawei OptiXstar V166a-20"},
      {Member::optixstar, "V166a", "Huawei OptiXstar V166a"},
      {Member::optixstar, "V166", "Huawei OptiXstar V166"},
      {Member::optixstar, "K662c", "Huawei OptiXstar K662"},
      {Member::optixstar, "F50", "Huawei OptiXstar F50"},
      {Member::optixstar, "OptiXstar W626", "Huawei OptiXstar (OptiXstar W626)"},
      {Member::optixstar, "HG658", "Huawei HG658"},
      {Member::optixstar, "", "Huawei OptiXstar V166a-20"},
  };
  for (const auto& c : cases) {
    // member_id is added to the trace because the same device name appears under several members.
    SCOPED_TRACE(std::string(member_id(c.member)) + " " + c.deviceName);
    EXPECT_EQ(pick_model_label(c.member, c.deviceName), c.label);
  }
}

// Holds a login answer body and the refusal read from it, where nullopt means the body carries no
// errorCategory at all.
struct RefusalCase {
  std::string body;
  std::optional<LoginRefusal> refusal;
};

// The errorCategory value is kept as the refusal's code. csrf_token_error maps to
// authenticationFailed with the CSRF text, and the two lock categories map to invalidCredentials
// with the lock text. Any other value, including a differently cased one such as LOCKED, is a
// plain invalidCredentials refusal with no text of its own. Spaces around the colon are accepted.
TEST(Hg6xxLoginAnswer, ErrorCategoriesMapToTheirKindsAndTexts) {
  // This is the plain wrong-password refusal: it has no message of its own.
  const LoginRefusal wrong{"user_pass_err", RefusalKind::invalidCredentials, std::nullopt};
  const std::vector<RefusalCase> cases{
      {R"({"errorCategory":"user_pass_err","count":2})", wrong},
      {R"({"errorCategory" : "csrf_token_error"})",
       LoginRefusal{"csrf_token_error", RefusalKind::authenticationFailed, kCsrfMessage}},
      {R"({"errorCategory":"Duplicate_login_lock"})",
       LoginRefusal{"Duplicate_login_lock", RefusalKind::invalidCredentials,
                    kAccountLockedMessage}},
      {R"({"errorCategory":"user_pass_overrun"})",
       LoginRefusal{"user_pass_overrun", RefusalKind::invalidCredentials, kAccountLockedMessage}},
      // The word without a readable value: the router's unknown login error.
      {"var errorCategory = null;",
       LoginRefusal{"login_unknown", RefusalKind::invalidCredentials, std::nullopt}},
      // Matching is case-sensitive, as the router writes its categories in lower case.
      {R"({"errorCategory":"LOCKED"})",
       LoginRefusal{"LOCKED", RefusalKind::invalidCredentials, std::nullopt}},
      {R"({"redirect":"/html/index.html"})", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(read_login_refusal(c.body), c.refusal);
  }
}

TEST(Hg6xxLoginAnswer, CsrfAndLockTextsAreTheProductTexts) {
  EXPECT_STREQ(kAccountLockedMessage, "Account locked. Wait a few minutes then retry.");
  EXPECT_STREQ(kCsrfMessage,
               "HG6xx login requires CSRF token (newer firmware) \u2014 not yet implemented. "
               "Please use the \"Report problem with this adapter\" button so we can add "
               "support.");
}

// Any one of these markers in the page counts as a wrong password. The negative cases show that
// each marker must match exactly, so FailStat '0' or a bare FAIL does not count.
TEST(OptixstarLoginAnswer, WrongPasswordMarksAndSignedInSigns) {
  for (const std::string body :
       {"var pageName = '/';", "pageName=\"/\"", "<a href='login.asp'>", "FailStat = '1'",
        "FailStat = \"1\"", "LoginFailedFlag = '1'", "LoginFailedFlag = \"1\"",
        "<div id=DivErrPage>", "DivErrPromt", "Login fail"}) {
    EXPECT_TRUE(is_optixstar_wrong_password(body)) << body;
  }
  for (const std::string body : {"FailStat = '0'", "FAIL", "Failed", "<title>index</title>", ""}) {
    EXPECT_FALSE(is_optixstar_wrong_password(body)) << body;
  }
  // A 301 or 302 status counts as signed in by itself, while 303 does not. A 200 counts only with
  // a script redirect to an index or main page in the body, or with /index.html as the third
  // argument.
  EXPECT_TRUE(is_optixstar_signed_in(302, "", ""));
  EXPECT_TRUE(is_optixstar_signed_in(301, "", ""));
  EXPECT_TRUE(is_optixstar_signed_in(200, "location.href='/index.asp'", ""));
  EXPECT_TRUE(is_optixstar_signed_in(200, "top.location='main.asp'", ""));
  EXPECT_TRUE(is_optixstar_signed_in(200, "", "/index.html"));
  EXPECT_FALSE(is_optixstar_signed_in(200, "<html></html>", "/login"));
  EXPECT_FALSE(is_optixstar_signed_in(303, "", ""));
}

// read_optixstar_token trims whitespace and strips at most one quote from each end. So ''ab''
// keeps 'ab', and an unclosed "ab12 loses only its opening quote. It gives nothing when the result
// is empty or the status lies outside 200 to 399, which is why 199 and 400 fail while 302 and 399
// pass.
TEST(OptixstarPages, TokenLosesOneQuoteEachSideAndNeedsASuccessStatus) {
  const std::vector<std::tuple<int, std::string, std::optional<std::string>>> cases{
      {200, "  ab12cd\r\n", "ab12cd"},
      {200, "\"ab12\"", "ab12"},
      {200, "'ab12'", "ab12"},
      {200, "''ab''", "'ab'"},
      {200, "\"ab12", "ab12"},
      {302, "tok", "tok"},
      {399, "tok", "tok"},
      {400, "tok", std::nullopt},
      {199, "tok", std::nullopt},
      {200, "\"\"", std::nullopt},
      {200, "   ", std::nullopt},
  };
  for (const auto& [status, body, token] : cases) {
    SCOPED_TRACE(std::to_string(status) + " " + body);
    EXPECT_EQ(read_optixstar_token(status, body), token);
  }
}

// Keys are matched loosely: SerialNumber, DeviceSN or sn for the serial, and SoftwareVersion or
// "software version" in any case for the version, followed by = or : and a quoted or bare value. A
// serial laid out in HTML table cells yields nothing.
TEST(OptixstarPages, IdentityIsScrapedFromTheDevicePage) {
  const std::vector<std::tuple<std::string, OptixstarIdentity>> cases{
      {"var deviceInfo = {SerialNumber: '4857544311223344', SoftwareVersion: 'V5R022C00S150'};",
       {"4857544311223344", "V5R022C00S150"}},
      {"<td>SN:</td><td>HWTC-123_A</td>", {std::nullopt, std::nullopt}},
      {"DeviceSN=\"HWTC-123_A\";\nsoftware version = 'x'", {"HWTC-123_A", "x"}},
      {"sn: ABC\nHardwareVersion=\"1C2D.A\"\nSoftwareVersion=\"V1\"", {"ABC", "1C2D.A"}},
      {"Software Version: V166a-20.B010", {std::nullopt, "V166a-20.B010"}},
      {"<html>nothing here</html>", {std::nullopt, std::nullopt}},
  };
  for (const auto& [page, identity] : cases) {
    SCOPED_TRACE(page);
    EXPECT_EQ(read_optixstar_identity(page), identity);
  }
}

// Six members are read: DeviceName, SoftwareVersion, Manufacturer, SerialNumber, HardwareVersion
// and ProductClass, while others such as UpTime are ignored.
TEST(Hg6xxDeviceInfo, ReadsOnlyAJsonObjectAnsweredWithStatus200) {
  const auto info = read_device_info(
      200, R"({"DeviceName":"HG633","SoftwareVersion":"V100R001","Manufacturer":"Huawei",)"
           R"("SerialNumber":"Q2K7","HardwareVersion":"VER.B","ProductClass":"HG633","UpTime":5})");
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(*info, (DeviceInfo{"HG633", "V100R001", "Huawei", "Q2K7", "VER.B", "HG633"}));

  // Absent, null and non-text members; numbers keep their JSON text.
  const auto sparse = read_device_info(200, R"({"DeviceName":null,"SoftwareVersion":3.1,)"
                                            R"("SerialNumber":["x"]})");
  ASSERT_TRUE(sparse.has_value());
  EXPECT_EQ(*sparse, (DeviceInfo{std::nullopt, "3.1", std::nullopt, std::nullopt, std::nullopt,
                                 std::nullopt}));

  // Anything other than a 200 answer whose whole body parses as a JSON object gives nullopt. That
  // covers a 404, an empty body, HTML, a top-level array and truncated JSON.
  EXPECT_EQ(read_device_info(404, R"({"DeviceName":"HG633"})"), std::nullopt);
  EXPECT_EQ(read_device_info(200, ""), std::nullopt);
  EXPECT_EQ(read_device_info(200, "<html>login</html>"), std::nullopt);
  EXPECT_EQ(read_device_info(200, R"(["HG633"])"), std::nullopt);
  EXPECT_EQ(read_device_info(200, R"({"DeviceName":"HG6)"), std::nullopt);
}

}  // namespace
}  // namespace quorvel::router::hg6xx
