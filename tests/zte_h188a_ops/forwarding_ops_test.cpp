/*
 * Exercises the H188A forwarding operations against the simulated router. A port-forward rule is
 * added, read back, edited and removed. The DMZ, UPnP and IPv6 switches are written and read back.
 * Each write is checked through the adapter's own getters and, where possible, through the
 * simulator's state or the last form posted. Rules are looked up by name because the router
 * assigns the id, so the id read back is copied into the expected rule before the whole record is
 * compared.
 */
#include "routers/zte-h188a/ops/forwarding_ops.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/zte_h188a_support/simulated_h188a.hpp"

namespace {

using namespace quorvel::testing;
namespace sim = quorvel::sim;
namespace simh = quorvel::sim::h188a;
namespace ops = quorvel::router::h188a::ops;
using quorvel::router::DmzConfig;
using quorvel::router::PortForwardRule;
using quorvel::router::PortProtocol;

class H188aForwardingOps : public SignedInH188a {};

// Returns a pointer into rules, so it is valid only while that vector lives; nullptr when no rule
// has the name, and the first match when names repeat.
const PortForwardRule* named(const std::vector<PortForwardRule>& rules, const std::string& name) {
  const auto found =
      std::find_if(rules.begin(), rules.end(), [&](auto& r) { return r.name == name; });
  return found == rules.end() ? nullptr : &*found;
}

TEST_F(H188aForwardingOps, PortForwardRoundTripsItsRanges) {
  PortForwardRule wanted;
  wanted.name = "Game server";
  wanted.enabled = true;
  wanted.protocol = PortProtocol::both;
  // External and internal ranges differ (27015-27030 against 28015-28030), so a read that swapped
  // or merged them would fail the equality below.
  wanted.externalStart = 27015;
  wanted.externalEnd = 27030;
  wanted.internalStart = 28015;
  wanted.internalEnd = 28030;
  wanted.internalHost = "192.168.1.40";
  adapter().addPortForwardRule(wanted);
  // PortProtocol::both must reach the router as the firmware keyword "TCP And UDP" in the Protocol
  // field.
  EXPECT_EQ(field(last_post_to("firewall_portforwarding_m.lua"), "OBJ_FWPM_ID.Protocol"),
            "TCP And UDP");

  auto rules = adapter().getPortForwardRules();
  const auto* read = named(rules, "Game server");
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->id.empty());
  // The id exists only after the router stored the rule, so it is copied in before the
  // whole-record comparison.
  wanted.id = read->id;
  EXPECT_EQ(*read, wanted);

  PortForwardRule edited = wanted;
  edited.enabled = false;
  edited.protocol = PortProtocol::udp;
  // A single port is written as a range whose start equals its end.
  edited.externalStart = edited.externalEnd = 3478;
  edited.internalStart = edited.internalEnd = 3479;
  adapter().editPortForwardRule(edited);
  rules = adapter().getPortForwardRules();
  read = named(rules, "Game server");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, edited);

  // Removal goes by the router-assigned id, and afterwards no rule of that name may remain.
  adapter().removePortForwardRule(edited.id);
  EXPECT_EQ(named(adapter().getPortForwardRules(), "Game server"), nullptr);
}

TEST_F(H188aForwardingOps, DmzUpnpAndIpv6Switches) {
  adapter().setDmzConfig(DmzConfig{true, "192.168.1.60"});
  EXPECT_EQ(adapter().getDmzConfig(), (DmzConfig{true, "192.168.1.60"}));
  adapter().setDmzConfig(DmzConfig{false, ""});
  EXPECT_FALSE(adapter().getDmzConfig().enabled);

  for (const bool on : {false, true}) {
    adapter().setUpnpEnabled(on);
    EXPECT_EQ(router().state().upnp_enabled, on);
    EXPECT_EQ(adapter().getUpnpEnabled(), on);
    adapter().setIpv6Enabled(on);
    EXPECT_EQ(router().state().ipv6_enabled, on);
    EXPECT_EQ(adapter().getIpv6Enabled(), on);
  }
}

}  // namespace
