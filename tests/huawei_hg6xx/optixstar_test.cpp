// The OptiXstar member against the simulated router: the token login and its schemes, the
// pseudo-cookie login, wrong passwords, its device page and its reset order.
#include "routers/contract/adapter_errors.hpp"
#include "sim/common/form_codec.hpp"
#include "tests/huawei_hg6xx/hg6xx_fixture.hpp"

namespace quorvel::testing {
namespace {

using router::AuthProgress;
using router::hg6xx::Member;

// Adds nothing to Hg6xxFixture: each test picks the member and its options through start, and
// reads traffic through lines and last.
class OptixstarLogin : public Hg6xxFixture {};

// Compared whole against the exception's message, so any change to the adapter's wording must be
// made here too.
const char* const kFailed =
    "OptiXstar V166a login failed. Please verify credentials or router IP (192.168.100.1).";

TEST_F(OptixstarLogin, TokenLoginOnHttpPostsTheBase64PasswordWithTheToken) {
  start(Member::optixstar);
  std::vector<AuthProgress> progress;
  adapter_->authenticate(sim::kHg6xxDefaultUser, sim::kHg6xxDefaultPassword,
                         [&](AuthProgress state) { progress.push_back(state); });
  // The callback must see exactly these five stages in this order, ending with session rehydration
  // after the credential post.
  EXPECT_EQ(progress,
            (std::vector<AuthProgress>{AuthProgress::connecting, AuthProgress::loadingForm,
                                       AuthProgress::verifying, AuthProgress::submittingCredentials,
                                       AuthProgress::rehydratingSession}));
  // Only the token fetch and the login reach the router, both on http: a working http login never
  // tries https.
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"http POST /asp/GetRandCount.asp", "http POST /login.cgi"}));
  const auto token = last("POST", "/asp/GetRandCount.asp");
  EXPECT_EQ(token.header("X-Requested-With"), "XMLHttpRequest");
  EXPECT_EQ(token.header("Referer"), "http://" + address() + "/");
  const auto login = last("POST", "/login.cgi");
  const auto form = sim::parse_form(login.body);
  // The login form must hold exactly four fields in this order, with the token last.
  ASSERT_EQ(form.size(), 4U);
  EXPECT_EQ(form[0], (std::pair<std::string, std::string>{"UserName", "admin"}));
  EXPECT_EQ(form[1], (std::pair<std::string, std::string>{"PassWord", kDemoPasswordBase64}));
  EXPECT_EQ(form[2], (std::pair<std::string, std::string>{"Language", "english"}));
  EXPECT_EQ(form[3].first, "x.X_HW_Token");
  // Only the token's length is checked, since its value changes with each fetch.
  EXPECT_EQ(form[3].second.size(), 32U);
  // Before a session exists, the login carries the pseudo-cookie with id=-1.
  EXPECT_EQ(login.header("Cookie"), "Cookie=body:Language:english:id=-1");
  EXPECT_TRUE(adapter_->isAuthenticated());
  EXPECT_EQ(sim_->state().last_login_scheme, "http");

  // The router's session cookie is what the device page and the reset order carry.
  const auto firmware = adapter_->getFirmwareInfo();
  // With a single login, the simulator holds only the session this adapter was given, so begin()
  // finds it.
  const std::string session = *sim_->state().sessions.begin();
  EXPECT_EQ(last("GET", "/html/ssmp/deviceinfo/deviceinfo.asp").header("Cookie"),
            "Cookie=" + session);
  // The fifth field is expected empty.
  EXPECT_EQ(firmware, (router::FirmwareInfo{"Huawei OptiXstar V166a-20", "4857544311223344",
                                            "FTTR Wi-Fi 6", "V5R022C00S150", ""}));
}

TEST_F(OptixstarLogin, WrongPasswordEndsTheLoginAtOnceWithoutTryingHttps) {
  start(Member::optixstar);
  expect_error<router::InvalidCredentialsException>([&] { sign_in("nope"); },
                                                    "OptiXstar: wrong username or password.");
  // A refused password stops after the http login: no https token fetch follows.
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"http POST /asp/GetRandCount.asp", "http POST /login.cgi"}));
  EXPECT_FALSE(adapter_->isAuthenticated());
}

