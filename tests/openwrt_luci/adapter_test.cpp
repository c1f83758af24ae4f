// The OpenWrt adapter against the simulated router, and against scripted answers for the ones a
// well-behaved LuCI never gives: every error text of the adapter, its sign-in, devices, board
// description and reboot, and the token kept out of the log.
#include <gtest/gtest.h>

#include <tuple>

#include "routers/openwrt-luci/openwrt_family.hpp"
#include "sim/openwrt-luci/luci_simulator.hpp"
#include "tests/router_test_support/adapter_test_support.hpp"

namespace quorvel::testing {
namespace {

using namespace router;
using openwrt::OpenWrtAdapter;

// Shorthand for the generic adapter_at helper, fixed to OpenWrtAdapter.
std::unique_ptr<OpenWrtAdapter> adapter_at(const std::string& address, http::HttpState& http) {
  return testing::adapter_at<OpenWrtAdapter>(address, http);
}

// A router whose answers a test scripts: the sign-in hands out the token "tok", and every call
// to /cgi-bin/luci/rpc/sys is answered by `sys`.
class ScriptedLuci : public ScriptedRouter {
 public:
  explicit ScriptedLuci(sim::HttpResponse login, sim::RequestHandler sys = {})
      : ScriptedRouter(routes(std::move(login), std::move(sys))) {}

  static sim::HttpResponse json(std::string body, int status = 200) {
    return scripted_answer("application/json", std::move(body), status);
  }
  static sim::HttpResponse token() { return json(R"({"id":1,"result":"tok","error":null})"); }

