/*
 * Checks default-gateway lookup two ways. default_gateway_from_route_table is given kernel route
 * table text, built from the shared header plus hand-written rows. The get_default_gateway command
 * is run through a Dispatcher inside a private network namespace whose links and routes are first
 * built with ip commands. The namespace tests skip when the helper reports that namespaces are not
 * permitted.
 */
#include "host/system/default_gateway.hpp"

#include <gtest/gtest.h>

#include "host/core/dispatcher.hpp"
#include "host/system/process_runner.hpp"
#include "host/system/system_commands.hpp"
#include "tests/system/test_support.hpp"

namespace quorvel {
namespace {

constexpr const char* kHeader = testing_support::kRouteTableHeader;

TEST(DefaultGateway, ReadsTheDefaultRouteOfAKernelTable) {
  struct Case {
    const char* name;
    std::string rows;
    std::optional<std::string> gateway;
  };
  // Rows follow the kernel table's tab-separated columns: interface, destination, gateway, flags,
  // then reference count, use, metric, mask and three more. The down-route case differs from the
  // typical one only in its flags column. In the metric case, eth0's 100 beats wlan0's 600
  // although eth0 is listed second. The malformed row has a non-hex character and too few columns.
  const Case cases[] = {
      {"typical home network",
       "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
       "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
       "192.168.1.1"},
      {"no default route", "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
       std::nullopt},
      {"lowest metric wins, wherever it is listed",
       "wlan0\t00000000\t010200C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
       "eth0\t00000000\t0100000A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
       "10.0.0.1"},
      {"a route that is down does not count",
       "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", std::nullopt},
      {"a default route without a gateway (point-to-point) has no address to give",
       "ppp0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", std::nullopt},
      {"malformed rows are skipped",
       "eth0\t0000000G\t0101A8C0\t0003\t0\t0\t100\t00000000\n"
       "short row\n",
       std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(default_gateway_from_route_table(kHeader + c.rows), c.gateway) << c.name;
  }
  // Empty input, without even a header, gives no gateway rather than an error.
  EXPECT_EQ(default_gateway_from_route_table(""), std::nullopt);
}

// Runs the command in a namespace of its own after `setup` (ip commands) built its network.
testing_support::IsolatedOutcome gateway_in_private_network(
    std::vector<std::vector<std::string>> setup) {
  // The registry, pool and dispatcher are built inside the callback, so the command sees the
  // namespace's network. The callback answers the envelope's JSON text.
  return testing_support::in_private_network_after(std::move(setup), [] {
    CommandRegistry registry;
    register_system_commands(registry);
    WorkerPool pool(1);
    return Dispatcher(registry, pool)
        .dispatch("get_default_gateway", Json::object())
        .envelope()
        .dump();
  });
}

TEST(DefaultGateway, CommandAnswersTheGatewayOfTheComputersDefaultRoute) {
  // A bridge without ports (so without carrier) owns a home-network address and routes
  // everything to 192.168.1.1; nothing is ever sent, and it all vanishes with the namespace.
  const auto outcome = gateway_in_private_network({
      {"ip", "link", "add", "home0", "type", "bridge"},
      {"ip", "link", "set", "home0", "up"},
      {"ip", "address", "add", "192.168.1.23/24", "dev", "home0"},
      {"ip", "route", "add", "default", "via", "192.168.1.1", "dev", "home0"},
  });
  if (!outcome.permitted) GTEST_SKIP() << "network namespaces need root";
  // On success the envelope holds ok true and the gateway as a plain string value.
  EXPECT_EQ(outcome.value, R"({"ok":true,"value":"192.168.1.1"})");
}

TEST(DefaultGateway, CommandAnswersNullWithoutADefaultRoute) {
  const auto outcome = gateway_in_private_network({{"ip", "link", "set", "lo", "up"}});
  if (!outcome.permitted) GTEST_SKIP() << "network namespaces need root";
  // With only loopback up there is no default route, and the command still answers ok with a null
  // value.
  EXPECT_EQ(outcome.value, R"({"ok":true,"value":null})");
}

}  // namespace
}  // namespace quorvel
