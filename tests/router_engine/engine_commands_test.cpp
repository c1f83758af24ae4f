/*
 * Tests the router engine's commands end to end through a real Dispatcher and WorkerPool.
 * router_open creates a FakeAdapter session. router_call checks the operation and its JSON
 * arguments before the adapter runs. router_cancel and router_close stop in-flight calls by call
 * id or by session. A FakeLog shared with the adapter factory lets tests count live adapters, read
 * the calls adapters recorded, and see how many pings are running. An Outcome is either ok with
 * the operation's JSON value, or not ok with a plain string for command-level refusals or an error
 * record for adapter failures.
 */
#include "routers/engine/engine_commands.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "host/core/dispatcher.hpp"
#include "host/http/http_bridge.hpp"
#include "tests/router_engine/engine_calls.hpp"
#include "tests/router_engine/fake_adapter.hpp"

namespace quorvel::router {
namespace {

using testing::FakeAdapter;
using testing::FakeLog;
using namespace std::chrono_literals;

class RouterEngineCommandsTest : public ::testing::Test {
 protected:
  RouterEngineCommandsTest() : pool_(4), dispatcher_(registry_, pool_) {
    AdapterFactoryTable factories;
    // The factory ignores the gateway and context and copies the shared log_ pointer. Every
    // adapter in the fixture therefore writes to one log, and adapters_alive counts all sessions
    // still held.
    factories.emplace("fake-model", [log = log_](const std::string&, const AdapterContext&) {
      return std::make_unique<FakeAdapter>(log);
    });
    // The context gets the fixture's HTTP state and an empty tool set; FakeAdapter uses neither.
    register_router_engine_commands(
        registry_, std::make_shared<RouterEngine>(std::move(factories), AdapterContext{http_, {}}));
  }

  Outcome run(std::string_view command, const Json& args) {
    return dispatcher_.dispatch(command, args);
  }

  std::string open(const char* gateway = "192.168.1.1") {
    return testing::open_session(dispatcher_, "fake-model", gateway);
  }

  Outcome call(const std::string& session, const char* op, Json args = Json::array(),
               std::optional<std::string> call_id = std::nullopt) {
    return testing::call_operation(dispatcher_, session, op, std::move(args), call_id);
  }

  // Starts a ping that only a cancellation ends, and waits until the adapter is inside it.
  std::future<Outcome> start_ping(const std::string& session, const char* call_id) {
    // Records the running count first, then spins until it changes. This means the adapter has
    // entered pingHost, so a cancel or close sent afterwards hits a call in progress rather than
    // one not yet started.
    const int before = log_->pings_running;
    // std::launch::async puts the call on its own thread, so the test thread stays free to send
    // the cancel or close.
    auto pending = std::async(std::launch::async, [this, session, call_id] {
      return call(session, "pingHost", Json::array({"127.0.0.1"}), call_id);
    });
    while (log_->pings_running == before) std::this_thread::sleep_for(1ms);
    return pending;
  }

  std::shared_ptr<FakeLog> log_ = std::make_shared<FakeLog>();
  http::HttpState http_;
  CommandRegistry registry_;
  WorkerPool pool_;
  // Declared after registry_ and pool_. Members are built in declaration order, so both exist
  // before the dispatcher is constructed from them.
  Dispatcher dispatcher_;
};

// Each open yields a distinct session id and its own adapter. The first address has its scheme and
// slashes stripped before the adapter sees it.
TEST_F(RouterEngineCommandsTest, OpenGivesANewSignedOutAdapterAtTheNormalisedAddress) {
  const auto first = open("HTTPS://192.168.1.1//");
  const auto second = open();
  EXPECT_NE(first, second);
  EXPECT_EQ(log_->adapters_alive, 2);

  EXPECT_EQ(call(first, "isAuthenticated").payload, false);
  const auto info = call(first, "detectRouter");
  ASSERT_TRUE(info.ok);
  // RouterInfo's unset optional field does not appear in the JSON at all. Capabilities use
  // camelCase keys, and sections appear by their names.
  EXPECT_EQ(
      info.payload.dump(),
      R"({"gatewayIp":"192.168.1.1","manufacturer":"Fake","model":"Model 1","firmwareVersion":"1.0","capabilities":{"readWifi":true,"changeWifiPassword":false,"changeWifiSsid":false,"listDevices":true,"reboot":false,"readDsl":false,"supportedSections":["overview","wifi"]}})");
}

TEST_F(RouterEngineCommandsTest, TheAddressCanBeMovedBeforeSigningIn) {
  const auto session = open();
  ASSERT_TRUE(call(session, "setGatewayIp", Json::array({"http://127.0.0.2/"})).ok);
  EXPECT_EQ(call(session, "detectRouter").payload["gatewayIp"], "127.0.0.2");
}

// An unknown model is named in the refusal. An address that normalises to empty is refused. A
// missing gatewayIp fails argument checking with the field named. None of these refusals leaves an
// adapter alive.
TEST_F(RouterEngineCommandsTest, OpenRefusesUnknownModelsAndEmptyAddresses) {
  auto out = run("router_open", {{"adapterId", "no-such-model"}, {"gatewayIp", "192.168.1.1"}});
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.payload, "router_open: unknown adapter id \"no-such-model\"");
  out = run("router_open", {{"adapterId", "fake-model"}, {"gatewayIp", "https://"}});
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.payload, "router_open: gatewayIp is empty");
  out = run("router_open", {{"adapterId", "fake-model"}});
  EXPECT_FALSE(out.ok);
  EXPECT_NE(out.payload.get<std::string>().find("gatewayIp"), std::string::npos);
  EXPECT_EQ(log_->adapters_alive, 0);
}

