#include "host/system/net_usage.hpp"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <map>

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
  const InterfaceFilter every_interface = [](std::string_view) { return true; };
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
    const auto usage = net_usage_from_device_table(kHeader + c.rows, every_interface);
    EXPECT_EQ(usage.rx, c.rx) << c.name;
    EXPECT_EQ(usage.tx, c.tx) << c.name;
  }
  const auto empty = net_usage_from_device_table("", every_interface);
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
    const auto loopback = net_usage_from_device_table(" lo-counted:" + table.substr(lo + 3),
                                                      [](std::string_view) { return true; });
    return Json{{"usage", usage}, {"loopbackRx", loopback.rx}}.dump();
  });
  if (!outcome.permitted) GTEST_SKIP() << "network namespaces need root";
  const Json got = Json::parse(outcome.value);
  EXPECT_EQ(got["usage"].dump(), R"({"ok":true,"value":{"rx":0,"tx":0}})") << outcome.value;
  EXPECT_GT(got["loopbackRx"].get<std::uint64_t>(), 0u)
      << "loopback carried no traffic, so the test proves nothing";
}

// A machine's kernel tables laid out under a scratch root: /proc/net/dev with the given rows,
// /proc/net/route, and /sys/class/net with a folder per interface (a `device` link for physical
// ones).
struct FixtureInterface {
  const char* name;
  bool physical;
  const char* row;  // the counters after "name:"
};

void write_fixture(const testing_support::TempDir& root,
                   const std::vector<FixtureInterface>& interfaces, const std::string& routes) {
  std::filesystem::create_directories(root.path() / "proc/net");
  std::string table = kHeader;
  for (const auto& interface : interfaces) {
    table += std::string(interface.name) + ": " + interface.row + "\n";
    const auto folder = root.path() / "sys/class/net" / interface.name;
    std::filesystem::create_directories(folder);
    if (interface.physical) {
      std::filesystem::create_directories(root.path() / "sys/devices/pci0000:00" / interface.name);
      std::filesystem::create_directory_symlink(
          root.path() / "sys/devices/pci0000:00" / interface.name, folder / "device");
    }
  }
  testing_support::write_file(root.file("proc/net/dev"), table);
  testing_support::write_file(root.file("proc/net/route"),
                              testing_support::kRouteTableHeader + routes);
}

TEST(NetUsage, CountsOnlyTheInterfacesThatReachTheOutside) {
  // A laptop with a wired and a wireless card, a bridge for virtual machines with the wired card
  // in it, a container's veth, a VPN tunnel: the bytes of the last four also crossed a card.
  const FixtureInterface lo{"lo", false, "900 9 0 0 0 0 0 0 900 9 0 0 0 0 0 0"};
  const FixtureInterface eth0{"eth0", true, "1000 9 0 0 0 0 0 0 100 5 0 0 0 0 0 0"};
  const FixtureInterface wlan0{"wlan0", true, "20000 9 0 0 0 0 0 0 2000 5 0 0 0 0 0 0"};
  const FixtureInterface br0{"br0", false, "1000 9 0 0 0 0 0 0 100 5 0 0 0 0 0 0"};
  const FixtureInterface veth{"veth3f2a", false, "300 9 0 0 0 0 0 0 30 5 0 0 0 0 0 0"};
  const FixtureInterface docker0{"docker0", false, "300 9 0 0 0 0 0 0 30 5 0 0 0 0 0 0"};
  const FixtureInterface tun0{"tun0", false, "18000 9 0 0 0 0 0 0 1800 5 0 0 0 0 0 0"};
  const FixtureInterface container_eth0{"eth0", false, "700 9 0 0 0 0 0 0 70 5 0 0 0 0 0 0"};
  const std::string default_via_tun0 =
      "tun0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n";
  const std::string default_via_eth0 =
      "eth0\t00000000\t0100000A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
      "eth0\t0000000A\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
  const std::string subnet_only = "eth0\t0000000A\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
  struct Case {
    const char* name;
    std::vector<FixtureInterface> interfaces;
    std::string routes;
    std::uint64_t rx;
    std::uint64_t tx;
  };
  const Case cases[] = {
      {"physical cards only, whatever the routes say",
       {lo, eth0, wlan0, br0, veth, docker0, tun0},
       default_via_tun0,
       21000,
       2100},
      {"no physical card: the interface of the default route",
       {lo, container_eth0, veth, docker0},
       default_via_eth0,
       700,
       70},
      {"no physical card and no default route", {lo, container_eth0, docker0}, subnet_only, 0, 0},
  };
  for (const auto& c : cases) {
    const testing_support::TempDir root;
    write_fixture(root, c.interfaces, c.routes);
    const auto usage = net_usage(root.path());
    EXPECT_EQ(usage.rx, c.rx) << c.name;
    EXPECT_EQ(usage.tx, c.tx) << c.name;
  }
  const testing_support::TempDir nothing;
  const auto empty = net_usage(nothing.path());
  EXPECT_EQ(empty.rx, 0u) << "no tables at all";
  EXPECT_EQ(empty.tx, 0u) << "no tables at all";
}

