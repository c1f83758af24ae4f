// The H188A adapter reached as the interface reaches it: router_open and router_call through the
// dispatcher, with the engine's commands and the registry's factories, against the simulator.
#include <gtest/gtest.h>

#include "host/core/dispatcher.hpp"
#include "routers/engine/engine_commands.hpp"
#include "routers/registry/adapter_factories.hpp"
#include "tests/zte_h188a_support/simulated_h188a.hpp"

namespace quorvel::router::h188a {
namespace {

// Each test gets a simulator built from options(), a registry holding the engine's commands, and a
// dispatcher over a two-worker pool, so every check goes through command names and JSON arguments
// just as the interface sends them.
class CommandChannelTest : public testing::H188aSimTest {
 protected:
  // registry_ and pool_ are declared before dispatcher_, so both exist before the dispatcher takes
  // them. The base is built first and supplies http_, which the engine's adapter context wraps.
  CommandChannelTest() : H188aSimTest(options()), pool_(2), dispatcher_(registry_, pool_) {
    register_router_engine_commands(
        registry_,
        std::make_shared<RouterEngine>(builtin_adapter_factories(), AdapterContext{*http_, {}}));
  }

  // The lockout test expects a wrong password to bring back lockingTime 30 within three attempts,
  // and it relies on this threshold and locking time.
  static sim::H188aOptions options() {
    sim::H188aOptions options;
    options.lock_threshold = 2;
    options.locking_time = std::chrono::seconds(30);
    return options;
  }

  Outcome run(std::string_view command, const Json& args) {
    return dispatcher_.dispatch(command, args);
  }

  // The gateway is given as a full https URL with a trailing slash, while the detectRouter test
  // expects gatewayIp to come back as the bare address. The payload of a successful open is the
  // session handle string that every later call passes.
  std::string open() {
    const auto out = run("router_open", {{"adapterId", "zte-h188a-v6"},
                                         {"gatewayIp", "https://" + sim_->address() + "/"}});
    EXPECT_TRUE(out.ok) << out.payload.dump();
    return out.payload.get<std::string>();
  }

  // Arguments are positional, so the default empty array stands for an operation called with no
  // arguments.
  Outcome call(const std::string& session, const char* op, Json args = Json::array()) {
    return run("router_call", {{"session", session}, {"op", op}, {"args", std::move(args)}});
  }