 private:
  static std::vector<sim::Route> routes(sim::HttpResponse login, sim::RequestHandler sys) {
    // Without a sys script, every sys call gets a JSON-RPC reply whose result is an empty string.
    if (!sys) {
      sys = [](const sim::HttpRequest&) { return json(R"({"id":1,"result":"","error":null})"); };
    }
    // The login answer is captured by value, so every sign-in receives the same response. GET /
    // gives the router a root page to serve.
    return {
        {"POST", "/cgi-bin/luci/rpc/auth", {}, [login](const sim::HttpRequest&) { return login; }},
        {"POST", "/cgi-bin/luci/rpc/sys", {}, sys},
        {"GET", "/", {}, [](const sim::HttpRequest&) { return json("<html></html>"); }},
    };
  }
};

class OpenWrtAdapterTest : public SimulatedAdapterTest<sim::LuciSimulator, OpenWrtAdapter> {
 protected:
  // Signs in with the simulator's default credentials and no progress callback.
  void sign_in() { adapter_->authenticate(sim::kLuciDefaultUser, sim::kLuciDefaultPassword, {}); }
};

TEST_F(OpenWrtAdapterTest, SignInSendsLuciLoginAndReadsTheBoardThroughSysExec) {
  start();
  std::vector<AuthProgress> states;
  adapter_->authenticate(sim::kLuciDefaultUser, sim::kLuciDefaultPassword,
                         [&](AuthProgress state) { states.push_back(state); });
  EXPECT_EQ(states, (std::vector<AuthProgress>{AuthProgress::connecting,
                                               AuthProgress::submittingCredentials,
                                               AuthProgress::rehydratingSession}));
  EXPECT_TRUE(adapter_->isAuthenticated());

  const auto log = sim_->request_log();
  // A sign-in makes exactly two requests: the login, then one exec of the board query on the sys
  // endpoint, with the token as auth in the query.
  ASSERT_EQ(log.size(), 2U);
  EXPECT_EQ(log[0].target, "/cgi-bin/luci/rpc/auth");
  EXPECT_EQ(log[0].header("Content-Type"), "application/json");
  EXPECT_EQ(Json::parse(log[0].body),
            (Json{{"id", 1},
                  {"method", "login"},
                  {"params", {sim::kLuciDefaultUser, sim::kLuciDefaultPassword}}}));
  // This is the session the simulator handed out, which the sys request must carry.
  const std::string token = *sim_->router().session_tokens().begin();
  EXPECT_EQ(log[1].target, "/cgi-bin/luci/rpc/sys?auth=" + token);
  const Json exec = Json::parse(log[1].body);
  EXPECT_EQ(exec["method"], "exec");
  EXPECT_EQ(exec["params"], Json::array({"ubus call system board"}));
  EXPECT_TRUE(exec["id"].is_number_integer());

  const RouterInfo info = adapter_->detectRouter();
  EXPECT_EQ(info.manufacturer, "OpenWrt");
  EXPECT_EQ(info.model, "Linksys E8450 (UBI)");
  EXPECT_EQ(info.firmwareVersion, "23.05.2");
  EXPECT_TRUE(info.capabilities.listDevices);
  EXPECT_TRUE(info.capabilities.reboot);
  EXPECT_FALSE(info.capabilities.readWifi || info.capabilities.changeWifiPassword ||
               info.capabilities.changeWifiSsid || info.capabilities.readDsl);

  EXPECT_EQ(adapter_->getFirmwareInfo(),
            (FirmwareInfo{"Linksys E8450 (UBI)", "", "ARMv8 Processor rev 4",
                          "OpenWrt 23.05.2 r23630-842932a63d", "5.15.137"}));
  // The board read at sign-in serves the firmware record: no second exec.
  EXPECT_EQ(calls_to("/cgi-bin/luci/rpc/sys"), 1U);
}

// Before sign-in, detection still answers with the gateway address, the generic model and unknown
// firmware, while every read and the reboot throw NotAuthenticatedException.
TEST_F(OpenWrtAdapterTest, SignedOutAdapterNamesTheGenericRouterAndRefusesReads) {
  start();
  const RouterInfo info = adapter_->detectRouter();
  EXPECT_EQ(info.gatewayIp, sim_->address());
  EXPECT_EQ(info.manufacturer, "OpenWrt");
  EXPECT_EQ(info.model, "Generic OpenWrt");
  EXPECT_EQ(info.firmwareVersion, "unknown");
  EXPECT_THROW(adapter_->getConnectedDevices(), NotAuthenticatedException);
  EXPECT_THROW(adapter_->getFirmwareInfo(), NotAuthenticatedException);
  EXPECT_THROW(adapter_->rebootRouter(), NotAuthenticatedException);

  sign_in();
  const std::size_t before = sim_->request_log().size();
  adapter_->logout();
  EXPECT_EQ(sim_->request_log().size(), before) << "LuCI's RPC has no logout to send";
  EXPECT_FALSE(adapter_->isAuthenticated());
  EXPECT_THROW(adapter_->getConnectedDevices(), NotAuthenticatedException);
  EXPECT_EQ(adapter_->detectRouter().model, "Generic OpenWrt") << "the board goes with the token";
}

TEST_F(OpenWrtAdapterTest, RouterWithoutTheRpcModuleIsNamedInTheSignInFailure) {
  sim::LuciOptions options;
  options.rpc_installed = false;
  start(options);
  EXPECT_EQ(failure_of([&] { sign_in(); }),
            "AuthenticationFailedException: OpenWrt RPC module not installed (install "
            "luci-mod-rpc on the router).");
  EXPECT_FALSE(adapter_->isAuthenticated());
}

TEST(OpenWrtSignIn, EachLoginAnswerHasItsOwnFailure) {
  struct Case {
    const char* name;
    sim::HttpResponse answer;
    std::string failure;
  };
  // A null or absent login result reads as refused credentials, a 404 as the missing RPC module, a
  // 500 names its status, and a 200 body that is not JSON says the page shape changed.
  const std::vector<Case> cases{
      {"refused credentials", ScriptedLuci::json(R"({"id":1,"result":null,"error":null})"),
       "InvalidCredentialsException: Invalid router credentials"},
      {"no result at all", ScriptedLuci::json(R"({"id":1})"),
       "InvalidCredentialsException: Invalid router credentials"},
      {"module missing", ScriptedLuci::json("<h2>Not Found</h2>", 404),
       "AuthenticationFailedException: OpenWrt RPC module not installed (install luci-mod-rpc on "
       "the router)."},
      {"server error", ScriptedLuci::json("", 500),
       "AuthenticationFailedException: LuCI auth returned HTTP 500"},
      {"a page, not JSON", ScriptedLuci::json("<html>Login</html>"),
       "AuthenticationFailedException: LuCI auth response was not JSON \u2014 router page shape "
       "may have changed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh router, HTTP state and adapter, so no sign-in carries over to the
    // next case.
    ScriptedLuci router(c.answer);
    http::HttpState http;
    auto adapter = adapter_at(router.address(), http);
    EXPECT_EQ(failure_of([&] { adapter->authenticate("root", "pw", {}); }), c.failure);
    EXPECT_FALSE(adapter->isAuthenticated());
  }
}

TEST(OpenWrtSignIn, UnreachableRouterIsNamedAsSuch) {
  http::HttpState http;
  auto adapter = adapter_at("127.0.0.254", http);
  const std::string failure = failure_of([&] { adapter->authenticate("root", "pw", {}); });
  EXPECT_TRUE(failure.starts_with("RouterUnreachableException: LuCI auth POST failed: "))
      << failure;
  const std::string identity = failure_of([&] { (void)adapter->detectRouter(); });
  EXPECT_TRUE(identity.starts_with("RouterUnreachableException: OpenWrt LuCI not reachable: "))
      << identity;
}

TEST(OpenWrtCalls, EachCallAnswerHasItsOwnFailure) {
  struct Case {
    const char* name;
    sim::HttpResponse answer;
    std::string devices;  // the failure of getConnectedDevices
    std::string reboot;   // the failure of rebootRouter, which lets it through unwrapped
  };
  // getConnectedDevices wraps each call failure after this prefix. rebootRouter passes the same
  // failure on unwrapped, except that a non-JSON answer becomes an OperationFailedException.
  const std::string devices = "AuthenticationFailedException: Failed to read ARP table: ";
  const std::string reboot = "AuthenticationFailedException: ";
  // A 403 and a 401 both read as an expired session. A 502 names its status and the method, an
  // error member gives its message and code, and a null result and a non-JSON body each have their
  // own text.
  const std::vector<Case> cases{
      {"token refused", ScriptedLuci::json("Forbidden", 403), devices + "LuCI session expired",
       reboot + "LuCI session expired"},
      {"unauthorised", ScriptedLuci::json("", 401), devices + "LuCI session expired",
       reboot + "LuCI session expired"},
      {"server error", ScriptedLuci::json("", 502),
       devices + "LuCI sys.net.arptable returned HTTP 502",
       reboot + "LuCI sys.reboot returned HTTP 502"},
      {"error member",
       ScriptedLuci::json(
           R"({"id":1,"result":null,"error":{"code":-32601,"message":"Method not found."}})"),
       devices + "LuCI sys.net.arptable error: Method not found. (-32601)",
       reboot + "LuCI sys.reboot error: Method not found. (-32601)"},
      {"null result", ScriptedLuci::json(R"({"id":1,"result":null,"error":null})"),
       devices + "LuCI sys.net.arptable returned null result",
       reboot + "LuCI sys.reboot returned null result"},
      {"not JSON", ScriptedLuci::json("<html>oops</html>"),
       devices + "LuCI sys.net.arptable answer was not JSON",
       "OperationFailedException: LuCI sys.reboot answer was not JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The sign-in's board read meets the same answer and is let go.
    ScriptedLuci router(ScriptedLuci::token(), [&](const sim::HttpRequest&) { return c.answer; });
    http::HttpState http;
    auto adapter = adapter_at(router.address(), http);
    adapter->authenticate("root", "pw", {});
    EXPECT_EQ(failure_of([&] { (void)adapter->getConnectedDevices(); }), c.devices);
    // Only a cut connection means the router went down; these failures are the caller's to see.
    EXPECT_EQ(failure_of([&] { adapter->rebootRouter(); }), c.reboot);
  }
}

TEST(OpenWrtCalls, TheTokenTravelsUrlEncodedInTheQuery) {
  // The token holds +, / and a space. The raw target must carry it percent-encoded as
  // a%2Bb%2Fc%20d, and the decoded query must give the token back unchanged.
  ScriptedLuci router(ScriptedLuci::json(R"({"id":1,"result":"a+b/c d","error":null})"),
                      [](const sim::HttpRequest&) {
                        return ScriptedLuci::json(R"({"id":2,"result":[],"error":null})");
                      });
  http::HttpState http;
  auto adapter = adapter_at(router.address(), http);
  adapter->authenticate("root", "pw", {});
  EXPECT_TRUE(adapter->getConnectedDevices().empty());
  const auto requests = router.requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().target, "/cgi-bin/luci/rpc/sys?auth=a%2Bb%2Fc%20d");
  EXPECT_EQ(requests.back().query, (sim::FormPairs{{"auth", "a+b/c d"}}));
}

TEST_F(OpenWrtAdapterTest, DevicesComeFromTheArpTable) {
  start();
  // After the four demo devices, this adds an entry with no address yet, which must not appear as
  // a device. It also adds one on wlan1 with an upper-case MAC, which must come back lower-cased
  // and as wifi.
  sim_->mutate_state([](sim::luci::LuciState& state) {
    state.arp.push_back({"", "00:00:00:00:00:00", "br-lan"});  // incomplete: no address yet
    state.arp.push_back({"192.168.1.99", "DE:AD:BE:EF:00:01", "wlan1"});
  });
  sign_in();
  const auto devices = adapter_->getConnectedDevices();
  std::vector<std::tuple<std::string, std::string, ConnectionType>> seen;
  for (const auto& device : devices)
    seen.emplace_back(device.mac, device.ip, device.connectionType);
  EXPECT_EQ(seen, (std::vector<std::tuple<std::string, std::string, ConnectionType>>{
                      {"a4:83:e7:1c:22:5b", "192.168.1.20", ConnectionType::ethernet},
                      {"3c:22:fb:90:4e:07", "192.168.1.31", ConnectionType::wifi},
                      {"f0:18:98:6a:b1:c4", "192.168.1.42", ConnectionType::wifi},
                      {"00:e0:4c:68:01:9a", "192.168.1.57", ConnectionType::ethernet},
                      {"de:ad:be:ef:00:01", "192.168.1.99", ConnectionType::wifi},
                  }));
  // The DHCP leases answer the same list as the ARP-based device read.
  EXPECT_EQ(adapter_->getDhcpLeases(), devices);
}

TEST_F(OpenWrtAdapterTest, BoardOutputThatIsNotJsonLeavesTheSignInStandingAndIsReadAgain) {
  start();
  // Makes the board command's output text that does not parse as JSON.
  sim_->mutate_state(
      [](sim::luci::LuciState& state) { state.board_output = "Command failed: Not found\n"; });
  sign_in();
  EXPECT_TRUE(adapter_->isAuthenticated());
  // The sign-in stands without a board, so detection falls back to the generic model and the
  // firmware read runs the exec again and fails.
  EXPECT_EQ(adapter_->detectRouter().model, "Generic OpenWrt");
  const std::string failure = failure_of([&] { (void)adapter_->getFirmwareInfo(); });
  EXPECT_TRUE(
      failure.starts_with("AuthenticationFailedException: Failed to read system board info: "))
      << failure;

  // ubus answers again: the next firmware read succeeds and keeps the board.
  sim_->mutate_state(
      [](sim::luci::LuciState& state) { state.board_output = sim::luci::demo_board_output(); });
  EXPECT_EQ(adapter_->getFirmwareInfo().deviceType, "Linksys E8450 (UBI)");
  EXPECT_EQ(adapter_->detectRouter().model, "Linksys E8450 (UBI)");
  // Once a board has been read it is kept, so a further firmware read sends no exec.
  const std::size_t reads = calls_to("/cgi-bin/luci/rpc/sys");
  (void)adapter_->getFirmwareInfo();
  EXPECT_EQ(calls_to("/cgi-bin/luci/rpc/sys"), reads);
}

TEST_F(OpenWrtAdapterTest, RebootReachesTheRouterAndTheTokenIsThenReportedExpired) {
  start();
  sign_in();
  adapter_->rebootRouter();
  // The simulator counts the reboot, and wait_for_restart lets it finish restarting before the
  // next call.
  EXPECT_EQ(sim_->state().reboots, 1);
  wait_for_restart();
  // A reboot keeps the token; LuCI forgot it, and the adapter says so instead of signing in.
  EXPECT_TRUE(adapter_->isAuthenticated());
  EXPECT_EQ(failure_of([&] { (void)adapter_->getConnectedDevices(); }),
            "AuthenticationFailedException: Failed to read ARP table: LuCI session expired");
}

TEST_F(OpenWrtAdapterTest, RebootCutShortByTheRouterGoingDownCountsAsDone) {
  start();
  sign_in();
  // The gateway is moved to a ResettingListener, so the reboot's request is cut off, and the
  // reboot still must not throw.
  ResettingListener going_down;
  adapter_->setGatewayIp(going_down.address());
  EXPECT_NO_THROW(adapter_->rebootRouter());
}

TEST_F(OpenWrtAdapterTest, TheTokenNeverReachesTheLogOrAnErrorText) {
  start();
  std::vector<std::string> errors;
  // Keeps the message of each failure so that those texts can be searched for the token as well.
  const auto keep_error = [&](auto&& call) {
    try {
      call();
    } catch (const std::exception& error) {
      errors.emplace_back(error.what());
    }
  };

  std::string token;
  // Captures the log of a sign-in and every read, then of failures caused by an expired session
  // and a non-JSON board, and finally of a read against an unreachable address.
  const std::string log = log_written_by([&] {
    sign_in();
    token = *sim_->router().session_tokens().begin();
    (void)adapter_->getConnectedDevices();
    (void)adapter_->getFirmwareInfo();
    (void)adapter_->detectRouter();
    sim_->mutate_state([](sim::luci::LuciState& state) { state.board_output = "not json"; });
    sim_->router().expire_sessions();
    keep_error([&] { (void)adapter_->getConnectedDevices(); });
    keep_error([&] { adapter_->rebootRouter(); });
    adapter_->setGatewayIp("127.0.0.254");
    keep_error([&] { (void)adapter_->getConnectedDevices(); });
  });

  // Checks the token has its expected 32 characters before its absence from the log is taken to
  // mean anything.
  ASSERT_EQ(token.size(), 32U);
  EXPECT_NE(log.find("openwrt: signed in"), std::string::npos) << "the log was written at all";
  EXPECT_NE(log.find("sys.net.arptable"), std::string::npos) << log;
  EXPECT_EQ(log.find(token), std::string::npos) << log;
  // The three failures are the expired device read, the expired reboot and the unreachable device
  // read.
  ASSERT_EQ(errors.size(), 3U);
  for (const auto& error : errors) EXPECT_EQ(error.find(token), std::string::npos) << error;
}

TEST(OpenWrtSecrets, ATokenIsCutOutOfTransportMessagesInBothForms) {
  // The token is cut out both percent-encoded in the query and as raw text, and an empty token
  // leaves the text unchanged.
  EXPECT_EQ(openwrt::without_secret("GET /rpc/sys?auth=a%2Bb failed; a+b", "a+b"),
            "GET /rpc/sys?auth=*** failed; ***");
  EXPECT_EQ(openwrt::without_secret("nothing to cut", ""), "nothing to cut");
}

}  // namespace
}  // namespace quorvel::testing