TEST_F(OptixstarLogin, LoginWithoutACookieSignsInWithThePseudoCookie) {
  sim::Hg6xxOptions options;
  options.quirks.optixstar_cookieless = true;
  start(Member::optixstar, options);
  sign_in();
  EXPECT_TRUE(adapter_->isAuthenticated());
  // The cookieless quirk answers the login with a redirect instead of a session cookie.
  EXPECT_EQ(last("POST", "/login.cgi").status, 302);
  // The pseudo-session opens the device page as the router's own pages do.
  const auto firmware = adapter_->getFirmwareInfo();
  // After that login the pseudo-cookie carries id=1, where the login itself sent id=-1.
  EXPECT_EQ(last("GET", "/html/ssmp/deviceinfo/deviceinfo.asp").header("Cookie"),
            "Cookie=body:Language:english:id=1");
  EXPECT_EQ(firmware.serialNumber, "4857544311223344");
  adapter_->rebootRouter();
  EXPECT_EQ(sim_->state().reboots, 1);
}

TEST_F(OptixstarLogin, RouterNotThereFailsTheLoginAfterBothSchemes) {
  start(Member::optixstar);
  // A second adapter on an unused loopback address shares the fixture's http state but has no
  // router behind it.
  auto stranded = open_member(Member::optixstar, "127.0.0.254", *http_);
  expect_error<router::AuthenticationFailedException>(
      [&] { stranded->authenticate("admin", "x", nullptr); }, kFailed);
  EXPECT_FALSE(stranded->isAuthenticated());
  // Without a session the firmware read still answers the model's known identity.
  EXPECT_EQ(stranded->getFirmwareInfo(), (router::FirmwareInfo{"Huawei OptiXstar V166a-20", "",
                                                               "FTTR Wi-Fi 6", "V166a-20", ""}));
}

TEST_F(OptixstarLogin, HttpsOnlyFirmwareSignsInOnHttpsAndStaysThere) {
  sim::Hg6xxOptions options;
  options.quirks.optixstar_https_only = true;
  // start_on_both_ports returns false when the well-known ports cannot be bound, and the test is
  // then skipped rather than failed.
  if (!start_on_both_ports(Member::optixstar, "127.0.0.42", options)) {
    GTEST_SKIP() << "ports 80 and 443 need root";
  }
  sign_in();
  EXPECT_EQ(sim_->state().last_login_scheme, "https");
  // The http token probe fails first, then the token fetch and login succeed on https.
  EXPECT_EQ(lines(), (std::vector<std::string>{"http POST /asp/GetRandCount.asp",
                                               "https POST /asp/GetRandCount.asp",
                                               "https POST /login.cgi"}));
  // Clearing the log leaves only the traffic after the login to be checked.
  sim_->clear_request_log();
  EXPECT_EQ(adapter_->getFirmwareInfo().softwareVersion, "V5R022C00S150");
  adapter_->rebootRouter();
  // Every later request stays on https: the scheme found at login is kept for the session.
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"https GET /html/ssmp/deviceinfo/deviceinfo.asp",
                                      "https POST /asp/GetRandCount.asp", "https POST /set.cgi"}));
  EXPECT_EQ(sim_->state().reboots, 1);
}

TEST_F(OptixstarLogin, ResetOrderCarriesAFreshTokenAndTheSession) {
  start(Member::optixstar);
  // A reset asked for before any login throws before anything is sent.
  EXPECT_THROW(adapter_->rebootRouter(), router::NotAuthenticatedException);
  sign_in();
  sim_->clear_request_log();
  adapter_->rebootRouter();
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"http POST /asp/GetRandCount.asp", "http POST /set.cgi"}));
  const auto reset = last("POST", "/set.cgi");
  // The reset order goes to set.cgi with the reset board object and the reset page in the query.
  EXPECT_EQ(reset.target,
            "/set.cgi?x=InternetGatewayDevice.X_HW_DEBUG.SMP.DM.ResetBoard&RequestFile=html/"
            "ssmp/reset/reset.asp");
  EXPECT_TRUE(reset.body.starts_with("x.X_HW_Token=")) << reset.body;
  EXPECT_EQ(sim_->state().reboots, 1);
  // The OptiXstar adapter stays signed in after the reset order, unlike the HG8145 in its own
  // reboot test.
  EXPECT_TRUE(adapter_->isAuthenticated());
}

}  // namespace
}  // namespace quorvel::testing
