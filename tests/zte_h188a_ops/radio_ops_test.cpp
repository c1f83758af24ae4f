/*
 * Checks the H188A radio operations against the simulated router. It covers the channels, widths
 * and band steering of the two radios, the refusal when a radio is missing, and the WPS switch,
 * push-button session and PIN generation. In these checks RD1 carries the 2.4 GHz settings and RD2
 * the 5 GHz ones. Each write is verified both in the simulator's radio state and through the
 * adapter's read-back.
 */
#include "routers/zte-h188a/ops/radio_ops.hpp"

#include <gtest/gtest.h>

#include "tests/zte_h188a_support/simulated_h188a.hpp"

namespace {

using namespace quorvel::testing;
namespace sim = quorvel::sim;
namespace simh = quorvel::sim::h188a;
namespace ops = quorvel::router::h188a::ops;
using quorvel::router::WlanAdvanced;

class H188aRadioOps : public SignedInH188a {};

TEST_F(H188aRadioOps, ChannelsWidthsAndSteeringRoundTrip) {
  WlanAdvanced wanted;
  // Channel 0 asks for automatic selection: RD1 shows auto_channel and reads back as 0, while the
  // fixed 44 turns RD2's automatic mode off.
  wanted.channel24 = 0;
  wanted.channel5 = 44;
  wanted.bandwidth5 = "80MHz";
  wanted.bandSteering = true;
  adapter().setWlanAdvanced(wanted);

  auto state = router().state();
  const auto* rd1 = state.find_radio("DEV.WIFI.RD1");
  const auto* rd2 = state.find_radio("DEV.WIFI.RD2");
  ASSERT_TRUE(rd1 && rd2);
  EXPECT_TRUE(rd1->auto_channel);
  EXPECT_FALSE(rd2->auto_channel);
  EXPECT_EQ(rd2->channel, 44);
  EXPECT_EQ(rd2->bandwidth, "80MHz");
  EXPECT_TRUE(state.band_steering);

  const auto read = adapter().getWlanAdvanced();
  EXPECT_EQ(read.channel24, 0);
  EXPECT_EQ(read.channel5, 44);
  EXPECT_EQ(read.bandwidth5, std::optional<std::string>("80MHz"));
  // The 2.4 GHz width was never set, so it must read as whatever RD1 already had.
  EXPECT_EQ(read.bandwidth24, std::optional<std::string>(rd1->bandwidth));
  EXPECT_TRUE(read.bandSteering);

  // An unchanged width is the radio's own, copied back.
  wanted.channel24 = 6;
  wanted.bandwidth24.reset();
  wanted.bandSteering = false;
  adapter().setWlanAdvanced(wanted);
  const auto again = adapter().getWlanAdvanced();
  EXPECT_EQ(again.channel24, 6);
  EXPECT_EQ(again.bandwidth24, read.bandwidth24);
  EXPECT_FALSE(again.bandSteering);
}

TEST_F(H188aRadioOps, MissingRadioIsRefusedBeforeWriting) {
  start_with(
      demo_with([](simh::H188aState& state) { state.radios.erase(state.radios.begin() + 1); }));
  expect_refusal([&] { adapter().setWlanAdvanced(WlanAdvanced{}); },
                 "setWlanAdvanced: missing RD1/RD2 in WLAN basic config");
  // The refusal must come before any POST reaches the router.
  for (const auto& request : router().request_log()) EXPECT_NE(request.method, "POST");
}

TEST_F(H188aRadioOps, WpsSwitchPushButtonAndPin) {
  adapter().setWpsEnabled(true);
  EXPECT_TRUE(router().state().wps.enabled);
  EXPECT_TRUE(adapter().getWpsConfig().enabled);
  EXPECT_EQ(adapter().getWpsConfig().lastSession, "idle");

  // Each push-button start adds one to the simulator's session counter, and the form picks the PBC
  // choice.
  const int sessionsBefore = router().state().wps.push_button_sessions;
  adapter().startWpsPbc();
  EXPECT_EQ(router().state().wps.push_button_sessions, sessionsBefore + 1);
  EXPECT_EQ(field(last_post_to("wlan_wps_lua.lua"), "WPSChoose"), "PBC (Push Button Connecting)");

  const std::string pinBefore = adapter().getWpsConfig().pin;
  adapter().generateWpsPin();
  const std::string pinAfter = adapter().getWpsConfig().pin;
  EXPECT_FALSE(pinAfter.empty());
  // Generating must change the PIN, not return the stored one.
  EXPECT_NE(pinAfter, pinBefore);

  adapter().setWpsEnabled(false);
  // Turning WPS off posts the Disabled choice instead of a connection method.
  EXPECT_EQ(field(last_post_to("wlan_wps_lua.lua"), "WPSChoose"), "Disabled");
  EXPECT_FALSE(adapter().getWpsConfig().enabled);
}

}  // namespace
