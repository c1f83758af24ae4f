// The HG6xx web login against the simulated router: what is sent, the refusals and their texts,
// the https retry, logout and reboot.
#include "host/core/command_error.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "sim/common/form_codec.hpp"
#include "tests/huawei_hg6xx/hg6xx_fixture.hpp"

namespace quorvel::testing {
namespace {

using router::AuthProgress;
using router::hg6xx::Member;

class Hg6xxLogin : public Hg6xxFixture {};

// A sign-in sends exactly two requests: the deviceinfo GET, then a form POST of UserName and the
// digest kDemoPasswordSha256. The progress callback reports the five stages in the order shown.
TEST_F(Hg6xxLogin, SignInReadsTheDeviceThenPostsTheDigestAndKeepsTheSessionCookie) {
  start(Member::hg6xx);
  std::vector<AuthProgress> progress;
  adapter_->authenticate(sim::kHg6xxDefaultUser, sim::kHg6xxDefaultPassword,
                         [&](AuthProgress state) { progress.push_back(state); });

  EXPECT_EQ(progress,
            (std::vector<AuthProgress>{AuthProgress::connecting, AuthProgress::loadingForm,
                                       AuthProgress::verifying, AuthProgress::submittingCredentials,
                                       AuthProgress::rehydratingSession}));
  EXPECT_EQ(lines(), (std::vector<std::string>{"http GET /api/system/deviceinfo",
                                               "http POST /index/login.cgi"}));
  const auto login = last("POST", "/index/login.cgi");
  EXPECT_EQ(sim::parse_form(login.body),
            (sim::FormPairs{{"UserName", "admin"}, {"Password", kDemoPasswordSha256}}));
  EXPECT_EQ(login.header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(login.header("Accept"), "text/html, application/json, */*");
  EXPECT_TRUE(adapter_->isAuthenticated());
  // Exactly one router session exists after sign-in, and its id is what the adapter must send
  // back.
  EXPECT_EQ(sim_->state().sessions.size(), 1U);

  // The held cookie is the router's: the reboot that follows carries it and is accepted.
  const std::string session = *sim_->state().sessions.begin();
  // The reboot carries SessionID_R3 with that id, and its 200 status and the counted reboot show
  // that the router accepted it.
  adapter_->rebootRouter();
  const auto reboot = last("POST", "/api/service/reboot.cgi");
  EXPECT_EQ(reboot.header("Cookie"), "SessionID_R3=" + session);
  EXPECT_EQ(reboot.status, 200);
  EXPECT_EQ(sim_->state().reboots, 1);
}

// Describes one router refusal: the quirks to switch on, how many wrong passwords precede the
// attempt, and the error class name and text expected.
struct RefusalCase {
  std::string name;
  sim::hg6xx::RouterQuirks quirks;
  int wrong_passwords_before;  // wrong passwords sent before the attempt under test
  std::string password;        // of the attempt under test
  std::string error;
  std::string message;
};

// After any refusal the adapter stays signed out and the router holds no session. The checks also
// confirm that the text contains neither the attempted password nor the digest.
TEST_F(Hg6xxLogin, RouterRefusalsReachTheUserAsTheirKindAndText) {
  const std::vector<RefusalCase> cases{
      {"wrong password",
       {},
       0,
       "nope",
       "InvalidCredentialsException",
       "Invalid router credentials"},
      // The third wrong password in a row locks the sign-in, and the lock refuses the right one.
      {"lock reached",
       {},
       2,
       "nope",
       "InvalidCredentialsException",
       "Account locked. Wait a few minutes then retry."},
      {"right password while locked",
       {},
       3,
       sim::kHg6xxDefaultPassword,
       "InvalidCredentialsException",
       "Account locked. Wait a few minutes then retry."},
      {"csrf firmware",
       {.require_csrf = true},
       0,
       sim::kHg6xxDefaultPassword,
       "AuthenticationFailedException",
       "HG6xx login requires CSRF token (newer firmware) \u2014 not yet implemented. Please use "
       "the \"Report problem with this adapter\" button so we can add support."},
      {"no session cookie",
       {.omit_session_cookie = true},
       0,
       sim::kHg6xxDefaultPassword,
       "AuthenticationFailedException",
       "HG6xx login response did not set a session cookie. Router may use a different login "
       "endpoint."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Hg6xxOptions options;
    options.quirks = c.quirks;
    // start discards the previous simulator, so each row's wrong-password count begins at zero.
    start(Member::dg8045, options);
    // Each earlier failure must itself be a plain credentials refusal. With two before it, the
    // attempt under test is the third wrong password, which triggers the lock.
    for (int attempt = 0; attempt < c.wrong_passwords_before; ++attempt) {
      EXPECT_THROW(sign_in("wrong-" + std::to_string(attempt)),
                   router::InvalidCredentialsException);
    }
    try {
      sign_in(c.password);
      ADD_FAILURE() << "signed in";
    } catch (const router::RouterError& error) {
      EXPECT_EQ(error.name(), c.error);
      EXPECT_EQ(std::string(error.what()), c.message);
      // No secret ever travels in an error text.
      EXPECT_EQ(std::string(error.what()).find(c.password), std::string::npos);
      EXPECT_EQ(std::string(error.what()).find(kDemoPasswordSha256), std::string::npos);
    }
    EXPECT_FALSE(adapter_->isAuthenticated());
    EXPECT_TRUE(sim_->state().sessions.empty());
  }
}

TEST_F(Hg6xxLogin, RouterThatAnswersNeitherSchemeIsUnreachable) {
  start(Member::hg6xx);
  // The adapter is aimed at an address the started simulator does not serve, so the login POST
  // fails on both schemes and the error names both.
  auto stranded = open_member(Member::hg6xx, "127.0.0.254", *http_);
  expect_error<router::RouterUnreachableException>(
      [&] { stranded->authenticate("admin", "x", nullptr); },
      "HG6xx login POST failed at both http:// and https://");
  EXPECT_FALSE(stranded->isAuthenticated());
}

// With the http login answering 503, each sign-in is retried on https, and the https answer is
// final. The wrong and the right password each cause one http and one https POST, which is why
// each line is counted twice.
TEST_F(Hg6xxLogin, HttpServerErrorIsRetriedOnHttpsWhoseAnswerDecides) {
  sim::Hg6xxOptions options;
  options.quirks.http_login_status = 503;
  // Without root, start_on_both_ports returns false, and the test is skipped rather than failed.
  if (!start_on_both_ports(Member::hg6xx, "127.0.0.41", options)) {
    GTEST_SKIP() << "ports 80 and 443 need root";
  }
  // A wrong password on https is refused by the https answer, not taken from the 503.
  EXPECT_THROW(sign_in("nope"), router::InvalidCredentialsException);
  sign_in();
  EXPECT_TRUE(adapter_->isAuthenticated());
  EXPECT_EQ(sim_->state().last_login_scheme, "https");
  const auto all = lines();
  EXPECT_EQ(std::count(all.begin(), all.end(), "http POST /index/login.cgi"), 2);
  EXPECT_EQ(std::count(all.begin(), all.end(), "https POST /index/login.cgi"), 2);
  // Reboot and logout stay on http, where the router's web API lives.
  adapter_->rebootRouter();
  EXPECT_EQ(sim_->state().reboots, 1);
}

// Only the simulator's own port is served here, so the https retry cannot connect. The 503 answer
// is then what gets judged, and it yields the missing-cookie refusal rather than an unreachable
// error.
TEST_F(Hg6xxLogin, HttpServerErrorWithNoHttpsLeavesTheHttpAnswer) {
  sim::Hg6xxOptions options;
  options.quirks.http_login_status = 503;
  start(Member::hg6xx, options);
  // The https attempt fails at the transport; the 503 answer remains and sets no cookie.
  expect_error<router::AuthenticationFailedException>(
      [&] { sign_in(); },
      "HG6xx login response did not set a session cookie. Router may use a different login "
      "endpoint.");
}

// A refused second sign-in keeps the first session: the adapter stays authenticated and the reboot
// still goes through.
TEST_F(Hg6xxLogin, FailedSignInLeavesTheSessionItHad) {
  start(Member::echolife);
  sign_in();
  EXPECT_THROW(sign_in("nope"), router::InvalidCredentialsException);
  EXPECT_TRUE(adapter_->isAuthenticated());
  EXPECT_NO_THROW(adapter_->rebootRouter());
  EXPECT_EQ(sim_->state().reboots, 1);
}

// Reboot before sign-in throws NotAuthenticatedException. Logout sends GET /api/system/logout with
// the session cookie and the router drops the session, after which reboot needs a new sign-in.
TEST_F(Hg6xxLogin, LogoutEndsTheRouterSessionAndRebootThenNeedsASignIn) {
  start(Member::dn8245v);
  expect_error<router::NotAuthenticatedException>([&] { adapter_->rebootRouter(); },
                                                  "Not authenticated \u2014 call authenticate() "
                                                  "first");
  sign_in();
  const std::string session = *sim_->state().sessions.begin();
  adapter_->logout();
  EXPECT_EQ(last("GET", "/api/system/logout").header("Cookie"), "SessionID_R3=" + session);
  EXPECT_TRUE(sim_->state().sessions.empty());
  EXPECT_FALSE(adapter_->isAuthenticated());
  EXPECT_THROW(adapter_->rebootRouter(), router::NotAuthenticatedException);
  // A second logout has nothing to end and sends nothing.
  sim_->clear_request_log();
  adapter_->logout();
  EXPECT_TRUE(lines().empty());
}

// Logout clears the adapter's own state even when its request cannot reach the stopped simulator,
// and it throws nothing.
TEST_F(Hg6xxLogin, LogoutOfARouterThatIsGoneStillSignsOut) {
  start(Member::hg6xx);
  sign_in();
  sim_->stop();
  EXPECT_NO_THROW(adapter_->logout());
  EXPECT_FALSE(adapter_->isAuthenticated());
}

// With 1500 ms of simulated downtime, the router is still restarting when rebootRouter returns,
// and the adapter keeps its session.
TEST_F(Hg6xxLogin, RebootTakesTheRouterAwayAndTheAdapterStaysSignedIn) {
  sim::Hg6xxOptions options;
  options.reboot_downtime = std::chrono::milliseconds(1500);
  start(Member::hg6xx, options);
  sign_in();
  adapter_->rebootRouter();
  EXPECT_EQ(sim_->state().reboots, 1);
  EXPECT_TRUE(sim_->restarting());
  EXPECT_TRUE(adapter_->isAuthenticated());
}

}  // namespace
}  // namespace quorvel::testing