  CommandRegistry registry_;
  WorkerPool pool_;
  Dispatcher dispatcher_;
};

// A refused sign-in answers ok false with a name and message record. A successful one answers ok
// with a null payload.
TEST_F(CommandChannelTest, AuthenticateAnswersTheErrorRecordThenNull) {
  const auto session = open();
  EXPECT_EQ(call(session, "isAuthenticated").payload, false);

  const auto wrong = call(session, "authenticate", Json::array({"admin", "wrong"}));
  EXPECT_FALSE(wrong.ok);
  EXPECT_EQ(wrong.payload, (Json{{"name", "InvalidCredentialsException"},
                                 {"message", "Invalid router credentials"}}));

  const auto right =
      call(session, "authenticate", Json::array({"admin", sim::kH188aDefaultPassword}));
  EXPECT_TRUE(right.ok) << right.payload.dump();
  EXPECT_EQ(right.payload, nullptr);
  EXPECT_EQ(call(session, "isAuthenticated").payload, true);
  // Closing the session also answers null.
  EXPECT_EQ(run("router_close", {{"session", session}}).payload, nullptr);
}

TEST_F(CommandChannelTest, LockedRouterErrorCarriesLockingTime) {
  const auto session = open();
  Outcome last;
  // The loop stops at the first answer that carries lockingTime, so the final check sees the
  // locked answer whichever attempt the simulator locks on. ASSERT_FALSE ends the test if any
  // attempt signs in.
  for (int attempt = 0; attempt < 3; ++attempt) {
    last = call(session, "authenticate", Json::array({"admin", "wrong"}));
    ASSERT_FALSE(last.ok);
    if (last.payload.contains("lockingTime")) break;
  }
  EXPECT_EQ(last.payload, (Json{{"name", "InvalidCredentialsException"},
                                {"message", "Invalid router credentials (router locked for 30s)"},
                                {"lockingTime", 30}}));
}

// detectRouter answers on a freshly opened session without authenticate being called first.
TEST_F(CommandChannelTest, DetectRouterNeedsNoSession) {
  const auto session = open();
  const auto info = call(session, "detectRouter");
  ASSERT_TRUE(info.ok) << info.payload.dump();
  EXPECT_EQ(info.payload["gatewayIp"], sim_->address());
  EXPECT_EQ(info.payload["manufacturer"], "ZTE");
  EXPECT_EQ(info.payload["model"], "ZXHN H188A");
  EXPECT_EQ(info.payload["firmwareVersion"], "V6.0");
  EXPECT_EQ(info.payload["isp"], "WE Telecom Egypt");
  const auto& sections = info.payload["capabilities"]["supportedSections"];
  // The adapter advertises 23 sections, "overview" comes first, and "dataUsage" is not among them.
  EXPECT_EQ(sections.size(), 23u);
  EXPECT_EQ(sections.front(), "overview");
  EXPECT_EQ(std::find(sections.begin(), sections.end(), "dataUsage"), sections.end());
}

TEST_F(CommandChannelTest, SignedInOperationAndLogoutThroughTheChannel) {
  const auto session = open();
  ASSERT_TRUE(call(session, "authenticate", Json::array({"admin", sim::kH188aDefaultPassword})).ok);
  const auto timeout = call(session, "getIdleTimeout");
  ASSERT_TRUE(timeout.ok) << timeout.payload.dump();
  // The value is compared with the simulator's own idle_timeout_minutes, so it has to come from
  // the router and not from a default.
  EXPECT_EQ(timeout.payload, sim_->state().idle_timeout_minutes);
  EXPECT_EQ(call(session, "logout").payload, nullptr);
  EXPECT_EQ(call(session, "isAuthenticated").payload, false);
  // After logout, a signed-in operation is refused with a NotAuthenticatedException record and
  // does not sign in again.
  const auto after = call(session, "getIdleTimeout");
  EXPECT_FALSE(after.ok);
  EXPECT_EQ(after.payload["name"], "NotAuthenticatedException");
}

TEST_F(CommandChannelTest, UnknownOperationsAndWrongArgumentsAreRefused) {
  const auto session = open();
  struct Case {
    const char* op;
    Json args;
    const char* mentions;
  };
  // Argument errors come back as a plain string rather than an error record, and the string names
  // the operation or the argument at fault. The cases are an unknown operation, one argument too
  // few, a number as the password, one argument too many, and an unknown band "ghz7".
  const Case cases[] = {
      {"fetchEverything", Json::array(), "fetchEverything"},
      {"authenticate", Json::array({"admin"}), "authenticate"},
      {"authenticate", Json::array({"admin", 5}), "password"},
      {"authenticate", Json::array({"admin", "pw", nullptr, "extra"}), "authenticate"},
      {"changeWifiPassword", Json::array({"longenough", "ghz7"}), "band"},
  };
  for (const auto& c : cases) {
    const auto out = call(session, c.op, c.args);
    EXPECT_FALSE(out.ok) << c.op << " " << c.args.dump();
    ASSERT_TRUE(out.payload.is_string()) << out.payload.dump();
    EXPECT_NE(out.payload.get<std::string>().find(c.mentions), std::string::npos)
        << out.payload.get<std::string>();
  }
  // Nothing reached the router.
  EXPECT_TRUE(sim_->request_log().empty());

  // An adapter id with no factory is refused at open, and the message names that id.
  const auto unknownModel =
      run("router_open", {{"adapterId", "zte-h999"}, {"gatewayIp", sim_->address()}});
  EXPECT_FALSE(unknownModel.ok);
  EXPECT_NE(unknownModel.payload.get<std::string>().find("zte-h999"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::router::h188a
