// The registry as the interface reaches it: router_models, router_probe_page and scaffold rows
// opened through router_open / router_call, all through the dispatcher as the channel runs them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "host/core/dispatcher.hpp"
#include "host/http/http_bridge.hpp"
#include "routers/engine/engine_commands.hpp"
#include "routers/registry/adapter_factories.hpp"
#include "routers/registry/adapter_table.hpp"
#include "tests/router_registry/landing_server.hpp"

namespace quorvel::router {
namespace {

using testing::LandingServer;

// Each test registers the engine commands into registry_, backed by a RouterEngine built from the
// built-in factories, and dispatcher_ runs them on a pool of two workers. Members are built in
// declaration order, so http_, registry_ and pool_ exist before dispatcher_ and before the
// constructor body uses them.
class RegistryCommandsTest : public ::testing::Test {
 protected:
  RegistryCommandsTest() : pool_(2), dispatcher_(registry_, pool_) {
    register_router_engine_commands(
        registry_,
        std::make_shared<RouterEngine>(builtin_adapter_factories(), AdapterContext{http_, {}}));
  }

  // Goes through the dispatcher, so the result carries the ok flag and the payload the channel
  // would see.
  Outcome run(std::string_view command, const Json& args = Json::object()) {
    return dispatcher_.dispatch(command, args);
  }

  // A probe that ends in no-match or unreachable still answers ok; only its payload tells the
  // outcome.
  Json probe(const std::string& host) {
    const auto out = run("router_probe_page", {{"host", host}});
    EXPECT_TRUE(out.ok) << out.payload.dump();
    return out.payload;
  }

  http::HttpState http_;
  CommandRegistry registry_;
  WorkerPool pool_;
  Dispatcher dispatcher_;
};

TEST_F(RegistryCommandsTest, RouterModelsListsTheTwentyFourRowsInTableOrder) {
  const auto out = run("router_models");
  ASSERT_TRUE(out.ok) << out.payload.dump();
  const Json& rows = out.payload;
  ASSERT_EQ(rows.size(), 24U);

  const char* ids[] = {"zte-h188a-v6",     "zte-fxxx",         "huawei-hg8145",   "huawei-echolife",
                       "huawei-optixstar", "huawei-hg6xx",     "huawei-dg8045",   "nokia-g2425",
                       "huawei-b-series",  "huawei-h-series",  "zte-mc-series",   "zte-mf-series",
                       "tplink-archer-vr", "tplink-td-w8961n", "huawei-hg531",    "zte-h168n",
                       "zte-h108n",        "zyxel-vmg",        "dlink-dsl-2750u", "huawei-dn8245v",
                       "totolink-nd300",   "tplink-td-w9960",  "tplink-vn020f3",  "openwrt-luci"};
  // The failure message counts rows from one.
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]["id"], ids[i]) << "row " << i + 1;

  // Three rows are compared in their full serialised form, which fixes the key order and non-ASCII
  // text such as the dash in row 9.
  EXPECT_EQ(
      rows[0].dump(),
      R"({"id":"zte-h188a-v6","vendor":"ZTE","model":"ZXHN H188A V6.0","shortName":"H188A"})");
  EXPECT_EQ(rows[8].dump(),
            "{\"id\":\"huawei-b-series\",\"vendor\":\"Huawei\",\"model\":\"B-series CPE "
            "(B311/B315/B525/B535 \u2014 4G CAT4-7)\",\"shortName\":\"B-series 4G\"}");
  EXPECT_EQ(
      rows[20].dump(),
      R"json({"id":"totolink-nd300","vendor":"TOTOLINK","model":"ND300 (ADSL2+ wireless)","shortName":"ND300"})json");
}

TEST_F(RegistryCommandsTest, ProbePageAnswersMatchedNoMatchAndUnreachable) {
  // One plain-HTTP server per address: the HTTPS attempt at its port fails, HTTP answers.
  LandingServer h188a(LandingServer::Scheme::Http, "127.0.0.31",
                      {{"/", "<title>&#90;&#88;HN &#72;&#49;&#56;&#56;&#65;</title>"}});
  LandingServer unknown(LandingServer::Scheme::Http, "127.0.0.32",
                        {{"/", "<title>Some Router</title>"}});
  // Nothing listens at this address and port, so both scheme attempts fail to connect.
  const std::string nobody = "127.0.0.33:" + std::to_string(testing::unused_port("127.0.0.33"));

  // A match answers only the result and the row id.
  EXPECT_EQ(probe("127.0.0.31:" + std::to_string(h188a.port())),
            (Json{{"result", "matched"}, {"id", "zte-h188a-v6"}}));
  EXPECT_EQ(probe("127.0.0.32:" + std::to_string(unknown.port())),
            (Json{{"result", "no-match"}, {"text", "<title>Some Router</title>"}}));

  const Json unreachable = probe(nobody);
  EXPECT_EQ(unreachable["result"], "unreachable");
  EXPECT_NE(unreachable["error"].get<std::string>().find("connect: "), std::string::npos)
      << unreachable.dump();
}

