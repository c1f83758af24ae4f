// The F-series adapter against the simulated gateway, and against scripted answers for the ones
// a well-behaved gateway never gives: the loginData sign-in and its token refresh, wrong
// passwords and the lock, every error text, the model, the device page and reboot.
#include <gtest/gtest.h>

#include <functional>

#include "routers/zte-fxxx/zte_fxxx_family.hpp"
#include "sim/zte-fxxx/fseries_simulator.hpp"
#include "tests/router_test_support/adapter_test_support.hpp"

namespace quorvel::testing {
namespace {

using namespace router;
using zte_fxxx::ZteFxxxAdapter;

// Fixes the adapter type for the generic helper, so the scripted tests below read
// adapter_at(address, http).
std::unique_ptr<ZteFxxxAdapter> adapter_at(const std::string& address, http::HttpState& http) {
  return testing::adapter_at<ZteFxxxAdapter>(address, http);
}

// Every scripted answer is labelled text/html whatever its body holds. The adapter must therefore
// read JSON, XML and query-string bodies from their text alone.
sim::HttpResponse answer(std::string body, int status = 200) {
  return scripted_answer("text/html", std::move(body), status);
}

// A gateway whose answers a test scripts, by step; steps not given answer as a good gateway.
struct Script {
  // The defaults are a good gateway's answers: bootstrap token "boot", salt "48213907", session
  // token "abc". AnswersInOtherFormsStillSignIn's first case expects exactly these values.
  sim::HttpResponse bootstrap = answer(R"({"lockingTime":0,"loginErrMsg":"","sess_token":"boot"})");
  sim::HttpResponse salt = answer("<ajax_response_xml_root>48213907</ajax_response_xml_root>");
  sim::HttpResponse login = answer(R"({"loginErrMsg":"","lockingTime":0,"sess_token":"abc"})");
  sim::HttpResponse landing = answer("<title>F670L</title>");
  sim::HttpResponse device = answer("<td>Model Name</td><td>F670L</td>");
  sim::HttpResponse reboot = answer("<p>restarting</p>");
};

class ScriptedGateway : public ScriptedRouter {
 public:
  // Each step's answer is copied into its route when the gateway is built, so changing the Script
  // afterwards has no effect.
  explicit ScriptedGateway(const Script& script) : ScriptedRouter(routes(script)) {}