TEST_F(RouterEngineCommandsTest, CallsAnswerRecordsValuesOrNull) {
  const auto session = open();
  auto out = call(session, "authenticate", Json::array({"admin", "good"}));
  ASSERT_TRUE(out.ok) << out.payload.dump();
  // An operation with no value answers null; operations with values answer them as JSON.
  EXPECT_TRUE(out.payload.is_null());
  EXPECT_EQ(call(session, "isAuthenticated").payload, true);
  EXPECT_EQ(call(session, "getIdleTimeout").payload, 10);
  EXPECT_EQ(
      call(session, "getWifiInfo").payload.dump(),
      R"({"ssid":"Home","password":"","band":"ghz5","enabled":true,"security":"mixed","apInstId":""})");

  // Trailing optional arguments may be left out or null.
  EXPECT_TRUE(call(session, "changeWifiPassword", Json::array({"pw1"})).ok);
  // A null trailing argument is treated like a missing one, so pw2 is logged with "(none)" just as
  // pw1 is.
  EXPECT_TRUE(call(session, "changeWifiPassword", Json::array({"pw2", nullptr})).ok);
  EXPECT_TRUE(call(session, "changeWifiPassword", Json::array({"pw3", "ghz5"})).ok);
  EXPECT_TRUE(call(session, "addDohBlockRule", Json::array({"AA:BB"})).ok);
  // The label and the host list pass through. The log shows the list's size: 1 here, against 0
  // when the list is left out.
  EXPECT_TRUE(call(session, "addDohBlockRule", Json::array({"AA:BB", "kid", {"x.example"}})).ok);
  // A null onProgress is accepted; only a non-null value is refused (see the cases below).
  EXPECT_TRUE(call(session, "authenticate", Json::array({"admin", "good", nullptr})).ok);
  EXPECT_TRUE(call(session, "addPortForwardRule",
                   Json::array({{{"name", "web"},
                                 {"enabled", true},
                                 {"protocol", "both"},
                                 {"externalStart", 80},
                                 {"externalEnd", 80},
                                 {"internalStart", 80},
                                 {"internalEnd", 80},
                                 {"internalHost", "192.168.1.2"}}}))
                  .ok);
  // One entry per call that reached a logging method, in call order. Getters log nothing, and the
  // authenticate repeated with a null third argument adds a second entry.
  EXPECT_EQ(log_->snapshot(), (std::vector<std::string>{
                                  "authenticate admin",
                                  "changeWifiPassword pw1 (none)",
                                  "changeWifiPassword pw2 (none)",
                                  "changeWifiPassword pw3 ghz5",
                                  "addDohBlockRule AA:BB (none) 0",
                                  "addDohBlockRule AA:BB kid 1",
                                  "authenticate admin",
                                  "addPortForwardRule web both",
                              }));
}