// Without a host, the command fails and its payload names the missing argument.
TEST_F(RegistryCommandsTest, ProbePageNeedsAHost) {
  const auto out = run("router_probe_page", Json::object());
  EXPECT_FALSE(out.ok);
  EXPECT_NE(out.payload.dump().find("host"), std::string::npos) << out.payload.dump();
}

// The router's own address without a port: HTTPS on 443 first, then HTTP on 80.
TEST_F(RegistryCommandsTest, ProbePageOfABareAddressUsesTheDefaultPortsOfBothSchemes) {
  // Held in unique_ptrs so the servers can be built inside the try block and outlive it.
  std::unique_ptr<LandingServer> secure;
  std::unique_ptr<LandingServer> plain;
  try {
    secure = std::make_unique<LandingServer>(LandingServer::Scheme::Https, "127.0.0.34",
                                             LandingServer::Pages{{"/", ""}}, 443);
    plain =
        std::make_unique<LandingServer>(LandingServer::Scheme::Http, "127.0.0.34",
                                        LandingServer::Pages{{"/login.html", "ZXHN H108N"}}, 80);
  } catch (const std::runtime_error& e) {
    // Binding ports 443 and 80 needs root. Without it the test is skipped; a bind failure while
    // running as root fails the test.
    if (::geteuid() != 0) GTEST_SKIP() << "ports 443 and 80 need root: " << e.what();
    FAIL() << e.what();
  }

  // HTTPS / is empty, so the probe moves to login pages. HTTPS /login.html and /login.cgi are
  // missing, then HTTP /login.html matches H108N, and the search stops before HTTP /login.cgi.
  EXPECT_EQ(probe("127.0.0.34"), (Json{{"result", "matched"}, {"id", "zte-h108n"}}));
  EXPECT_EQ(secure->requested_paths(),
            (std::vector<std::string>{"/", "/login.html", "/login.cgi"}));
  EXPECT_EQ(plain->requested_paths(), std::vector<std::string>{"/login.html"});
}

// Only scaffold rows are exercised. For each, router_open yields a session, operations fail with
// AdapterNotImplementedException naming the row's id, vendor and model, isAuthenticated answers
// false, and logout and router_close both succeed.
TEST_F(RegistryCommandsTest, EveryScaffoldRowOpensAndFailsItsOperationsAsNotImplemented) {
  const auto rows = run("router_models").payload;
  for (const auto& row : rows) {
    const auto id = row["id"].get<std::string>();
    // Built adapters are tested against their simulators.
    if (find_descriptor(id)->status != AdapterStatus::scaffold) continue;
    const auto opened = run("router_open", {{"adapterId", id}, {"gatewayIp", "192.168.1.1"}});
    ASSERT_TRUE(opened.ok) << id << ": " << opened.payload.dump();
    // The payload of the open answer is the session id as a plain JSON string.
    const auto session = opened.payload.get<std::string>();

    const auto devices = run("router_call", {{"session", session}, {"op", "getConnectedDevices"}});
    ASSERT_FALSE(devices.ok) << id;
    EXPECT_EQ(devices.payload,
              (Json{{"name", "AdapterNotImplementedException"},
                    {"message", "Adapter scaffold \"" + id + "\" recognized your " +
                                    row["vendor"].get<std::string>() + " " +
                                    row["model"].get<std::string>() +
                                    " but does not yet implement the protocol. See "
                                    "EGYPT_ROUTERS.md for status + how to help."},
                    {"adapterId", id},
                    {"vendor", row["vendor"]},
                    {"model", row["model"]}}))
        << id;

    // The operation's arguments are passed positionally as a JSON array.
    const auto sign_in = run(
        "router_call",
        {{"session", session}, {"op", "authenticate"}, {"args", Json::array({"admin", "admin"})}});
    EXPECT_FALSE(sign_in.ok);
    EXPECT_EQ(sign_in.payload["name"], "AdapterNotImplementedException") << id;
    // After the refused sign-in, the session reports not authenticated, yet logout and close still
    // succeed.
    EXPECT_EQ(run("router_call", {{"session", session}, {"op", "isAuthenticated"}}).payload, false);
    EXPECT_TRUE(run("router_call", {{"session", session}, {"op", "logout"}}).ok) << id;
    EXPECT_TRUE(run("router_close", {{"session", session}}).ok);
  }
}

}  // namespace
}  // namespace quorvel::router
