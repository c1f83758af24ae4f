/*
 * Checks the H188A LAN operations against the simulated router. Connected devices and DHCP leases
 * are compared with the simulator's own state. The LAN IPv4 and DNS settings are written and read
 * back, and DHCP reservations and local DNS names are added, listed and removed. Several tests
 * also inspect the simulator's request log. It shows how many requests an operation made, which
 * form fields it posted, or that a refused argument sent no POST at all.
 */
#include "routers/zte-h188a/ops/lan_ops.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "routers/zte-h188a/ops/binding_ops.hpp"
#include "routers/zte-h188a/ops/device_ops.hpp"
#include "tests/zte_h188a_support/simulated_h188a.hpp"

namespace {

using namespace quorvel::testing;
namespace sim = quorvel::sim;
namespace simh = quorvel::sim::h188a;
namespace ops = quorvel::router::h188a::ops;
using quorvel::router::ConnectionType;
using quorvel::router::DhcpBinding;
using quorvel::router::DnsConfig;
using quorvel::router::NewDnsHostMapping;

class H188aLanOps : public SignedInH188a {};

TEST_F(H188aLanOps, ConnectedDevicesAndLeases) {
  const auto state = router().state();
  const auto devices = adapter().getConnectedDevices();
  ASSERT_EQ(devices.size(), state.devices.size());
  for (std::size_t i = 0; i < devices.size(); ++i) {
    EXPECT_EQ(devices[i].mac, state.devices[i].mac);
    EXPECT_EQ(devices[i].ip, state.devices[i].ip);
    EXPECT_TRUE(devices[i].isOnline);
    // An access type containing WLAN is expected as Wi-Fi; every other access type is expected as
    // ethernet.
    const bool wireless = state.devices[i].access_type.find("WLAN") != std::string::npos;
    EXPECT_EQ(devices[i].connectionType,
              wireless ? ConnectionType::wifi : ConnectionType::ethernet);
  }
  // The device list needs no menu page: its only request is the data read.
  const auto log = router().request_log();
  ASSERT_EQ(log.size(), 1U);
  EXPECT_EQ(log[0].type, "hiddenData");
  EXPECT_EQ(log[0].tag, "accessdev_data");

  const auto leases = adapter().getDhcpLeases();
  std::size_t expected = 0;
  // Leases missing a MAC or an IP are expected to be dropped, so only complete ones are counted;
  // three leases with one blank IP give an expected count of two.
  for (const auto& lease : state.leases) expected += lease.mac.empty() || lease.ip.empty() ? 0 : 1;
  ASSERT_EQ(leases.size(), expected);
  for (const auto& lease : leases) {
    const auto source = std::find_if(state.leases.begin(), state.leases.end(),
                                     [&](auto& l) { return l.mac == lease.mac; });
    ASSERT_NE(source, state.leases.end());
    // rfind with position 0 is a prefix test: a port name starting with SSID means Wi-Fi, an empty
    // one unknown, anything else ethernet.
    const auto type = source->port_name.rfind("SSID", 0) == 0 ? ConnectionType::wifi
                      : source->port_name.empty()             ? ConnectionType::unknown
                                                              : ConnectionType::ethernet;
    EXPECT_EQ(lease.connectionType, type) << lease.mac;
  }
}

TEST_F(H188aLanOps, LanSettingsRoundTrip) {
  auto config = adapter().getLanIpv4Config();
  const auto lan = router().state().lan;
  EXPECT_EQ(config.gatewayIp, lan.ip_address);
  EXPECT_EQ(config.dhcpStart, lan.pool_start);
  EXPECT_EQ(config.leaseSeconds, lan.lease_seconds);

  // Pool bounds, lease time and the DHCP switch all change, so the round trip covers each writable
  // field at once.
  config.dhcpStart = "192.168.1.50";
  config.dhcpEnd = "192.168.1.99";
  config.leaseSeconds = 7200;
  config.dhcpEnabled = false;
  adapter().setLanIpv4Config(config);
  EXPECT_EQ(adapter().getLanIpv4Config(), config);
  // The DNS part of the same object is carried over untouched.
  EXPECT_EQ(router().state().lan.dns_from_isp, lan.dns_from_isp);
}

TEST_F(H188aLanOps, DnsServersRoundTrip) {
  adapter().setDnsConfig(DnsConfig{false, "9.9.9.9", "1.0.0.1"});
  EXPECT_EQ(adapter().getDnsConfig(), (DnsConfig{false, "9.9.9.9", "1.0.0.1"}));

  adapter().setDnsConfig(DnsConfig{true, "9.9.9.9", std::nullopt});
  const auto form = last_post_to("dhcp4s_dhcpbasiccfg_lua.lua");
  EXPECT_EQ(field(form, "DNSServer1"), "0.0.0.0");
  EXPECT_EQ(field(form, "DNSServer2"), "0.0.0.0");
  EXPECT_EQ(field(form, "DnsServerSource"), "1");
  const auto read = adapter().getDnsConfig();
  EXPECT_TRUE(read.useIsp);
  EXPECT_FALSE(read.primary.has_value());
  // The DHCP server switch is not part of a DNS change.
  for (const auto& [name, value] : form) EXPECT_NE(name, "ServerEnable");
}

TEST_F(H188aLanOps, ReservationsAddListAndRemoveIgnoringCase) {
  // The MAC is given upper-case; the read-back is expected lower-case, and removal with the
  // upper-case form must still match it.
  adapter().addDhcpBinding(DhcpBinding{"AA:BB:CC:00:11:22", "192.168.1.77", "Printer"});
  const auto bindings = adapter().getDhcpBindings();
  const auto added = std::find_if(bindings.begin(), bindings.end(),
                                  [](auto& b) { return b.ip == "192.168.1.77"; });
  ASSERT_NE(added, bindings.end());
  EXPECT_EQ(added->mac, "aa:bb:cc:00:11:22");
  EXPECT_EQ(added->alias, std::optional<std::string>("Printer"));

  adapter().removeDhcpBinding("AA:BB:CC:00:11:22");
  for (const auto& binding : adapter().getDhcpBindings()) {
    EXPECT_NE(binding.mac, "aa:bb:cc:00:11:22");
  }
  // The log is cleared so the final loop sees only the requests of the two refused calls.
  router().clear_request_log();
  expect_refusal([&] { adapter().removeDhcpBinding("AA:BB:CC:00:11:22"); },
                 "removeDhcpBinding: no binding for AA:BB:CC:00:11:22");
  expect_refusal(
      [&] {
        // An empty IP is refused with the message below before anything is sent.
        adapter().addDhcpBinding(DhcpBinding{"aa:bb:cc:00:11:23", "", {}});
      },
      "addDhcpBinding: mac and ip required");
  for (const auto& request : router().request_log()) EXPECT_NE(request.method, "POST");
}

TEST_F(H188aLanOps, LocalNamesAddListAndRemove) {
  // Padding around hostname and IP is expected to be trimmed, so the lookup below uses the bare
  // values.
  adapter().addDnsHostMapping(NewDnsHostMapping{"  nas.lan ", " 192.168.1.20 "});
  auto mappings = adapter().getDnsHostMappings();
  const auto added = std::find_if(mappings.begin(), mappings.end(),
                                  [](auto& m) { return m.hostname == "nas.lan"; });
  ASSERT_NE(added, mappings.end());
  EXPECT_EQ(added->ip, "192.168.1.20");
  EXPECT_FALSE(added->id.empty());

  adapter().removeDnsHostMapping(added->id);
  mappings = adapter().getDnsHostMappings();
  EXPECT_TRUE(std::none_of(mappings.begin(), mappings.end(),
                           [](auto& m) { return m.hostname == "nas.lan"; }));

  router().clear_request_log();
  expect_refusal(
      [&] {
        // A hostname of only a space counts as missing, the same as an empty one.
        adapter().addDnsHostMapping(NewDnsHostMapping{" ", "1.2.3.4"});
      },
      "addDnsHostMapping: hostname + ip required");
  expect_refusal([&] { adapter().removeDnsHostMapping(""); }, "removeDnsHostMapping: id required");
  // Both refusals happen before any request, so the log cleared above stays empty.
  EXPECT_TRUE(router().request_log().empty());
}

}  // namespace