 private:
  // The bootstrap GET and the login POST share the login_entry query and differ only by method.
  // Logout always answers "{}", and the landing page is the route keyed on an empty _type.
  static std::vector<sim::Route> routes(const Script& script) {
    // Wraps a response in a handler that ignores the request and returns its own copy each time,
    // so repeated requests get the same answer.
    const auto fixed = [](sim::HttpResponse response) {
      return [response](const sim::HttpRequest&) { return response; };
    };
    const sim::FormPairs entry{{"_type", "loginData"}, {"_tag", "login_entry"}};
    return {
        {"GET", "/", entry, fixed(script.bootstrap)},
        {"POST", "/", entry, fixed(script.login)},
        {"GET", "/", {{"_type", "loginData"}, {"_tag", "login_token"}}, fixed(script.salt)},
        {"GET", "/", {{"_type", "loginData"}, {"_tag", "logout"}}, fixed(answer("{}"))},
        {"GET", "/", {{"_type", ""}}, fixed(script.landing)},
        {"GET", "/getpage.gch", {}, fixed(script.device)},
        {"POST", "/reboot.gch", {}, fixed(script.reboot)},
    };
  }
};

class FSeriesAdapterTest : public SimulatedAdapterTest<sim::FSeriesSimulator, ZteFxxxAdapter> {
 protected:
  // Passes an empty progress callback; only the sign-in test below watches the progress states.
  void sign_in(const std::string& password = sim::kFSeriesDefaultPassword) {
    adapter_->authenticate(sim::kFSeriesDefaultUser, password, {});
  }
  // "GET login_entry", "POST /reboot.gch", … as the gateway received them.
  std::vector<std::string> request_lines() const {
    std::vector<std::string> lines;
    for (const auto& request : sim_->request_log()) {
      // Requests without a _tag yield an empty tag and are listed by path, so the landing page
      // appears as "GET /".
      const std::string tag = sim::form_value(request.query, "_tag").value_or("");
      lines.push_back(request.method + " " + (tag.empty() ? request.path : tag));
    }
    return lines;
  }
};

// A sign-in is four requests in order: bootstrap, salt, login POST, landing page. The login form
// has exactly four fields in a fixed order. Its password is 64 lowercase hex digits, the length of
// a SHA-256 hex digest, and differs from the unsalted hash.
TEST_F(FSeriesAdapterTest, SignInWalksTheLoginDataStepsWithASaltedDigest) {
  start();
  std::vector<AuthProgress> states;
  adapter_->authenticate(sim::kFSeriesDefaultUser, sim::kFSeriesDefaultPassword,
                         [&](AuthProgress state) { states.push_back(state); });
  EXPECT_EQ(states,
            (std::vector<AuthProgress>{AuthProgress::connecting, AuthProgress::loadingForm,
                                       AuthProgress::verifying, AuthProgress::submittingCredentials,
                                       AuthProgress::rehydratingSession}));
  EXPECT_TRUE(adapter_->isAuthenticated());
  EXPECT_EQ(request_lines(), (std::vector<std::string>{"GET login_entry", "GET login_token",
                                                       "POST login_entry", "GET /"}));
  // Indices follow the request order checked above: 0 is the bootstrap, 1 the salt and 2 the login
  // POST, each with its own Accept or Content-Type.
  const auto log = sim_->request_log();
  EXPECT_EQ(log[0].header("Accept"), "application/json, text/plain, */*");
  EXPECT_EQ(log[1].header("Accept"), "text/plain, */*");
  EXPECT_EQ(log[2].header("Content-Type"), "application/x-www-form-urlencoded");
  const sim::FormPairs form = sim::parse_form(log[2].body);
  ASSERT_EQ(form.size(), 4U);
  EXPECT_EQ(form[0], (std::pair<std::string, std::string>{"Username", "admin"}));
  EXPECT_EQ(form[1].first, "Password");
  EXPECT_EQ(form[1].second.size(), 64U);
  EXPECT_EQ(form[1].second.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(form[1].second, sim::fseries::sha256_hex(sim::kFSeriesDefaultPassword))
      << "the digest is salted";
  EXPECT_EQ(form[2].first, "_sessionTOKEN");
  EXPECT_EQ(form[3], (std::pair<std::string, std::string>{"action", "login"}));
  // One sign-in must reach the simulator as exactly one login.
  EXPECT_EQ(sim_->state().logins, 1);
}

TEST_F(FSeriesAdapterTest, FormsCarryTheSessionTokenOfTheLoginNotTheBootstrapOne) {
  start();
  sign_in();
  // The login POST is request 2; the token it carries is the bootstrap's, which the session token
  // must differ from.
  const std::string bootstrap =
      sim::form_value(sim::parse_form(sim_->request_log()[2].body), "_sessionTOKEN").value();
  const auto sessions = sim_->router().session_tokens();
  ASSERT_EQ(sessions.size(), 1U);
  const std::string session = sessions.begin()->second;
  EXPECT_NE(session, bootstrap);

  adapter_->rebootRouter();
  EXPECT_EQ(sim_->state().reboots, 1);
  const auto post = sim_->request_log().back();
  EXPECT_EQ(post.path, "/reboot.gch");
  // The reboot form is exactly these three pairs in this order, ending with the session token, not
  // the bootstrap one.
  EXPECT_EQ(sim::parse_form(post.body),
            (sim::FormPairs{
                {"IF_ACTION", "Apply"}, {"Btn_restart", "Restart"}, {"_sessionTOKEN", session}}));
  // A reboot leaves the adapter signed in; the gateway has forgotten the session, which the
  // next form then shows as a refusal rather than a silent success.
  wait_for_restart();
  EXPECT_TRUE(adapter_->isAuthenticated());
  // After the restart the adapter still counts itself signed in and sends the form. The gateway's
  // 403 must surface as OperationFailedException of kind refused with code "403", and the reboot
  // counter must stay at 1.
  try {
    adapter_->rebootRouter();
    ADD_FAILURE() << "a form outside any session was taken";
  } catch (const OperationFailedException& error) {
    EXPECT_EQ(std::string(error.what()), "ZTE F-series POST /reboot.gch returned HTTP 403");
    EXPECT_EQ(error.kind(), FailureKind::refused);
    EXPECT_EQ(error.code(), "403");
  }
  EXPECT_EQ(sim_->state().reboots, 1);

  // A second sign-in gets a fresh bootstrap token and a new session token.
  sign_in();
  EXPECT_NE(sim_->router().session_tokens().begin()->second, session);
}

// Logout is a GET with the session token in the query. Afterwards the adapter is signed out, the
// gateway holds no session and reboot throws NotAuthenticatedException.
TEST_F(FSeriesAdapterTest, LogoutTellsTheGatewayWithTheSessionToken) {
  start();
  sign_in();
  const std::string session = sim_->router().session_tokens().begin()->second;
  adapter_->logout();
  EXPECT_FALSE(adapter_->isAuthenticated());
  const auto last = sim_->request_log().back();
  EXPECT_EQ(sim::form_value(last.query, "_tag"), "logout");
  EXPECT_EQ(sim::form_value(last.query, "_sessionTOKEN"), session);
  EXPECT_EQ(sim_->state().logouts, 1);
  EXPECT_TRUE(sim_->router().session_tokens().empty());
  EXPECT_THROW(adapter_->rebootRouter(), NotAuthenticatedException);

  // Signed out, logout sends nothing.
  const std::size_t before = sim_->request_log().size();
  adapter_->logout();
  EXPECT_EQ(sim_->request_log().size(), before);
}

// The simulator locks after the third wrong password. Each refusal carries lockingTime: 0 before
// the lock and 60 once locked, when the message also gains "(router locked for 60s)".
TEST_F(FSeriesAdapterTest, WrongPasswordsAreRefusedAndThenLockTheSignIn) {
  start();
  struct Attempt {
    std::string password;
    std::string failure;
    std::optional<std::int64_t> lockingTime;
  };
  const std::string invalid = "InvalidCredentialsException: Invalid router credentials";
  const std::vector<Attempt> attempts{
      {"wrong-1", invalid, 0},
      {"wrong-2", invalid, 0},
      {"wrong-3", invalid + " (router locked for 60s)", 60},
      // Locked: the right password is refused as well, with the time still to wait.
      {sim::kFSeriesDefaultPassword, invalid + " (router locked for 60s)", 60},
  };
  for (const auto& attempt : attempts) {
    SCOPED_TRACE(attempt.password);
    try {
      sign_in(attempt.password);
      ADD_FAILURE() << "signed in";
    } catch (const InvalidCredentialsException& error) {
      // The type name is prefixed by hand so that attempt.failure reads in the same "Type:
      // message" form failure_of produces elsewhere.
      EXPECT_EQ(std::string("InvalidCredentialsException: ") + error.what(), attempt.failure);
      EXPECT_EQ(error.lockingTime(), attempt.lockingTime);
    }
    EXPECT_FALSE(adapter_->isAuthenticated());
  }
}

// Both calls need a sign-in first. The model comes from the gateway ("ZXHN F660" set in the
// options), while detectRouter reports firmware "unknown". Full firmware details come only from
// getFirmwareInfo reading the device page. Reboot is the only capability claimed.
TEST_F(FSeriesAdapterTest, ModelAndDevicePageComeFromTheGateway) {
  sim::FSeriesOptions options;
  options.model = "ZXHN F660";
  start(options);
  EXPECT_THROW((void)adapter_->detectRouter(), NotAuthenticatedException);
  EXPECT_THROW((void)adapter_->getFirmwareInfo(), NotAuthenticatedException);
  sign_in();
  const RouterInfo info = adapter_->detectRouter();
  EXPECT_EQ(info.gatewayIp, sim_->address());
  EXPECT_EQ(info.manufacturer, "ZTE");
  EXPECT_EQ(info.model, "ZXHN F660");
  EXPECT_EQ(info.firmwareVersion, "unknown");
  EXPECT_EQ(info.isp, "WE Telecom Egypt");
  EXPECT_TRUE(info.capabilities.reboot);
  EXPECT_FALSE(info.capabilities.listDevices || info.capabilities.readWifi);
  EXPECT_EQ(adapter_->getFirmwareInfo(),
            (FirmwareInfo{"ZXHN F660", "ZTEGC8F21A37", "V9.0", "V9.0.11P1N12", "V9.0.11P1N12"}));
}

// Each step fails with its own message. A non-200 status and an empty 200 body both give
// AuthenticationFailedException naming the step and status; the empty case reads "returned HTTP
// 200". A non-empty loginErrMsg or a positive lockingTime is treated as bad credentials even when
// a sess_token is present.
TEST(FSeriesSignIn, EachStepsAnswerHasItsOwnFailure) {
  struct Case {
    const char* name;
    std::function<void(Script&)> change;
    std::string failure;
  };
  const std::vector<Case> cases{
      {"bootstrap refused", [](Script& s) { s.bootstrap = answer("", 500); },
       "AuthenticationFailedException: F-series bootstrap returned HTTP 500"},
      {"bootstrap empty", [](Script& s) { s.bootstrap = answer(""); },
       "AuthenticationFailedException: F-series bootstrap returned HTTP 200"},
      {"salt missing", [](Script& s) { s.salt = answer("no", 404); },
       "AuthenticationFailedException: F-series salt GET returned HTTP 404"},
      {"salt empty", [](Script& s) { s.salt = answer(""); },
       "AuthenticationFailedException: F-series salt GET returned HTTP 200"},
      {"login refused", [](Script& s) { s.login = answer("x", 502); },
       "AuthenticationFailedException: F-series login POST returned HTTP 502"},
      {"login without token", [](Script& s) { s.login = answer(R"({"loginErrMsg":""})"); },
       "AuthenticationFailedException: F-series login POST returned no sess_token \u2014 "
       "firmware may use a different login endpoint."},
      {"error message",
       [](Script& s) { s.login = answer(R"({"loginErrMsg":"bad","sess_token":"x"})"); },
       "InvalidCredentialsException: Invalid router credentials"},
      {"locked", [](Script& s) { s.login = answer(R"({"lockingTime": 60,"sess_token":"x"})"); },
       "InvalidCredentialsException: Invalid router credentials (router locked for 60s)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script script;
    c.change(script);
    ScriptedGateway gateway(script);
    http::HttpState http;
    auto adapter = adapter_at(gateway.address(), http);
    // failure_of runs the call and returns "ExceptionType: message", which is why the expected
    // strings carry the type name.
    EXPECT_EQ(failure_of([&] { adapter->authenticate("admin", "pw", {}); }), c.failure);
    EXPECT_FALSE(adapter->isAuthenticated());
  }
}

// The bootstrap may be a query string, percent-decoded so "x%2By" becomes "x+y". The salt may be
// quoted and padded ("5150"), and the login may answer in XML. The password is sha256_hex of
// password then salt.
TEST(FSeriesSignIn, AnswersInOtherFormsStillSignIn) {
  struct Case {
    const char* name;
    std::function<void(Script&)> change;
    std::string salt;
    std::string bootstrap;
    std::string session;
  };
  const std::vector<Case> cases{
      {"plain JSON", [](Script&) {}, "48213907", "boot", "abc"},
      {"query-string bootstrap and quoted salt",
       [](Script& s) {
         s.bootstrap = answer("sess_token=x%2By&lockingTime=0");
         s.salt = answer(R"(<ajax_response_xml_root>" 5150 "</ajax_response_xml_root>)");
       },
       "5150", "x+y", "abc"},
      {"XML login answer",
       [](Script& s) {
         s.login = answer("<r><loginErrMsg></loginErrMsg><sess_token>t-1</sess_token></r>");
       },
       "48213907", "boot", "t-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script script;
    c.change(script);
    ScriptedGateway gateway(script);
    http::HttpState http;
    auto adapter = adapter_at(gateway.address(), http);
    adapter->authenticate("admin", "pw", {});
    EXPECT_TRUE(adapter->isAuthenticated());
    adapter->rebootRouter();
    const auto requests = gateway.requests();
    // At least bootstrap, salt, login, landing page and reboot; index 2 is the login and the last
    // is the reboot form.
    ASSERT_GE(requests.size(), 5U);
    const auto login = sim::parse_form(requests[2].body);
    EXPECT_EQ(sim::form_value(login, "Password"), sim::fseries::sha256_hex("pw" + c.salt));
    EXPECT_EQ(sim::form_value(login, "_sessionTOKEN"), c.bootstrap);
    EXPECT_EQ(sim::form_value(sim::parse_form(requests.back().body), "_sessionTOKEN"), c.session);
  }
}

// Only the prefix is checked: the transport's own error text follows it and is not fixed.
TEST(FSeriesSignIn, UnreachableGatewayIsNamedAsSuch) {
  http::HttpState http;
  auto adapter = adapter_at("127.0.0.254", http);
  const std::string failure = failure_of([&] { adapter->authenticate("admin", "pw", {}); });
  EXPECT_TRUE(failure.starts_with("RouterUnreachableException: F-series bootstrap GET failed: "))
      << failure;
}

// A 404 device page and a 200 page with no readable fields both mean unsupported, but each has its
// own reason in parentheses.
TEST(FSeriesFirmware, APageNotServedOrNotReadIsUnsupported) {
  struct Case {
    const char* name;
    sim::HttpResponse device;
    std::string failure;
  };
  const std::string unsupported =
      "CapabilityNotSupportedException: Capability not supported on this router: getFirmwareInfo ";
  const std::vector<Case> cases{
      {"not served", answer("", 404),
       unsupported + "(device-info page not served \u2014 needs WE FW capture)"},
      {"another page", answer("<title>F670L</title><p>Please login</p>"),
       unsupported + "(parser missed all fields \u2014 share a capture)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script script;
    script.device = c.device;
    ScriptedGateway gateway(script);
    http::HttpState http;
    auto adapter = adapter_at(gateway.address(), http);
    adapter->authenticate("admin", "pw", {});
    EXPECT_EQ(failure_of([&] { (void)adapter->getFirmwareInfo(); }), c.failure);
  }
}

// A failing landing page does not fail the sign-in; the model falls back to the generic "ZXHN
// F-series".
TEST(FSeriesIdentity, ALandingPageThatFailsNamesTheGenericModel) {
  Script script;
  script.landing = answer("", 500);
  ScriptedGateway gateway(script);
  http::HttpState http;
  auto adapter = adapter_at(gateway.address(), http);
  adapter->authenticate("admin", "pw", {});
  EXPECT_EQ(adapter->detectRouter().model, "ZXHN F-series");
}

// After sign-in the adapter is pointed at a listener standing for a gateway that goes down
// mid-request. The test expects the reboot to count as done instead of throwing.
TEST_F(FSeriesAdapterTest, RebootCutShortByTheGatewayGoingDownCountsAsDone) {
  start();
  sign_in();
  ResettingListener going_down;
  adapter_->setGatewayIp(going_down.address());
  EXPECT_NO_THROW(adapter_->rebootRouter());
}

// A failed sign-in is included so the wrong password's path is covered too. The "signed in" line
// shows capture worked, which gives the absence checks meaning.
TEST_F(FSeriesAdapterTest, NeitherPasswordNorTokensReachTheLog) {
  start();
  std::string session;
  const std::string log = log_written_by([&] {
    EXPECT_THROW(sign_in("wrong-password-1"), InvalidCredentialsException);
    sign_in();
    session = sim_->router().session_tokens().begin()->second;
    (void)adapter_->detectRouter();
    (void)adapter_->getFirmwareInfo();
    adapter_->logout();
  });
  EXPECT_NE(log.find("zte-fxxx: signed in"), std::string::npos) << "the log was written at all";
  for (const std::string& secret :
       {std::string(sim::kFSeriesDefaultPassword), std::string("wrong-password-1"), session}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace quorvel::testing
