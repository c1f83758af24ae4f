#include "routers/zte-h188a/ops/forwarding_ops.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "sim_fixture.hpp"

namespace {

using namespace h188a_test;
namespace ops = quorvel::router::h188a::ops;
using quorvel::router::DmzConfig;
using quorvel::router::PortForwardRule;
using quorvel::router::PortProtocol;

class H188aForwardingOps : public SimulatedRouter {};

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
  wanted.externalStart = 27015;
  wanted.externalEnd = 27030;
  wanted.internalStart = 28015;
  wanted.internalEnd = 28030;
  wanted.internalHost = "192.168.1.40";
  ops::addPortForwardRule(session(), wanted);
  EXPECT_EQ(field(lastPostTo("firewall_portforwarding_m.lua"), "OBJ_FWPM_ID.Protocol"),
            "TCP And UDP");

  auto rules = ops::getPortForwardRules(session());
  const auto* read = named(rules, "Game server");
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->id.empty());
  wanted.id = read->id;
  EXPECT_EQ(*read, wanted);

  PortForwardRule edited = wanted;
  edited.enabled = false;
  edited.protocol = PortProtocol::udp;
  edited.externalStart = edited.externalEnd = 3478;
  edited.internalStart = edited.internalEnd = 3479;
  ops::editPortForwardRule(session(), edited);
  rules = ops::getPortForwardRules(session());
  read = named(rules, "Game server");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, edited);

  ops::removePortForwardRule(session(), edited.id);
  EXPECT_EQ(named(ops::getPortForwardRules(session()), "Game server"), nullptr);
}

TEST_F(H188aForwardingOps, DmzUpnpAndIpv6Switches) {
  ops::setDmzConfig(session(), DmzConfig{true, "192.168.1.60"});
  EXPECT_EQ(ops::getDmzConfig(session()), (DmzConfig{true, "192.168.1.60"}));
  ops::setDmzConfig(session(), DmzConfig{false, ""});
  EXPECT_FALSE(ops::getDmzConfig(session()).enabled);

  for (const bool on : {false, true}) {
    ops::setUpnpEnabled(session(), on);
    EXPECT_EQ(router().state().upnp_enabled, on);
    EXPECT_EQ(ops::getUpnpEnabled(session()), on);
    ops::setIpv6Enabled(session(), on);
    EXPECT_EQ(router().state().ipv6_enabled, on);
    EXPECT_EQ(ops::getIpv6Enabled(session()), on);
  }
}

}  // namespace
