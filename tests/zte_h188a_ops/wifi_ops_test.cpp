/*
 * Checks the H188A Wi-Fi operations against the simulated router. It covers listing networks with
 * their passphrases, picking the primary network, and argument checks. It also covers passphrase
 * and SSID changes, and the enable, hide and radio switches. Passphrase writes are checked in the
 * posted form. With Switch_KeyPassType 1, the new passphrase travels under random seeds sealed in
 * encode. With 0, the current passphrase travels enciphered under the form's session token. The
 * local helpers find an access point by instance id and build access points for custom initial
 * states.
 */
#include "routers/zte-h188a/ops/wifi_ops.hpp"

#include <gtest/gtest.h>

#include "routers/contract/value_sets.hpp"
#include "routers/zte-h188a/crypto/field_cipher.hpp"
#include "tests/zte_h188a_support/simulated_h188a.hpp"

namespace {

using namespace quorvel::testing;
namespace sim = quorvel::sim;
namespace simh = quorvel::sim::h188a;
namespace ops = quorvel::router::h188a::ops;
namespace h188a = quorvel::router::h188a;
using quorvel::router::Band;
using quorvel::router::Security;

class H188aWifiOps : public SignedInH188a {};

// Throws rather than returning a dangling reference, so a missing id fails the test with the id in
// the message.
const simh::WifiAccessPoint& access_point(const simh::H188aState& state, const std::string& id) {
  for (const auto& ap : state.access_points) {
    if (ap.inst_id == id) return ap;
  }
  throw std::runtime_error("no access point " + id);
}

// Sets only id, radio, switch, name and passphrase; every other field keeps its default.
simh::WifiAccessPoint network(std::string id, std::string radio, bool enabled, std::string essid,
                              std::string passphrase) {
  simh::WifiAccessPoint ap;
  ap.inst_id = std::move(id);
  ap.radio_id = std::move(radio);
  ap.enabled = enabled;
  ap.essid = std::move(essid);
  ap.passphrase = std::move(passphrase);
  return ap;
}

TEST_F(H188aWifiOps, ReadsEveryNetworkWithThePassphraseOfEnabledOnesOnly) {
  const auto state = router().state();
  const auto networks = adapter().getAllWifiNetworks();
  std::size_t named = 0;
  // Access points with an empty ESSID are not listed, so only named ones are counted.
  for (const auto& ap : state.access_points) named += ap.essid.empty() ? 0 : 1;
  ASSERT_EQ(networks.size(), named);
  for (const auto& network : networks) {
    ASSERT_TRUE(network.apInstId.has_value());
    const auto& ap = access_point(state, *network.apInstId);
    EXPECT_EQ(network.ssid, ap.essid);
    EXPECT_EQ(network.enabled, ap.enabled);
    EXPECT_EQ(network.hidden, ap.hidden);
    EXPECT_EQ(network.security, Security::wpa2);
    // Disabled networks come back with an empty password because no passphrase request is made for
    // them.
    EXPECT_EQ(network.password, ap.enabled ? ap.passphrase : "") << ap.inst_id;
    const auto* radio = state.radio_of(ap);
    ASSERT_NE(radio, nullptr);
    // A radio band string containing '5' is expected as 5 GHz, any other as 2.4 GHz.
    EXPECT_EQ(network.band, radio->band.find('5') != std::string::npos ? Band::ghz5 : Band::ghz24);
  }
  // One passphrase request per enabled network, none for the disabled ones.
  std::size_t passwordReads = 0;
  for (const auto& request : router().request_log()) {
    for (const auto& [name, value] : request.form) {
      // Each GetPassword action in a logged form counts as one passphrase read.
      if (name == "IF_ACTION" && value == "GetPassword") ++passwordReads;
    }
  }
  std::size_t enabled = 0;
  for (const auto& ap : state.access_points) enabled += ap.enabled && !ap.essid.empty() ? 1 : 0;
  EXPECT_EQ(passwordReads, enabled);
}

TEST_F(H188aWifiOps, PrimaryNetworkIsTheEnabledOneWhenTwoGigahertzIsOff) {
  // With the 2.4 GHz network disabled and the 5 GHz one enabled, the enabled one becomes primary.
  start_with(demo_with([](simh::H188aState& state) {
    state.access_points.clear();
    state.access_points = {
        network("DEV.WIFI.AP1", "DEV.WIFI.RD1", false, "Home-2G", "slowpassphrase"),
        network("DEV.WIFI.AP5", "DEV.WIFI.RD2", true, "Home-5G", "fastpassphrase")};
  }));
  const auto primary = adapter().getWifiInfo();
  EXPECT_EQ(primary.ssid, "Home-5G");
  EXPECT_EQ(primary.band, Band::ghz5);
  EXPECT_TRUE(primary.enabled);
  EXPECT_EQ(primary.password, "fastpassphrase");
}

TEST_F(H188aWifiOps, NoNetworksGiveTheEmptyRecord) {
  start_with(demo_with([](simh::H188aState& state) { state.access_points.clear(); }));
  const auto none = adapter().getWifiInfo();
  // With no access points, the primary record is blank, 2.4 GHz, disabled and open.
  EXPECT_EQ(none.ssid, "");
  EXPECT_EQ(none.password, "");
  EXPECT_EQ(none.band, Band::ghz24);
  EXPECT_FALSE(none.enabled);
  EXPECT_EQ(none.security, Security::open);
}

TEST_F(H188aWifiOps, ArgumentRefusalsSendNothing) {
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  const std::vector<Case> cases{
      {[&] { adapter().changeWifiSsid(std::string(33, 's')); }, "SSID must be 1-32 chars (got 33)"},
      {[&] { adapter().changeWifiSsid(""); }, "SSID must be 1-32 chars (got 0)"},
      {[&] { adapter().changeWifiPassword("1234567", std::nullopt); },
       "WPA passphrase must be 8-63 chars (got 7)"},
      {[&] { adapter().changeWifiPassword(std::string(64, 'p'), Band::ghz5); },
       "WPA passphrase must be 8-63 chars (got 64)"},
  };
  for (const auto& c : cases) expect_refusal(c.call, c.message);
  // None of the refused calls reached the router.
  EXPECT_TRUE(router().request_log().empty());
  // The longest name passes the check and reaches the router.
  adapter().changeWifiSsid(std::string(32, 's'));
  EXPECT_EQ(adapter().getWifiInfo().ssid, std::string(32, 's'));
}

TEST_F(H188aWifiOps, ChangedPassphraseReadsBackAndTravelsSealed) {
  // Spaces, an ampersand and angle brackets check that the passphrase survives both form encoding
  // and the cipher.
  const std::string passphrase = "N3w passphrase & <more>";
  adapter().changeWifiPassword(passphrase, Band::ghz5);

  const auto form = last_post_to("wlan_sssidconf_encryoption_lua.lua");
  EXPECT_EQ(field(form, "Switch_KeyPassType"), "1");
  // The router opens the seeds with its private key, then the passphrase with them.
  const auto seeds = router().rsa_decrypt(field(form, "encode"));
  ASSERT_TRUE(seeds.has_value());
  const auto plus = seeds->find('+');
  ASSERT_NE(plus, std::string::npos);
  // encode holds two 16-character seeds joined by "+"; rebuilding them gives the random cipher
  // mode that must reproduce KeyPassphrase.
  const h188a::RandomSeeds drawn{seeds->substr(0, plus), seeds->substr(plus + 1)};
  EXPECT_EQ(drawn.randKey.size(), 16U);
  EXPECT_EQ(drawn.rand_iv.size(), 16U);
  EXPECT_EQ(field(form, "KeyPassphrase"),
            h188a::wlan_cipher(passphrase, h188a::CipherMode::random(drawn)));

  bool found = false;
  for (const auto& network : adapter().getAllWifiNetworks()) {
    // The first enabled 5 GHz network must now hold the new passphrase.
    if (network.band != Band::ghz5 || !network.enabled) continue;
    EXPECT_EQ(network.password, passphrase);
    found = true;
    break;
  }
  EXPECT_TRUE(found);
}

TEST_F(H188aWifiOps, LongestPassphraseIsAccepted) {
  // 63 characters is the top of the accepted range, and it still travels sealed with type 1.
  const std::string passphrase(63, 'z');
  adapter().changeWifiPassword(passphrase, std::nullopt);
  const auto form = last_post_to("wlan_sssidconf_encryoption_lua.lua");
  EXPECT_EQ(field(form, "Switch_KeyPassType"), "1");
  EXPECT_FALSE(field(form, "encode").empty());
  EXPECT_EQ(adapter().getWifiInfo().password, passphrase);
}

TEST_F(H188aWifiOps, RenameKeepsThePassphraseUnderTheSecondPrimingsToken) {
  const auto before = adapter().getWifiInfo();
  adapter().changeWifiSsid("Renamed Network");
  const auto form = last_post_to("wlan_sssidconf_encryoption_lua.lua");
  // A rename sends type 0 and the current passphrase enciphered with the form's own token, so
  // deciphering with that token gives the old passphrase.
  EXPECT_EQ(field(form, "Switch_KeyPassType"), "0");
  EXPECT_EQ(h188a::wlan_decipher(field(form, "KeyPassphrase"), field(form, "_sessionTOKEN")),
            before.password);
  const auto after = adapter().getWifiInfo();
  EXPECT_EQ(after.ssid, "Renamed Network");
  EXPECT_EQ(after.password, before.password);
  // The rename must keep the same access point, not create another.
  EXPECT_EQ(after.apInstId, before.apInstId);
}

TEST_F(H188aWifiOps, ANetworkWithoutPassphraseIsWrittenWithTheMarker) {
  start_with(demo_with([](simh::H188aState& state) {
    // Every passphrase is cleared so the rename has none to carry over.
    for (auto& ap : state.access_points) ap.passphrase.clear();
  }));
  adapter().changeWifiSsid("Open Cafe");
  const auto form = last_post_to("wlan_sssidconf_encryoption_lua.lua");
  // An empty passphrase travels as kEmptySecretMarker instead of an empty string.
  EXPECT_EQ(h188a::wlan_decipher(field(form, "KeyPassphrase"), field(form, "_sessionTOKEN")),
            std::string(h188a::kEmptySecretMarker));
  EXPECT_EQ(adapter().getWifiInfo().ssid, "Open Cafe");
}

TEST_F(H188aWifiOps, SwitchesHidesAndRadios) {
  const auto networks = adapter().getAllWifiNetworks();
  ASSERT_FALSE(networks.empty());
  const std::string target = *networks.front().apInstId;
  const bool wasEnabled = networks.front().enabled;

  adapter().setSsidEnabled(target, !wasEnabled);
  EXPECT_EQ(access_point(router().state(), target).enabled, !wasEnabled);
  // A bare access-point name finds the same network.
  const std::string lastPart = target.substr(target.rfind('.') + 1);
  adapter().setSsidEnabled(lastPart, wasEnabled);
  EXPECT_EQ(access_point(router().state(), target).enabled, wasEnabled);
  expect_refusal([&] { adapter().setSsidEnabled("DEV.WIFI.AP42", true); },
                 "setSsidEnabled: AP DEV.WIFI.AP42 not found");

  // Hiding by band must act on DEV.WIFI.AP5, the 5 GHz network of the demo state.
  adapter().setSsidHidden(Band::ghz5, true);
  EXPECT_TRUE(access_point(router().state(), "DEV.WIFI.AP5").hidden);
  adapter().setSsidHidden(Band::ghz5, false);
  EXPECT_FALSE(access_point(router().state(), "DEV.WIFI.AP5").hidden);

  adapter().setWifiBandEnabled(Band::ghz5, false);
  auto state = router().state();
  EXPECT_FALSE(state.find_radio("DEV.WIFI.RD2")->radio_on);
  EXPECT_TRUE(state.find_radio("DEV.WIFI.RD1")->radio_on);
  const auto form = last_post_to("wlan_basiconoff_lua.lua");
  // The radio form carries both radios: RD1 stays 1 while RD2 becomes 0.
  EXPECT_EQ(field(form, "RadioStatus_0"), "1");
  EXPECT_EQ(field(form, "RadioStatus_1"), "0");
}

TEST_F(H188aWifiOps, PassphraseChangesPickTheNetworkOfTheBand) {
  start_with(demo_with([](simh::H188aState& state) {
    state.access_points = {
        network("DEV.WIFI.AP1", "DEV.WIFI.RD1", true, "Home-2G", "slowpassphrase"),
        network("DEV.WIFI.AP5", "DEV.WIFI.RD2", false, "Home-5G", "fastpassphrase")};
  }));
  // 5 GHz has only a disabled network: that one is changed, not the enabled 2.4 GHz one.
  adapter().changeWifiPassword("brand-new-5g", Band::ghz5);
  const auto state = router().state();
  // Only the 5 GHz passphrase changes, and that network stays disabled.
  EXPECT_EQ(access_point(state, "DEV.WIFI.AP5").passphrase, "brand-new-5g");
  EXPECT_EQ(access_point(state, "DEV.WIFI.AP1").passphrase, "slowpassphrase");
  EXPECT_FALSE(access_point(state, "DEV.WIFI.AP5").enabled);
}

}  // namespace