// Every case fails in router_call's argument checking. Arguments are named by 1-based position and
// parameter name, and null counts as missing for a required argument. Extra arguments are counted
// against the maximum. A bad field inside an object argument is named by its path. Parameters that
// cannot travel as JSON, such as a signal or a callback, accept only null.
TEST_F(RouterEngineCommandsTest, BadOperationsAndArgumentsAreRefusedBeforeTheAdapterRuns) {
  const auto session = open();
  struct Case {
    const char* op;
    Json args;
    const char* message;
  };
  const Case cases[] = {
      {"getEverything", Json::array(),
       "invalid args for command router_call: unknown operation \"getEverything\""},
      {"changeWifiSsid", Json::object({{"ssid", "x"}}),
       "invalid args for command router_call: changeWifiSsid: `args` must be a JSON array"},
      {"changeWifiSsid", Json::array(),
       "invalid args for command router_call: changeWifiSsid: argument 1 (ssid) is missing"},
      {"changeWifiSsid", Json::array({nullptr}),
       "invalid args for command router_call: changeWifiSsid: argument 1 (ssid) is missing"},
      {"changeWifiSsid", Json::array({"a", "b"}),
       "invalid args for command router_call: changeWifiSsid: takes at most 1 argument(s), got 2"},
      {"getWifiInfo", Json::array({1}),
       "invalid args for command router_call: getWifiInfo: takes at most 0 argument(s), got 1"},
      {"changeWifiPassword", Json::array({"pw", "5ghz"}),
       "invalid args for command router_call: changeWifiPassword: argument 2 (band) must be one "
       "of: ghz24, ghz5"},
      {"setIdleTimeout", Json::array({"10"}),
       "invalid args for command router_call: setIdleTimeout: argument 1 (minutes) must be an "
       "integer"},
      {"setDmzConfig", Json::array({{{"enabled", true}}}),
       "invalid args for command router_call: setDmzConfig: argument 1 (DmzConfig).internalClient "
       "is missing"},
      {"pingHost", Json::array({"127.0.0.1", {{"aborted", true}}}),
       "invalid args for command router_call: pingHost: argument 2 (signal) cannot be sent over "
       "the command channel; pass null"},
      {"authenticate", Json::array({"admin", "good", "callback"}),
       "invalid args for command router_call: authenticate: argument 3 (onProgress) cannot be "
       "sent over the command channel; pass null"},
  };
  for (const auto& c : cases) {
    const auto out = call(session, c.op, c.args);
    EXPECT_FALSE(out.ok) << c.op;
    EXPECT_EQ(out.payload, c.message);
  }
  // The empty log shows that every refusal happened before any adapter method ran.
  EXPECT_TRUE(log_->snapshot().empty());

  // The command's own arguments are checked as for every command.
  auto out = run("router_call", {{"session", session}, {"op", 5}});
  EXPECT_FALSE(out.ok);
  EXPECT_NE(out.payload.get<std::string>().find("`op`"), std::string::npos);
  out = run("router_call", {{"session", session}, {"op", "logout"}, {"callId", 1}});
  EXPECT_FALSE(out.ok);
  EXPECT_NE(out.payload.get<std::string>().find("`callId`"), std::string::npos);
}

// Adapter exceptions become JSON records with name and message. Some types add their own fields:
// lockingTime for bad credentials, and the adapter's id, vendor and model for the not-implemented
// error.
TEST_F(RouterEngineCommandsTest, AdapterErrorsTravelAsTheirRecords) {
  const auto session = open();
  auto out = call(session, "authenticate", Json::array({"admin", "bad"}));
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(
      out.payload.dump(),
      R"j({"name":"InvalidCredentialsException","message":"Invalid router credentials (router locked for 60s)","lockingTime":60})j");

  out = call(session, "getMacFilter");
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.payload["name"], "AdapterNotImplementedException");
  EXPECT_EQ(out.payload["adapterId"], "fake-model");
  EXPECT_EQ(out.payload["vendor"], "Fake");
  EXPECT_EQ(out.payload["model"], "Model 1");

  out = call(session, "backupConfig");
  EXPECT_EQ(
      out.payload.dump(),
      R"({"name":"CapabilityNotSupportedException","message":"Capability not supported on this router: backupConfig"})");

  out = call(session, "getDslInfo");
  // getDslInfo throws a std::logic_error, which is outside the adapter error family. It arrives
  // with the generic name "Error" and its what() text as the message.
  EXPECT_EQ(out.payload.dump(), R"({"name":"Error","message":"bad table row"})");
}

// The adapter lets a BridgeError through unwrapped, and it keeps the bridge's own record shape,
// kind plus message, instead of name plus message.
TEST_F(RouterEngineCommandsTest, ABridgeErrorTheAdapterLetsPassKeepsItsRecord) {
  const auto out = call(open(), "getFirmwareInfo");
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.payload.dump(), R"({"kind":"Network","message":"connection refused"})");
}

