// The HG8145's sign-in, its refusals, session recovery, the keep-alive and sign-out, against the
// simulated router and against scripted firmware answers.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "host/core/log.hpp"
#include "routers/common/base64.hpp"
#include "sim/common/router_server.hpp"
#include "tests/huawei_hg8145_support/hg8145_under_test.hpp"

namespace quorvel::testing {
namespace {

using namespace router;
using router::hg8145::Hg8145Adapter;

// Each test gets its own simulated router, a fresh HttpState, and an adapter opened on both, so
// login counts and locks never carry over between tests.
class Hg8145Session : public ::testing::Test {
 protected:
  void SetUp() override { start({}); }
  // Teardown follows the same order as start: the adapter goes first, then the HttpState it was
  // opened on, then the simulator.
  void TearDown() override {
    adapter_.reset();
    http_.reset();
    if (simulator_) simulator_->stop();
  }

  void start(sim::Hg8145Options options) {
    // The console's kept-alive connections close before the router's server stops.
    adapter_.reset();
    http_.reset();
    if (simulator_) simulator_->stop();
    simulator_ = std::make_unique<sim::Hg8145Simulator>(std::move(options));
    simulator_->start();
    http_ = std::make_unique<http::HttpState>();
    adapter_ = open_hg8145(*http_, simulator_->address());
  }

  void sign_in() {
    adapter_->authenticate(sim::kHg8145DefaultUser, sim::kHg8145DefaultPassword, {});
  }
  // Each sign-in posts the form once, so this counts sign-ins, including those made by recovery
  // and the keep-alive.
  std::size_t logins() const { return simulator_->count_requests("POST", "/login.cgi"); }

  std::unique_ptr<sim::Hg8145Simulator> simulator_;
  std::unique_ptr<http::HttpState> http_;
  std::unique_ptr<Hg8145Adapter> adapter_;
};

TEST_F(Hg8145Session, SignInTakesANonceAndPostsTheEncodedForm) {
  std::vector<AuthProgress> states;
  adapter_->authenticate(sim::kHg8145DefaultUser, sim::kHg8145DefaultPassword,
                         [&](AuthProgress state) { states.push_back(state); });
  EXPECT_TRUE(adapter_->isAuthenticated());
  EXPECT_EQ(states,
            (std::vector<AuthProgress>{AuthProgress::connecting, AuthProgress::loadingForm,
                                       AuthProgress::verifying, AuthProgress::submittingCredentials,
                                       AuthProgress::rehydratingSession}));
  // Exactly two requests show that sign-in makes no page load before the nonce request and none
  // after the form post.
  const auto log = simulator_->request_log();
  ASSERT_EQ(log.size(), 2U);
  EXPECT_EQ(log[0].method + " " + log[0].path, "POST /asp/GetRandCount.asp");
  EXPECT_EQ(log[0].header("X-Requested-With"), "XMLHttpRequest");
  EXPECT_EQ(log[1].method + " " + log[1].path, "POST /login.cgi");
  const auto form = sim::parse_form(log[1].body);
  // The form must hold exactly four fields in this order: user name, base64 of the password,
  // language, then a 32-character token.
  ASSERT_EQ(form.size(), 4U);
  EXPECT_EQ(form[0], (std::pair<std::string, std::string>{"UserName", sim::kHg8145DefaultUser}));
  EXPECT_EQ(form[1].second, base64_encode(sim::kHg8145DefaultPassword));
  EXPECT_EQ(form[2], (std::pair<std::string, std::string>{"Language", "english"}));
  EXPECT_EQ(form[3].first, "x.X_HW_Token");
  EXPECT_EQ(form[3].second.size(), 32U);
  // The session cookie rides in the Host's jar: the next page is an admin page, not the login.
  EXPECT_EQ(adapter_->getFirmwareInfo().deviceType, "HG8145V5");
}

// The inner catch checks the message and rethrows, so EXPECT_THROW still sees the exception type.
TEST_F(Hg8145Session, WrongPasswordThenLockOut) {
  EXPECT_THROW(
      {
        try {
          adapter_->authenticate(sim::kHg8145DefaultUser, "not-the-password", {});
        } catch (const InvalidCredentialsException& error) {
          EXPECT_STREQ(error.what(), "Invalid router credentials");
          throw;
        }
      },
      InvalidCredentialsException);
  EXPECT_FALSE(adapter_->isAuthenticated());
  // The threshold is three; the attempt after it meets the lock, even with the right password.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(adapter_->authenticate(sim::kHg8145DefaultUser, "wrong", {}),
                 InvalidCredentialsException);
  }
  // This is the fourth attempt: three wrong passwords came before it. The correct password still
  // gets the lock message, and no locking time is reported.
  try {
    sign_in();
    FAIL() << "signed in while locked";
  } catch (const InvalidCredentialsException& error) {
    EXPECT_STREQ(error.what(), "Account locked. Wait a few minutes and retry.");
    EXPECT_FALSE(error.lockingTime().has_value());
  }
  // Advancing the simulated clock ends the lock without waiting in real time, so the next sign-in
  // succeeds.
  simulator_->router().advance_clock(std::chrono::seconds(61));
  sign_in();
  EXPECT_TRUE(adapter_->isAuthenticated());
}

