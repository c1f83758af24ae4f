#include "host/system/net_usage.hpp"

#include <gtest/gtest.h>

#include "host/core/dispatcher.hpp"
#include "host/system/process_runner.hpp"
#include "host/system/system_commands.hpp"
#include "tests/system/test_support.hpp"

namespace quorvel {
namespace {

constexpr const char* kHeader =
    "Inter-|   Receive                                                |  Transmit\n"
    " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs "
    "drop fifo colls carrier compressed\n";

TEST(NetUsage, SumsEveryInterfaceButLoopback) {
  struct Case {
    const char* name;
    std::string rows;
    std::uint64_t rx;
    std::uint64_t tx;
  };
  const Case cases[] = {
      {"loopback excluded, others summed",
       "    lo:  444987     516    0    0    0     0          0         0   444987     516    0    "
       "0    0     0       0          0\n"
       "  eth0: 1000 9 0 0 0 0 0 0 200 5 0 0 0 0 0 0\n"
       " wlan0:500 3 0 0 0 0 0 0 70 2 0 0 0 0 0 0\n",
       1500, 270},
      {"counters beyond 32 bits",
       "  eth0: 18446744073709551000 9 0 0 0 0 0 0 4294967296000 5 0 0 0 0 0 0\n",
       18446744073709551000ULL, 4294967296000ULL},
      {"a row with a broken counter adds nothing",
       "  eth0: 1000 9 0 0 0 0 0 0 200 5 0 0 0 0 0 0\n"
       "  eth1: 1x00 9 0 0 0 0 0 0 200 5 0 0 0 0 0 0\n"
       "  eth2: 1000 9 0 0 0 0 0 0 -200 5 0 0 0 0 0 0\n"
       "  eth3: 1000 9 0 0\n",
       1000, 200},
      {"nothing but the header", "", 0, 0},
  };
  for (const auto& c : cases) {
    const auto usage = net_usage_from_device_table(kHeader + c.rows);
    EXPECT_EQ(usage.rx, c.rx) << c.name;
    EXPECT_EQ(usage.tx, c.tx) << c.name;
  }
  const auto empty = net_usage_from_device_table("");
  EXPECT_EQ(empty.rx, 0u);
  EXPECT_EQ(empty.tx, 0u);
}

TEST(NetUsage, CommandLeavesLoopbackTrafficOut) {
  // In a namespace of its own loopback is the only interface, and it carries pings.
  const std::vector<std::vector<std::string>> setup = {
      {"ip", "link", "set", "lo", "up"},
      {"ping", "-c", "2", "-i", "0.2", "-q", "127.0.0.1"},
  };
  const auto outcome = testing_support::in_private_network_after(setup, [] {
    CommandRegistry registry;
    register_system_commands(registry);
    WorkerPool pool(1);
    const Json usage = Dispatcher(registry, pool).dispatch("net_usage", Json::object()).envelope();
    // Loopback's own received bytes, read as if it were any other interface.
    std::string table = testing_support::read_file("/proc/net/dev");
    const auto lo = table.find("lo:");
    const auto loopback = net_usage_from_device_table(" lo-counted:" + table.substr(lo + 3));
    return Json{{"usage", usage}, {"loopbackRx", loopback.rx}}.dump();
  });
  if (!outcome.permitted) GTEST_SKIP() << "network namespaces need root";
  const Json got = Json::parse(outcome.value);
  EXPECT_EQ(got["usage"].dump(), R"({"ok":true,"value":{"rx":0,"tx":0}})") << outcome.value;
  EXPECT_GT(got["loopbackRx"].get<std::uint64_t>(), 0u)
      << "loopback carried no traffic, so the test proves nothing";
}

}  // namespace
}  // namespace quorvel
