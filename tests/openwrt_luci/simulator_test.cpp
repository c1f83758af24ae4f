// The OpenWrt simulator answers as LuCI with luci-mod-rpc does: JSON-RPC framing with its error
// objects, 403 for a token it does not know, 404 at the RPC paths without the module, and a
// state endpoint that shows what the router did without showing a token.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/core/json.hpp"
#include "host/http/http_bridge.hpp"
#include "sim/openwrt-luci/luci_simulator.hpp"

namespace quorvel::testing {
namespace {

// Each test starts its own simulator through start(), talks to it over HTTPS through one shared
// HttpState, and reads its control endpoint over plain HTTP on loopback. TearDown drops the HTTP
// state first and then stops the simulator, if one was started.
class LuciSimulatorTest : public ::testing::Test {
 protected:
  void start(sim::LuciOptions options = {}) {
    // The control port is always overridden to 0, so state() never assumes a fixed port and
    // instead reads the one in use from control_port().
    options.control_port = 0;
    sim_ = std::make_unique<sim::LuciSimulator>(std::move(options));
    sim_->start();
  }
  void TearDown() override {
    http_.reset();
    if (sim_) sim_->stop();
  }

  http::HttpResponse post(const std::string& target, const std::string& body) {
    http::HttpRequest request;
    request.method = "POST";
    request.url = "https://" + sim_->address() + target;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = body;
    // The simulator's HTTPS certificate is accepted without verification; without this flag every
    // call would fail before reaching the simulator.
    request.accept_invalid_certs = true;
    return http::perform(*http_, request);
  }
  // Signs in with the simulator's demo user and password and returns the token from the result
  // member; later calls pass it in the auth query parameter.
  std::string login() {
    const auto answer = post("/cgi-bin/luci/rpc/auth",
                             R"({"id":1,"method":"login","params":["root","quorvel-demo"]})");
    return Json::parse(answer.body)["result"].get<std::string>();
  }
  // The state endpoint sits beside the router, on another port and over plain HTTP, so tests can
  // see reboots, sessions and whether the RPC module is installed without going through LuCI.
  Json state() {
    http::HttpRequest request;
    request.method = "GET";
    request.url = "http://127.0.0.1:" + std::to_string(*sim_->control_port()) + "/state";
    return Json::parse(http::perform(*http_, request).body);
  }