TEST_F(RouterEngineCommandsTest, CancelStopsALongPing) {
  const auto session = open();
  auto ping = start_ping(session, "call-1");
  const auto cancelled = run("router_cancel", {{"callId", "call-1"}});
  // The cancel answers null at once and does not wait for the call to end.
  EXPECT_TRUE(cancelled.ok);
  EXPECT_TRUE(cancelled.payload.is_null());
  // The fake ping would otherwise sleep a full minute, so a 30 s bound tells a working cancel from
  // an ignored one without hanging the suite.
  ASSERT_EQ(ping.wait_for(30s), std::future_status::ready) << "the ping ignored its cancellation";
  EXPECT_EQ(ping.get().payload.dump(), R"({"name":"AbortError","message":"Aborted"})");

  // Cancelling an id that is no longer running is harmless.
  EXPECT_TRUE(run("router_cancel", {{"callId", "call-1"}}).ok);
}

// A cancel for an id that is not yet in flight still takes effect when a call with that id
// arrives. The ping answers AbortError immediately instead of sleeping its minute.
TEST_F(RouterEngineCommandsTest, ACancelThatOvertakesItsCallStillCancelsIt) {
  const auto session = open();
  EXPECT_TRUE(run("router_cancel", {{"callId", "early"}}).ok);
  const auto out = call(session, "pingHost", Json::array({"127.0.0.1"}), "early");
  EXPECT_EQ(out.payload.dump(), R"({"name":"AbortError","message":"Aborted"})");
}

TEST_F(RouterEngineCommandsTest, ACallIdInFlightCannotBeReused) {
  const auto session = open();
  auto ping = start_ping(session, "same");
  // A second call with the same id is refused with a string before it reaches the adapter. The
  // first call is unaffected and can still be cancelled by that id.
  const auto second = call(session, "pingHost", Json::array({"127.0.0.1"}), "same");
  EXPECT_FALSE(second.ok);
  EXPECT_EQ(second.payload, "router_call: call id \"same\" is already in flight");
  EXPECT_TRUE(run("router_cancel", {{"callId", "same"}}).ok);
  EXPECT_EQ(ping.get().payload["name"], "AbortError");
}

// Closing a session aborts its in-flight call, destroys its adapter and makes later calls on it
// unknown. Other sessions are untouched.
TEST_F(RouterEngineCommandsTest, CloseForgetsTheSessionAndStopsItsCalls) {
  const auto session = open();
  const auto other = open();
  auto ping = start_ping(session, "p");

  EXPECT_TRUE(run("router_close", {{"session", session}}).ok);
  ASSERT_EQ(ping.wait_for(30s), std::future_status::ready);
  EXPECT_EQ(ping.get().payload["name"], "AbortError");

  const auto after = call(session, "isAuthenticated");
  EXPECT_FALSE(after.ok);
  EXPECT_EQ(after.payload,
            "router_call: unknown session \"" + session + "\" (never opened, or closed)");
  // Only the other session's adapter remains, so the closed session's adapter was released even
  // though its ping had been running.
  EXPECT_EQ(log_->adapters_alive, 1);
  EXPECT_TRUE(call(other, "isAuthenticated").ok);

  // Closing twice, or a session that never was, is not an error.
  EXPECT_TRUE(run("router_close", {{"session", session}}).ok);
}

TEST_F(RouterEngineCommandsTest, UnknownSessionIsRefused) {
  // An id that was never opened gets the same refusal as a closed session.
  const auto out = call("0123", "getWifiInfo");
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.payload, "router_call: unknown session \"0123\" (never opened, or closed)");
}

// Calls of one session are not serialised: getIdleTimeout answers while pingHost is still blocked.
// The pool's four workers leave room for both.
TEST_F(RouterEngineCommandsTest, CallsOfOneSessionRunSideBySide) {
  const auto session = open();
  auto ping = start_ping(session, "slow");
  // Another call of the same session answers while the ping is still running.
  EXPECT_EQ(call(session, "getIdleTimeout").payload, 10);
  // The cancel's result is not checked here; ping.get() waiting for the AbortError is the real
  // check.
  run("router_cancel", {{"callId", "slow"}});
  EXPECT_EQ(ping.get().payload["name"], "AbortError");
}

}  // namespace
}  // namespace quorvel::router