// The address has nothing listening, so the error must carry the fixed prefix and must not echo
// the password it was given.
TEST_F(Hg8145Session, UnreachableRouterNamesTheTransportFailure) {
  auto stranded = open_hg8145(*http_, "127.0.0.254");
  try {
    stranded->authenticate("admin", "secret-password", {});
    FAIL() << "signed in to nothing";
  } catch (const RouterUnreachableException& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("HG8145 unreachable: ")) << error.what();
    EXPECT_EQ(std::string(error.what()).find("secret-password"), std::string::npos);
  }
}

// The router drops every session, and then three reads start together. The ready counter holds
// each thread until all three have started, so each finds the session gone at about the same time.
// Only one new sign-in may result, so the total count goes from 1 to 2.
TEST_F(Hg8145Session, ConcurrentReadsAfterTheRouterDroppedTheSessionSignInOnce) {
  sign_in();
  ASSERT_EQ(logins(), 1U);
  simulator_->router().expire_sessions();
  std::atomic<int> ready{0};
  const auto read = [&](auto operation) {
    // operation is captured by copy, so each thread keeps its own lambda after read returns.
    return std::async(std::launch::async, [&, operation] {
      ++ready;
      while (ready < 3) std::this_thread::yield();
      operation();
    });
  };
  auto devices = read([&] { EXPECT_FALSE(adapter_->getConnectedDevices().empty()); });
  auto networks = read([&] { EXPECT_EQ(adapter_->getAllWifiNetworks().size(), 3U); });
  auto firmware =
      read([&] { EXPECT_EQ(adapter_->getFirmwareInfo().serialNumber, "48575443A1B2C3D4"); });
  devices.get();
  networks.get();
  firmware.get();
  EXPECT_EQ(logins(), 2U);
  EXPECT_TRUE(adapter_->isAuthenticated());
}

// The router now takes another password, so recovery's sign-in fails. The read throws that same
// InvalidCredentialsException and leaves the adapter signed out.
TEST_F(Hg8145Session, RecoveryThatCannotSignInFailsTheReadWithItsError) {
  sign_in();
  simulator_->router().expire_sessions();
  simulator_->router().mutate_state([](auto& state) { state.password = "changed-elsewhere"; });
  EXPECT_THROW((void)adapter_->getAllWifiNetworks(), InvalidCredentialsException);
  EXPECT_FALSE(adapter_->isAuthenticated());
  // The credentials stay: once the router takes them again, reads recover by themselves.
  simulator_->router().mutate_state(
      [](auto& state) { state.password = sim::kHg8145DefaultPassword; });
  EXPECT_EQ(adapter_->getAllWifiNetworks().size(), 3U);
}

// Sign-out posts once and ends the router's session. The kept credentials are dropped, so a later
// read cannot sign in again by itself and fails with the recovery message.
TEST_F(Hg8145Session, SignedOutAdapterCannotRecover) {
  sign_in();
  adapter_->logout();
  EXPECT_FALSE(adapter_->isAuthenticated());
  EXPECT_EQ(simulator_->count_requests("POST", "/logout.cgi"), 1U);
  EXPECT_EQ(simulator_->router().session_count(), 0);
  try {
    (void)adapter_->getAllWifiNetworks();
    FAIL() << "read after sign-out";
  } catch (const AuthenticationFailedException& error) {
    EXPECT_STREQ(error.what(),
                 "HG8145 session recovery: no cached credentials. User must re-login.");
  }
  // A second sign-out is a no-op: nothing is posted.
  adapter_->logout();
  EXPECT_EQ(simulator_->count_requests("POST", "/logout.cgi"), 1U);
}