TEST(NetUsage, TrafficThroughABridgeAndAVethPairCountsOnce) {
  // The namespace's way out is one end of a veth pair whose other end is a port of a bridge.
  // Frames sent out of it cross three interfaces; only the way out may count them. Without IPv6
  // no neighbour chatter runs behind the test's back, so the figures hold still between reads.
  const std::vector<std::vector<std::string>> setup = {
      {"sysctl", "-q", "-w", "net.ipv6.conf.all.disable_ipv6=1"},
      {"sysctl", "-q", "-w", "net.ipv6.conf.default.disable_ipv6=1"},
      {"ip", "link", "set", "lo", "up"},
      {"ip", "link", "add", "q-br", "type", "bridge"},
      {"ip", "link", "add", "q-out", "type", "veth", "peer", "name", "q-peer"},
      {"ip", "link", "set", "q-peer", "master", "q-br"},
      {"ip", "address", "add", "10.77.0.2/24", "dev", "q-out"},
      {"ip", "link", "set", "q-br", "up"},
      {"ip", "link", "set", "q-peer", "up"},
      {"ip", "link", "set", "q-out", "up"},
      {"ip", "route", "add", "default", "dev", "q-out"},
  };
  const auto outcome = testing_support::in_private_network_after(setup, [] {
    // A fresh view of /sys for this namespace, so its interfaces are the ones classified.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("sysfs", "/sys", "sysfs", 0, nullptr) != 0) {
      return std::string("no private /sys");
    }
    // Nobody answers at .9: the address lookups go out as broadcasts and cross the bridge.
    (void)run_process(ProcessRequest{{"ping", "-c", "3", "-i", "0.2", "-W", "1", "10.77.0.9"},
                                     std::nullopt,
                                     std::chrono::seconds(10)});
    CommandRegistry registry;
    register_system_commands(registry);
    WorkerPool pool(1);
    const Json usage = Dispatcher(registry, pool).dispatch("net_usage", Json::object()).envelope();
    const std::string table = testing_support::read_file("/proc/net/dev");
    Json each = Json::object();
    for (const std::string name : {"q-out", "q-peer", "q-br"}) {
      const auto counters = net_usage_from_device_table(
          table, [&](std::string_view candidate) { return candidate == name; });
      each[name] = Json{{"rx", counters.rx}, {"tx", counters.tx}};
    }
    return Json{{"usage", usage}, {"each", each}}.dump();
  });
  if (!outcome.permitted) GTEST_SKIP() << "network namespaces need root";
  ASSERT_NE(outcome.value, "no private /sys");
  const Json got = Json::parse(outcome.value);
  const Json& each = got["each"];
  EXPECT_GT(each["q-out"]["tx"].get<std::uint64_t>(), 0u) << "nothing left the namespace";
  EXPECT_GT(each["q-peer"]["rx"].get<std::uint64_t>(), 0u) << "nothing crossed the pair";
  EXPECT_GT(each["q-br"]["rx"].get<std::uint64_t>(), 0u) << "nothing reached the bridge";
  EXPECT_EQ(got["usage"]["value"], each["q-out"]) << outcome.value;
}

}  // namespace
}  // namespace quorvel