  std::unique_ptr<http::HttpState> http_ = std::make_unique<http::HttpState>();
  std::unique_ptr<sim::LuciSimulator> sim_;
};

// A wrong password is not an HTTP error: it answers 200 with both result and error null. Unknown
// methods and unparseable bodies also answer 200, with a JSON-RPC error object, and the parse
// error echoes a null id because none could be read. Only a missing or unknown token gets 403, and
// a module path the router lacks gets 404, where the body is not compared.
TEST_F(LuciSimulatorTest, AnswersCallsAsLuciDoes) {
  start();
  const std::string token = login();
  struct Case {
    const char* name;
    std::string target;
    std::string body;
    int status;
    Json reply;  // null: the body is not compared as JSON
  };
  const std::vector<Case> cases{
      {"wrong password", "/cgi-bin/luci/rpc/auth",
       R"({"id":3,"method":"login","params":["root","nope"]})", 200,
       Json{{"id", 3}, {"result", nullptr}, {"error", nullptr}}},
      {"unknown auth method", "/cgi-bin/luci/rpc/auth", R"({"id":4,"method":"logout"})", 200,
       Json{{"id", 4},
            {"result", nullptr},
            {"error", {{"code", -32601}, {"message", "Method not found."}}}}},
      {"not JSON", "/cgi-bin/luci/rpc/sys?auth=" + token, "{oops", 200,
       Json{{"id", nullptr},
            {"result", nullptr},
            {"error", {{"code", -32700}, {"message", "Parse error."}}}}},
      {"unknown sys method", "/cgi-bin/luci/rpc/sys?auth=" + token, R"({"id":5,"method":"nope"})",
       200,
       Json{{"id", 5},
            {"result", nullptr},
            {"error", {{"code", -32601}, {"message", "Method not found."}}}}},
      {"other command", "/cgi-bin/luci/rpc/sys?auth=" + token,
       R"({"id":6,"method":"exec","params":["uptime"]})", 200,
       Json{{"id", 6}, {"result", ""}, {"error", nullptr}}},
      {"unknown token", "/cgi-bin/luci/rpc/sys?auth=0123",
       R"({"id":7,"method":"net.arptable","params":[]})", 403, nullptr},
      {"no token", "/cgi-bin/luci/rpc/sys", R"({"id":8,"method":"net.arptable","params":[]})", 403,
       nullptr},
      {"module LuCI lacks", "/cgi-bin/luci/rpc/fs?auth=" + token, R"({"id":9,"method":"readfile"})",
       404, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = post(c.target, c.body);
    EXPECT_EQ(answer.status, c.status);
    if (!c.reply.is_null()) EXPECT_EQ(Json::parse(answer.body), c.reply);
  }
}

TEST_F(LuciSimulatorTest, BoardAndArpTableReadAsOnTheRouter) {
  start();
  const std::string token = login();
  const auto board = post("/cgi-bin/luci/rpc/sys?auth=" + token,
                          R"({"id":2,"method":"exec","params":["ubus call system board"]})");
  // exec returns command output as text, so the board JSON is parsed a second time out of the
  // result string.
  const Json output = Json::parse(Json::parse(board.body)["result"].get<std::string>());
  EXPECT_EQ(output["release"]["version"], "23.05.2");
  const auto arp = post("/cgi-bin/luci/rpc/sys?auth=" + token,
                        R"({"id":3,"method":"net.arptable","params":[]})");
  // net.arptable returns the rows as a JSON array directly; the simulator's demo state holds four,
  // with the MAC already in lower case.
  const Json rows = Json::parse(arp.body)["result"];
  ASSERT_EQ(rows.size(), 4U);
  EXPECT_EQ(rows[0]["IP address"], "192.168.1.20");
  EXPECT_EQ(rows[0]["HW address"], "a4:83:e7:1c:22:5b");
  EXPECT_EQ(rows[0]["Device"], "br-lan");
}

// With rpc_installed false, even the auth path answers 404, while the root page is still served
// and carries the LuCI footer text. The state endpoint confirms the flag.
TEST_F(LuciSimulatorTest, WithoutTheModuleEveryRpcPathIsNotFoundButThePageIsServed) {
  sim::LuciOptions options;
  options.rpc_installed = false;
  start(options);
  const auto auth = post("/cgi-bin/luci/rpc/auth",
                         R"({"id":1,"method":"login","params":["root","quorvel-demo"]})");
  EXPECT_EQ(auth.status, 404);
  http::HttpRequest page;
  page.method = "GET";
  page.url = "https://" + sim_->address() + "/";
  page.accept_invalid_certs = true;
  const auto landing = http::perform(*http_, page);
  EXPECT_EQ(landing.status, 200);
  EXPECT_NE(landing.body.find("Powered by LuCI"), std::string::npos);
  EXPECT_FALSE(state()["rpcInstalled"].get<bool>());
}

// One login makes one session, and reboot answers result 0 before the restart is over. The loop
// waits at most 200 × 10 ms = 2 s for restarting() to turn false, and afterwards the reboot is
// counted once, no session is left, and the old token is refused with 403.
TEST_F(LuciSimulatorTest, RebootIsCountedAndForgetsEverySession) {
  start();
  const std::string token = login();
  EXPECT_EQ(state()["sessions"], 1);
  const auto reboot =
      post("/cgi-bin/luci/rpc/sys?auth=" + token, R"({"id":2,"method":"reboot","params":[]})");
  EXPECT_EQ(Json::parse(reboot.body)["result"], 0);
  // The restart runs beside the answer; it is over once the router takes requests again.
  for (int i = 0; i < 200 && sim_->server().restarting(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const Json after = state();
  EXPECT_EQ(after["reboots"], 1);
  EXPECT_EQ(after["sessions"], 0);
  // The whole state dump is searched for the token string, so no member at any depth may carry it.
  EXPECT_EQ(after.dump().find(token), std::string::npos) << "the state endpoint lists no token";
  EXPECT_EQ(post("/cgi-bin/luci/rpc/sys?auth=" + token, R"({"id":3,"method":"hostname"})").status,
            403);
}

}  // namespace
}  // namespace quorvel::testing