// No read is made after expiry. The loop polls up to 200 times at 20 ms for the keep-alive to sign
// in again, and the GET of /index.asp shows that it probed. Signing out must also stop the
// keep-alive.
TEST_F(Hg8145Session, KeepaliveRestoresAnExpiredSessionWithoutAnyOperation) {
  sign_in();
  adapter_->session().set_keepalive_timing(
      {std::chrono::milliseconds(50), std::chrono::milliseconds(20)});
  simulator_->router().expire_sessions();
  for (int wait = 0; wait < 200 && logins() < 2; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(logins(), 2U);
  EXPECT_GE(simulator_->count_requests("GET", "/index.asp"), 1U);
  EXPECT_TRUE(adapter_->isAuthenticated());
  adapter_->logout();
  EXPECT_FALSE(adapter_->session().keepalive_running());
}

// With these timings, no keep-alive GET of /index.asp may appear within 200 ms of signing in.
TEST_F(Hg8145Session, KeepaliveStaysQuietWhileRequestsFlow) {
  sign_in();
  adapter_->session().set_keepalive_timing(
      {std::chrono::milliseconds(30), std::chrono::seconds(50)});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(simulator_->count_requests("GET", "/index.asp"), 0U);
}

// After the reboot the adapter is signed out. The log is cleared so that the later counts cover
// only what happens after it. While signed out, the keep-alive must not probe even with short
// timings.
TEST_F(Hg8145Session, KeepaliveIdlesAfterAReboot) {
  sim::Hg8145Options options;
  options.reboot_downtime = std::chrono::milliseconds(300);
  start(options);
  sign_in();
  adapter_->rebootRouter();
  EXPECT_FALSE(adapter_->isAuthenticated());
  simulator_->clear_request_log();
  adapter_->session().set_keepalive_timing(
      {std::chrono::milliseconds(20), std::chrono::milliseconds(0)});
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(simulator_->count_requests("GET", "/index.asp"), 0U);
  // Once the router is back, the first read signs in again with the kept credentials.
  for (int wait = 0; wait < 300 && simulator_->server().restarting(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(adapter_->getAllWifiNetworks().size(), 3U);
  EXPECT_TRUE(adapter_->isAuthenticated());
  EXPECT_EQ(logins(), 1U);
}

// At trace level, stderr is captured across a refused sign-in, a good one and a recovery. Neither
// password, nor its base64 form, nor one further fixed string may appear, but the adapter's log
// tag must, which shows that logging did run.
TEST_F(Hg8145Session, NoSecretInTheLog) {
  log::set_level(log::Level::Trace);
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(adapter_->authenticate(sim::kHg8145DefaultUser, "wrong-Secret-1", {}),
               InvalidCredentialsException);
  sign_in();
  simulator_->router().expire_sessions();
  (void)adapter_->getAllWifiNetworks();
  const std::string text = ::testing::internal::GetCapturedStderr();
  log::set_level(log::Level::Error);
  for (const std::string secret :
       {std::string("wrong-Secret-1"), base64_encode("wrong-Secret-1"),
        std::string(sim::kHg8145DefaultPassword), base64_encode(sim::kHg8145DefaultPassword),
        std::string("nile-river-2024")}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
  EXPECT_NE(text.find("[HG8145]"), std::string::npos);
}

// Firmware answers the simulator does not give: a router scripted page by page.
class ScriptedFirmware : public ::testing::Test {
 protected:
  void TearDown() override {
    adapter_.reset();
    http_.reset();
  }
  // This builds a server that answers only the given routes. The loops reset the adapter and
  // HttpState and stop the server before calling it again.
  void serve(std::vector<sim::Route> routes) {
    sim::RouterFamily family;
    family.routes = std::move(routes);
    server_ = std::make_unique<sim::RouterServer>(sim::RouterServerOptions{}, std::move(family));
    server_->start();
    http_ = std::make_unique<http::HttpState>();
    adapter_ = open_hg8145(*http_, server_->address());
  }
  // The route returns the same status, body and headers for every request. They are captured by
  // value, so the route outlives this call.
  static sim::Route answer(std::string method, std::string path, int status, std::string body,
                           sim::HeaderPairs headers = {}) {
    return {std::move(method), std::move(path), {}, [=](const sim::HttpRequest&) {
              sim::HttpResponse response = sim::HttpResponse::plain_text(status, body);
              response.headers = headers;
              return response;
            }};
  }
  // This counts requests to a path under any method.
  std::size_t count(std::string_view path) const {
    std::size_t n = 0;
    for (const auto& logged : server_->request_log()) n += logged.path == path ? 1 : 0;
    return n;
  }

  std::unique_ptr<http::HttpState> http_;
  std::unique_ptr<sim::RouterServer> server_;
  std::unique_ptr<Hg8145Adapter> adapter_;
};

// A short nonce, a non-hex digit, a 404 or an empty body must each fail before any login form is
// posted.
TEST_F(ScriptedFirmware, NonceThatIsNotUsableSendsNoLoginForm) {
  for (const auto& [status, body] :
       std::vector<std::pair<int, std::string>>{{200, "0123456789abcde"},
                                                {200, "0123456789abcdeZ"},
                                                {404, "0123456789abcdef"},
                                                {200, ""}}) {
    SCOPED_TRACE(body);
    serve({answer("POST", "/asp/GetRandCount.asp", status, body),
           answer("POST", "/login.cgi", 200, "")});
    try {
      adapter_->authenticate("admin", "password", {});
      FAIL() << "signed in without a nonce";
    } catch (const AuthenticationFailedException& error) {
      EXPECT_TRUE(std::string(error.what())
                      .starts_with("HG8145: /asp/GetRandCount.asp returned no usable nonce."))
          << error.what();
    }
    EXPECT_EQ(count("/login.cgi"), 0U);
    adapter_.reset();
    http_.reset();
    server_->stop();
  }
}

// When no session cookie is set, the body decides the error. The login page again means wrong
// credentials, and lock wording means locked, even when a non-session cookie is set. Any other
// body gives the generic failure with the full message.
TEST_F(ScriptedFirmware, LoginAnswerWithoutSessionCookie) {
  struct Case {
    std::string body;
    sim::HeaderPairs headers;
    std::string error;
    std::string message;
  };
  const std::vector<Case> cases{
      {"<script>var pageName = '/';</script>",
       {},
       "InvalidCredentialsException",
       "Invalid router credentials"},
      {"Too many failed attempts",
       {},
       "InvalidCredentialsException",
       "Account locked. Wait a few minutes and retry."},
      {"Your account is temporarily locked",
       {{"Set-Cookie", "lang=en; path=/"}},
       "InvalidCredentialsException",
       "Account locked. Wait a few minutes and retry."},
      {"<html>welcome</html>",
       {{"Set-Cookie", "lang=en; path=/"}},
       "AuthenticationFailedException",
       "HG8145 login: no session cookie set. Firmware variant may use a CSRF token we have not "
       "captured yet. Please use Settings \u2192 \"Report problem with this adapter\" to send your "
       "firmware version."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // A body-order mark, spaces and a trailing newline around 32 hex digits still make a usable
    // nonce, so each case reaches the login post.
    serve({answer("POST", "/asp/GetRandCount.asp", 200,
                  "\xEF\xBB\xBF 00112233445566778899aabbccddeeff\n"),
           answer("POST", "/login.cgi", 200, c.body, c.headers)});
    try {
      adapter_->authenticate("admin", "password", {});
      FAIL() << "signed in without a session cookie";
    } catch (const RouterError& error) {
      EXPECT_EQ(error.name(), c.error);
      EXPECT_EQ(error.message(), c.message);
    }
    EXPECT_FALSE(adapter_->isAuthenticated());
    adapter_.reset();
    http_.reset();
    server_->stop();
  }
}

// Each answer sets a non-session cookie first. Sign-in must look past it to the second Set-Cookie
// header, whichever session name that uses.
TEST_F(ScriptedFirmware, AnyOfTheSessionCookieNamesSignsIn) {
  for (const std::string cookie :
       {"SessionID_R3=1a2b", "SID=1a2b", "Cookie=body:Language:english:id=1"}) {
    SCOPED_TRACE(cookie);
    serve({answer("POST", "/asp/GetRandCount.asp", 200, "00112233445566778899aabbccddeeff"),
           answer("POST", "/login.cgi", 200, "<html></html>",
                  {{"Set-Cookie", "lang=en; path=/"}, {"Set-Cookie", cookie + "; path=/"}})});
    adapter_->authenticate("admin", "password", {});
    EXPECT_TRUE(adapter_->isAuthenticated());
    adapter_.reset();
    http_.reset();
    server_->stop();
  }
}

}  // namespace
}  // namespace quorvel::testing
