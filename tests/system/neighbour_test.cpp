/*
 * Tests how the hardware address of the neighbour that would carry traffic to an IPv4 address is
 * found. next_hop_from_route_table picks the route and next hop from kernel route table text, and
 * neighbour_mac_from_arp_table looks that hop up in kernel ARP table text. The
 * system_neighbour_mac command reads the real tables inside a private network namespace built with
 * ip commands. The pure functions get hand-written rows after the shared headers, and the
 * command's envelopes are compared one line each.
 */
#include "host/system/neighbour.hpp"

#include <gtest/gtest.h>

#include "host/core/dispatcher.hpp"
#include "host/system/process_runner.hpp"
#include "host/system/system_commands.hpp"
#include "tests/system/test_support.hpp"

namespace quorvel {
namespace {

constexpr const char* kRouteHeader = testing_support::kRouteTableHeader;

// A laptop on a home LAN (192.168.1.0/24 on wlan0, default via 192.168.1.1) that also has a
// tunnel carrying 10.8.0.0/16 through 10.8.0.1, and a host route for 10.8.5.5 straight on tun0.
constexpr const char* kHomeRoutes =
    "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
    "wlan0\t0001A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n"
    "tun0\t0000080A\t0100080A\t0003\t0\t0\t50\t0000FFFF\t0\t0\t0\n"
    "tun0\t0505080A\t00000000\t0005\t0\t0\t50\tFFFFFFFF\t0\t0\t0\n";

TEST(NextHop, FollowsTheLongestMatchingRoute) {
  struct Case {
    const char* name;
    std::string rows;
    const char* address;
    std::optional<std::string> hop;
    std::optional<std::string> device;
  };
  // The longest matching prefix wins first, then the lowest metric among equal prefixes, whatever
  // the listing order. A route with a gateway answers the gateway as the hop; one without a
  // gateway answers the address itself. An address that does not parse as four IPv4 parts gives no
  // hop.
  const Case cases[] = {
      {"on the home LAN: the router itself", kHomeRoutes, "192.168.1.1", "192.168.1.1", "wlan0"},
      {"another box on the LAN is its own next hop", kHomeRoutes, "192.168.1.77", "192.168.1.77",
       "wlan0"},
      {"off-link: the default gateway stands in front", kHomeRoutes, "192.168.8.1", "192.168.1.1",
       "wlan0"},
      {"a longer prefix wins over the default route", kHomeRoutes, "10.8.3.4", "10.8.0.1", "tun0"},
      {"a host route without a gateway is on-link", kHomeRoutes, "10.8.5.5", "10.8.5.5", "tun0"},
      {"among equal prefixes the lowest metric wins, wherever it is listed",
       "wlan0\t00000000\t010200C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
       "eth0\t00000000\t0100000A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
       "192.168.1.1", "10.0.0.1", "eth0"},
      {"a route that is down carries nothing",
       "eth0\t0001A8C0\t00000000\t0000\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", "192.168.1.1",
       std::nullopt, std::nullopt},
      {"no route at all", "", "192.168.1.1", std::nullopt, std::nullopt},
      {"not an IPv4 address", kHomeRoutes, "fe80::1", std::nullopt, std::nullopt},
      {"a partial address is not one", kHomeRoutes, "192.168.1", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto hop = next_hop_from_route_table(kRouteHeader + c.rows, c.address);
    // Both fields are compared as optionals, so a missing hop must match nullopt in both columns.
    EXPECT_EQ(hop ? std::optional(hop->address) : std::nullopt, c.hop) << c.name;
    EXPECT_EQ(hop ? std::optional(hop->device) : std::nullopt, c.device) << c.name;
  }
}

constexpr const char* kArpHeader =
    "IP address       HW type     Flags       HW address            Mask     Device\n";

TEST(NeighbourTable, GivesTheCompleteEntryOfTheAddress) {
  struct Case {
    const char* name;
    std::string rows;
    const char* address;
    const char* device;
    std::optional<std::string> mac;
  };
  // Only rows with flags 0x2 or 0x6 and a non-zero, six-part, colon-separated address count, and
  // the answer is lower-cased. The address must match the whole field, not a prefix of it. An
  // entry on the given device wins over one on another link, and another link's entry serves when
  // the given device has none.
  const Case cases[] = {
      {"a resolved router, in lower case",
       "192.168.1.1      0x1         0x2         A4:2B:B0:11:22:33     *        wlan0\n",
       "192.168.1.1", "wlan0", "a4:2b:b0:11:22:33"},
      {"a permanent entry is complete too",
       "192.168.1.1      0x1         0x6         a4:2b:b0:11:22:33     *        wlan0\n",
       "192.168.1.1", "", "a4:2b:b0:11:22:33"},
      {"an address is not matched by its prefix",
       "192.168.1.10     0x1         0x2         02:00:00:00:00:10     *        wlan0\n",
       "192.168.1.1", "", std::nullopt},
      {"still being resolved: no address yet",
       "192.168.1.1      0x1         0x0         00:00:00:00:00:00     *        wlan0\n",
       "192.168.1.1", "", std::nullopt},
      {"flagged complete but all zero is no address",
       "192.168.1.1      0x1         0x2         00:00:00:00:00:00     *        wlan0\n",
       "192.168.1.1", "", std::nullopt},
      {"the route's link is preferred over the same address elsewhere",
       "192.168.1.1      0x1         0x2         02:00:00:00:00:aa     *        docker0\n"
       "192.168.1.1      0x1         0x2         02:00:00:00:00:bb     *        wlan0\n",
       "192.168.1.1", "wlan0", "02:00:00:00:00:bb"},
      {"another link's entry serves when the route's link has none",
       "192.168.1.1      0x1         0x2         02:00:00:00:00:aa     *        docker0\n",
       "192.168.1.1", "wlan0", "02:00:00:00:00:aa"},
      {"a malformed hardware address is skipped",
       "192.168.1.1      0x1         0x2         02:00:00:00:00        *        wlan0\n"
       "192.168.1.1      0x1         0x2         02-00-00-00-00-01     *        wlan0\n",
       "192.168.1.1", "", std::nullopt},
      {"a short row is skipped", "192.168.1.1 0x1 0x2\n", "192.168.1.1", "", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(neighbour_mac_from_arp_table(kArpHeader + c.rows, c.address, c.device), c.mac)
        << c.name;
  }
  // The device argument can be left out, and empty table text gives no address.
  EXPECT_EQ(neighbour_mac_from_arp_table("", "192.168.1.1"), std::nullopt);
}

// Runs `system_neighbour_mac` for each address in a namespace of its own after `setup` (ip
// commands) built its network; answers the envelopes one a line.
testing_support::IsolatedOutcome neighbour_in_private_network(
    std::vector<std::vector<std::string>> setup, std::vector<std::string> addresses) {
  // The addresses are copied into the callback, so it owns them while it runs. Each answer is one
  // envelope's JSON text on its own line.
  return testing_support::in_private_network_after(std::move(setup), [addresses] {
    CommandRegistry registry;
    register_system_commands(registry);
    WorkerPool pool(1);
    Dispatcher dispatcher(registry, pool);
    std::string answers;
    for (const auto& address : addresses) {
      answers += dispatcher.dispatch("system_neighbour_mac", Json{{"address", address}})
                     .envelope()
                     .dump() +
                 "\n";
    }
    return answers;
  });
}

TEST(NeighbourMac, CommandReadsTheKernelsTablesOfTheComputersNetwork) {
  // A bridge without ports owns a home-network address; the router's entry is written by hand,
  // so nothing is ever sent, and it all vanishes with the namespace.
  const auto outcome = neighbour_in_private_network(
      {
          {"ip", "link", "set", "lo", "up"},
          {"ip", "link", "add", "home0", "type", "bridge"},
          {"ip", "link", "set", "home0", "up"},
          {"ip", "address", "add", "192.168.1.23/24", "dev", "home0"},
          {"ip", "route", "add", "default", "via", "192.168.1.1", "dev", "home0"},
          {"ip", "neigh", "add", "192.168.1.1", "lladdr", "02:5a:00:00:00:01", "dev", "home0",
           "nud", "permanent"},
      },
      {
          "192.168.1.1",  // the router, on-link
          "10.0.0.138",   // off-link: the gateway in front of it
          "192.168.1.9",  // on-link, never resolved
          "127.0.0.2",    // loopback has no neighbour, whatever the default route says
          "not-an-address",
      });
  if (!outcome.permitted) GTEST_SKIP() << "network namespaces need root";
  // The router answers its hand-written address both directly and for the off-link address behind
  // it. The unresolved, loopback and unparsable addresses all answer ok with a null value rather
  // than an error.
  EXPECT_EQ(outcome.value,
            "{\"ok\":true,\"value\":\"02:5a:00:00:00:01\"}\n"
            "{\"ok\":true,\"value\":\"02:5a:00:00:00:01\"}\n"
            "{\"ok\":true,\"value\":null}\n"
            "{\"ok\":true,\"value\":null}\n"
            "{\"ok\":true,\"value\":null}\n");
}

TEST(NeighbourMac, CommandNeedsItsAddress) {
  CommandRegistry registry;
  register_system_commands(registry);
  WorkerPool pool(1);
  const auto answer = Dispatcher(registry, pool).dispatch("system_neighbour_mac", Json::object());
  const auto envelope = answer.envelope();
  EXPECT_EQ(envelope["ok"], false);
  // Refused before any work, in the dispatcher's plain words naming the argument.
  ASSERT_TRUE(envelope["error"].is_string()) << envelope.dump();
  // The refusal text names the missing argument.
  EXPECT_NE(envelope["error"].get<std::string>().find("address"), std::string::npos)
      << envelope.dump();
}

}  // namespace
}  // namespace quorvel
