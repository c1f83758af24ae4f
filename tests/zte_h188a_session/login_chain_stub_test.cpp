// The sign-in chain against scripted answers that a faithful router simulator never gives.
#include <gtest/gtest.h>

#include "host/http/http_bridge.hpp"
#include "routers/common/digest.hpp"
#include "routers/common/form_encoding.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"
#include "tests/zte_h188a_session/stub_router.hpp"

namespace quorvel::router::h188a {
namespace {

using testing::StubRouter;

// The stub is scripted for a complete successful sign-in, and each test overrides one answer to
// steer the chain. The session reaches the stub through http_ and learns its address from a
// callback.
class LoginChainStubTest : public ::testing::Test {
 protected:
  LoginChainStubTest() : session_(http_, [this] { return stub_.address(); }) {
    testing::script_successful_sign_in(stub_);
  }

  // Signs in and answers the failure's kind and message, or "ok".
  std::pair<std::string, std::string> sign_in(const std::string& password = "pw") {
    try {
      // A null progress callback means the sign-in reports no progress.
      session_.authenticate("admin", password, nullptr);
      return {"ok", ""};
    } catch (const AdapterException& error) {
      return {error.name(), error.what()};
    }
  }

  StubRouter stub_;
  http::HttpState http_;  // closes its kept-alive connections before the stub stops
  H188aSession session_;
};

// The scripted sign-in makes five requests, and the fourth is the login POST. Its Password field
// is the SHA-256 hex of the raw password followed by the scripted salt "abc". The fields go in the
// order Password, Username, _sessionTOKEN, action, and the token "boot-1" comes from the bootstrap
// step. The space in the password is hashed as it is, and the hex hash needs no form escaping.
TEST_F(LoginChainStubTest, PostsTheSaltedHashInTheDocumentedFieldOrder) {
  ASSERT_EQ(sign_in("s3cret pass").first, "ok");
  EXPECT_EQ(session_.session_token(), "tok1");
  const auto requests = stub_.requests();
  ASSERT_EQ(requests.size(), 5u);
  const auto& post = requests[3];
  ASSERT_EQ(post.method + " " + post.tag, "POST login_entry");
  const std::string hash = sha256_hex("s3cret passabc");
  EXPECT_EQ(post.body, "Password=" + hash + "&Username=admin&_sessionTOKEN=boot-1&action=login");
  const auto header = [&](const char* name) {
    auto found = post.headers.find(name);
    return found == post.headers.end() ? std::string("<none>") : found->second;
  };
  EXPECT_EQ(header("Content-Type"), "application/x-www-form-urlencoded; charset=UTF-8");
  EXPECT_EQ(header("X-Requested-With"), "XMLHttpRequest");
  EXPECT_EQ(header("Accept"), "application/json, text/javascript, */*; q=0.01");
  // Request 2 is the salt fetch. It asks for XML, while the login POST asks for JSON.
  EXPECT_EQ(requests[2].headers.find("Accept")->second, "application/xml, text/xml, */*; q=0.01");
}

TEST_F(LoginChainStubTest, LoginAnswersThatRefuseOrPuzzle) {
  struct Case {
    const char* answer;
    const char* kind;
    const char* message;
    std::optional<std::int64_t> lockingTime;
  };
  // A numeric lockingTime above 0 makes a locked refusal that carries the time. lockingTime 0 with
  // promptMsg, or a loginErrMsg, is a plain refusal without a time. A string "30", an empty
  // object, a body that is not JSON (shown as {}), and login_need_refresh 0 are all unexpected
  // shapes.
  const Case cases[] = {
      {R"({"lockingTime":30})", "InvalidCredentialsException",
       "Invalid router credentials (router locked for 30s)", 30},
      {R"({"promptMsg":"wrong","lockingTime":0})", "InvalidCredentialsException",
       "Invalid router credentials", std::nullopt},
      {R"({"loginErrMsg":"bad password"})", "InvalidCredentialsException",
       "Invalid router credentials", std::nullopt},
      {R"({"lockingTime":"30"})", "AuthenticationFailedException",
       "Login chain failed at submit_login: unexpected response shape: {\"lockingTime\":\"30\"}",
       std::nullopt},
      {"{}", "AuthenticationFailedException",
       "Login chain failed at submit_login: unexpected response shape: {}", std::nullopt},
      {"not json at all", "AuthenticationFailedException",
       "Login chain failed at submit_login: unexpected response shape: {}", std::nullopt},
      {R"({"login_need_refresh":0,"promptMsg":""})", "AuthenticationFailedException",
       "Login chain failed at submit_login: unexpected response shape: "
       "{\"login_need_refresh\":0,\"promptMsg\":\"\"}",
       std::nullopt},
  };
  // One session runs every case, and only the login POST answer changes. The checks after each
  // case show that a failure leaves the session without authentication or a token, so the next
  // case starts clean.
  for (const auto& c : cases) {
    stub_.on("POST", "login_entry", StubRouter::Answer{200, c.answer, "application/json"});
    try {
      session_.authenticate("admin", "pw", nullptr);
      ADD_FAILURE() << c.answer << " signed in";
    } catch (const AdapterException& error) {
      EXPECT_EQ(error.name(), c.kind) << c.answer;
      EXPECT_EQ(std::string(error.what()), c.message) << c.answer;
      // Only InvalidCredentialsException has a lockingTime to compare.
      if (const auto* invalid = dynamic_cast<const InvalidCredentialsException*>(&error)) {
        EXPECT_EQ(invalid->lockingTime(), c.lockingTime) << c.answer;
      }
    }
    EXPECT_FALSE(session_.isAuthenticated());
    EXPECT_FALSE(session_.session_token().has_value());
  }
}

// The body is 9 characters of prefix followed by 400 q's, and the excerpt keeps its first 200
// characters. That leaves 191 q's and no closing quote or brace.
TEST_F(LoginChainStubTest, UnexpectedShapeIsCutTo200Characters) {
  const std::string long_text(400, 'q');
  stub_.on("POST", "login_entry",
           StubRouter::Answer{200, R"({"note":")" + long_text + R"("})", "application/json"});
  const auto [kind, message] = sign_in();
  EXPECT_EQ(kind, "AuthenticationFailedException");
  const std::string prefix = "Login chain failed at submit_login: unexpected response shape: ";
  ASSERT_EQ(message.substr(0, prefix.size()), prefix);
  EXPECT_EQ(message.substr(prefix.size()), (R"({"note":")" + long_text).substr(0, 200));
}

TEST_F(LoginChainStubTest, EachStepNamesItsOwnFailure) {
  struct Case {
    const char* method;
    const char* tag;
    StubRouter::Answer answer;
    const char* message;
  };
  // Each step has its own name: reach_router fetches the landing page, bootstrap_token and
  // fetch_salt are GETs, and submit_login is the POST. An empty sess_token counts as missing, as a
  // non-JSON body does. A salt of only whitespace inside the root is empty. A 302 is a failure and
  // is not followed.
  const Case cases[] = {
      {"GET", "", {503, "busy"}, "Login chain failed at reach_router: unexpected status 503"},
      {"GET", "login_entry", {500, "{}"}, "Login chain failed at bootstrap_token: status 500"},
      {"GET",
       "login_entry",
       {200, R"({"sess_token":""})"},
       "Login chain failed at bootstrap_token: response missing sess_token"},
      {"GET",
       "login_entry",
       {200, "<html>"},
       "Login chain failed at bootstrap_token: response missing sess_token"},
      {"GET", "login_token", {404, ""}, "Login chain failed at fetch_salt: status 404"},
      {"GET",
       "login_token",
       {200, R"(<?xml version="1.0"?><ajax_response_xml_root> </ajax_response_xml_root>)"},
       "Login chain failed at fetch_salt: empty salt response"},
      {"POST", "login_entry", {302, ""}, "Login chain failed at submit_login: status 302"},
  };
  for (const auto& c : cases) {
    // The script is restored before each override, so only one step fails in each case.
    testing::script_successful_sign_in(stub_);
    stub_.on(c.method, c.tag, c.answer);
    const auto [kind, message] = sign_in();
    EXPECT_EQ(kind, "AuthenticationFailedException") << c.message;
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(LoginChainStubTest, ShellWithoutTokenFailsTheLastStep) {
  // The login answer switches the landing page to an admin shell that has no _sessionTmpToken.
  // login_need_refresh 1 is taken as success, so the failure only shows up at load_shell.
  stub_.on("POST", "login_entry", [this](const StubRouter::Request&) {
    stub_.on("GET", "", StubRouter::Answer{200, "<div id=\"mainNavigator\"></div>"});
    return StubRouter::Answer{200, R"({"login_need_refresh":1})", "application/json"};
  });
  EXPECT_EQ(sign_in().second,
            "Login chain failed at load_shell: admin shell did not embed _sessionTmpToken (auth "
            "state may not have stuck)");
}

TEST_F(LoginChainStubTest, UnreachableRouterNamesTheBridgeFailure) {
  // Nothing listens on loopback port 1, so the chain fails at its first step with the bridge's
  // "Network: " text.
  H188aSession nowhere(http_, [] { return std::string("127.0.0.1:1"); });
  try {
    nowhere.authenticate("admin", "pw", nullptr);
    FAIL() << "signed in to a closed port";
  } catch (const AuthenticationFailedException& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Login chain failed at reach_router: Network: ", 0),
              0u)
        << error.what();
  }
}

TEST_F(LoginChainStubTest, FailedTakeoverPostShowsItsOwnMessage) {
  // A landing page offering preempt_sessid leads to a takeover POST. When its connection drops,
  // the failure has its own message and is not reported as a named chain step.
  stub_.on("GET", "", StubRouter::Answer{200, R"(<input name="preempt_sessid" value="p1">)"});
  StubRouter::Answer dropped;
  dropped.dropConnection = true;
  stub_.on("POST", "login_preempt", dropped);
  const auto [kind, message] = sign_in();
  EXPECT_EQ(kind, "AuthenticationFailedException");
  EXPECT_EQ(message.rfind("Could not displace stale admin session: Network: ", 0), 0u) << message;
}

TEST_F(LoginChainStubTest, TakeoverAnswerIsNotExaminedButTheReloadIs) {
  // The preempt post "succeeds" with an error status, and the page keeps offering the takeover.
  stub_.on("GET", "", StubRouter::Answer{200, R"(<input name="preempt_sessid" value="p1">)"});
  // The preempt POST's 500 is not checked. The landing page is then fetched three more times, each
  // still offering takeover, and no second preempt is sent before the chain fails.
  stub_.on("POST", "login_preempt", StubRouter::Answer{500, "oops"});
  const auto [kind, message] = sign_in();
  EXPECT_EQ(message,
            "Login chain failed at reload_after_recovery: expected login form, got takeover");
  const auto lines = stub_.request_lines();
  EXPECT_EQ(lines,
            (std::vector<std::string>{"GET /", "POST login_preempt", "GET /", "GET /", "GET /"}));
  // The preempt body carries the id taken from the page, then action=preempt.
  EXPECT_EQ(stub_.requests()[1].body, "preempt_sessid=p1&action=preempt");
}

TEST_F(LoginChainStubTest, NoAddressMeansNotOnLocalNetwork) {
  // An empty address fails right after the connecting report, before any request. admin_url
  // refuses the same missing address with OperationFailedException.
  H188aSession unset(http_, [] { return std::string(); });
  std::vector<AuthProgress> seen;
  try {
    unset.authenticate("admin", "pw", [&](AuthProgress p) { seen.push_back(p); });
    FAIL();
  } catch (const NotOnLocalNetworkException& error) {
    EXPECT_EQ(std::string(error.what()),
              "No private LAN gateway resolved \u2014 call detectRouter() with a known IP");
  }
  EXPECT_EQ(seen, std::vector<AuthProgress>{AuthProgress::connecting});
  EXPECT_THROW((void)unset.admin_url("/"), OperationFailedException);
}

// A full sign-in reports three states in order. A failure at submit_login stops after
// submittingCredentials and never reports rehydratingSession.
TEST_F(LoginChainStubTest, ProgressStatesInOrderAndNoneAfterAFailure) {
  std::vector<AuthProgress> seen;
  session_.authenticate("admin", "pw", [&](AuthProgress p) { seen.push_back(p); });
  EXPECT_EQ(seen, (std::vector<AuthProgress>{AuthProgress::connecting,
                                             AuthProgress::submittingCredentials,
                                             AuthProgress::rehydratingSession}));
  seen.clear();
  testing::script_successful_sign_in(stub_);  // back to the login form
  stub_.on("POST", "login_entry", StubRouter::Answer{200, "{}", "application/json"});
  EXPECT_THROW(session_.authenticate("admin", "pw", [&](AuthProgress p) { seen.push_back(p); }),
               AuthenticationFailedException);
  EXPECT_EQ(seen, (std::vector<AuthProgress>{AuthProgress::connecting,
                                             AuthProgress::submittingCredentials}));
}

}  // namespace
}  // namespace quorvel::router::h188a
