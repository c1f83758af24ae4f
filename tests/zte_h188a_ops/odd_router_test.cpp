// The console against a router that answers oddly: refused reads, unescaped names, answers of
// the redirect page's length, tokens in data, keyword case, dropped connections and a firmware
// key other than the one the console was given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "routers/zte-h188a/session/router_public_key.hpp"
#include "tests/zte_h188a_support/simulated_h188a.hpp"

namespace {

using namespace quorvel::testing;
namespace sim = quorvel::sim;
namespace simh = quorvel::sim::h188a;
using quorvel::router::FailureKind;
using quorvel::router::OperationFailedException;

class H188aOddRouter : public SignedInH188a {
 protected:
  void with_faults(const std::function<void(simh::RouterFaults&)>& change) {
    auto faults = router().router().faults();
    change(faults);
    router().router().set_faults(faults);
  }

  template <class Call>
  OperationFailedException failure_of(Call&& call) {
    try {
      call();
    } catch (const OperationFailedException& error) {
      return error;
    }
    ADD_FAILURE() << "expected OperationFailedException";
    return OperationFailedException("none");
  }
};

// A read the router refuses must never come back as the defaults a user could then save.
TEST_F(H188aOddRouter, ARefusedReadFailsWithTheRoutersErrorIdInsteadOfDefaults) {
  const std::vector<std::pair<std::string, std::function<void()>>> reads{
      {"getUpnpEnabled", [&] { (void)adapter().getUpnpEnabled(); }},
      {"getIpv6Enabled", [&] { (void)adapter().getIpv6Enabled(); }},
      {"getDslInfo", [&] { (void)adapter().getDslInfo(); }},
      {"getPortForwardRules", [&] { (void)adapter().getPortForwardRules(); }},
      {"getAllWifiNetworks", [&] { (void)adapter().getAllWifiNetworks(); }},
  };
  for (const auto& [name, read] : reads) {
    with_faults([](simh::RouterFaults& f) { f.refuse_next_reads = 1; });
    const auto error = failure_of(read);
    EXPECT_EQ(error.kind(), FailureKind::refused) << name;
    EXPECT_EQ(error.code(), std::optional<std::string>("-2")) << name;
    EXPECT_NE(std::string(error.what()).find("errId=-2"), std::string::npos) << error.what();
    // The next try reads the router's real settings.
    EXPECT_NO_THROW(read()) << name;
  }
  EXPECT_TRUE(adapter().getUpnpEnabled());
}

// A passphrase read (GetPassword) that is refused is not an empty passphrase either.
TEST_F(H188aOddRouter, ARefusedPassphraseReadFailsTheNetworkList) {
  router().router().fail_next_post(-2);
  const auto error = failure_of([&] { (void)adapter().getAllWifiNetworks(); });
  EXPECT_EQ(error.kind(), FailureKind::refused);
  EXPECT_EQ(error.code(), std::optional<std::string>("-2"));
  const auto networks = adapter().getAllWifiNetworks();
  ASSERT_FALSE(networks.empty());
  EXPECT_FALSE(networks.front().password.empty());
}

TEST_F(H188aOddRouter, AnUnescapedNameKeepsEveryRecordAfterIt) {
  router().mutate_state([](simh::H188aState& s) {
    simh::PortForwardRule first = s.port_forwards.front();
    first.inst_id = "IGD.WD1.WCD1.WCIP1.FWPM90";
    first.alias = "Ali<3 & Co";
    first.external_start = first.external_end = 9000;
    first.internal_start = first.internal_end = 9000;
    simh::PortForwardRule after = first;
    after.inst_id = "IGD.WD1.WCD1.WCIP1.FWPM91";
    after.alias = "camera";
    after.external_start = after.external_end = 9100;
    after.internal_start = after.internal_end = 9100;
    s.port_forwards.insert(s.port_forwards.begin(), {first, after});
  });
  with_faults([](simh::RouterFaults& f) { f.raw_markup_in_values = true; });
  const auto rules = adapter().getPortForwardRules();
  const auto expected = router().state().port_forwards.size();
  ASSERT_EQ(rules.size(), expected);
  EXPECT_EQ(rules[0].name, "Ali<3 & Co");
  EXPECT_EQ(rules[1].name, "camera");
  EXPECT_EQ(rules[1].externalStart, 9100);
}

// The router's redirect page is 1,450 to 1,520 characters and says "login"; a data answer of
// that length that says "login" is still data and must not sign the console in again.
TEST_F(H188aOddRouter, ADataAnswerOfTheRedirectPagesLengthIsStillData) {
  with_faults([](simh::RouterFaults& f) { f.login_sized_answers = true; });
  router().mutate_state([](simh::H188aState& s) { s.upnp_enabled = true; });
  EXPECT_TRUE(adapter().getUpnpEnabled());
  adapter().setUpnpEnabled(false);
  EXPECT_FALSE(adapter().getUpnpEnabled());
  EXPECT_FALSE(router().state().upnp_enabled);
  EXPECT_EQ(count("POST loginData/login_entry"), 0U);
}

TEST_F(H188aOddRouter, ATokenInADataAnswerIsKept) {
  with_faults([](simh::RouterFaults& f) { f.token_in_data_answers = true; });
  (void)adapter().getUpnpEnabled();
  EXPECT_EQ(session().session_token(), router().router().current_page_token());
  // Posts need the latest token: the one the data answer handed out works without a new page.
  EXPECT_NO_THROW(
      session().apply_post_raw("upnp_upnp_m.lua", {{"IF_ACTION", "Apply"},
                                                   {"OBJ_UPNPCONFIG_ID._OBJ_InstID", "IGD"},
                                                   {"OBJ_UPNPCONFIG_ID.EnableUPnPIGD", "0"},
                                                   {"_sessionTOKEN", *session().session_token()}}));
  EXPECT_FALSE(router().state().upnp_enabled);
}

TEST_F(H188aOddRouter, KeywordsInAnotherCaseReadAndWriteBackAsTheFirmwareMeansThem) {
  router().mutate_state([](simh::H188aState& s) {
    s.wps.enabled = false;
    s.wps.choose = "Disabled";
    s.port_forwards.front().protocol = "TCP And UDP";
  });
  with_faults([](simh::RouterFaults& f) { f.odd_case_values = true; });
  EXPECT_EQ(adapter().getPortForwardRules().front().protocol, quorvel::router::PortProtocol::both);
  // "DISABLED" is the firmware's Disabled: switching WPS on picks the push button.
  adapter().setWpsEnabled(true);
  EXPECT_EQ(field(last_post_to("wlan_wps_lua.lua"), "WPSChoose"), "PBC (Push Button Connecting)");
  EXPECT_TRUE(router().state().wps.enabled);
  // The encryption type read as "aesencryption" is sent upper-cased and taken.
  adapter().changeWifiSsid("Renamed");
  const auto form = last_post_to("wlan_sssidconf_encryoption_lua.lua");
  EXPECT_EQ(field(form, "11iEncryptType"), "AESENCRYPTION");
  EXPECT_EQ(field(form, "WPAEncryptType"), "AESENCRYPTION");
  EXPECT_EQ(router().state().access_points.front().encrypt_type, "AESEncryption");
}

TEST_F(H188aOddRouter, TheEncryptionTypeIsSentUpperCasedAndTheRouterTakesIt) {
  adapter().changeWifiSsid("Upper");
  const auto form = last_post_to("wlan_sssidconf_encryoption_lua.lua");
  EXPECT_EQ(field(form, "11iEncryptType"), "AESENCRYPTION");
  bool renamed = false;
  for (const auto& ap : router().state().access_points) renamed = renamed || ap.essid == "Upper";
  EXPECT_TRUE(renamed);
}

TEST_F(H188aOddRouter, ADroppedConnectionFailsTheReadAndTheNextTryReadsItWhole) {
  const auto whole = adapter().getPortForwardRules();
  with_faults([](simh::RouterFaults& f) { f.cut_next_answers = 1; });
  const auto error = failure_of([&] { (void)adapter().getPortForwardRules(); });
  EXPECT_NE(std::string(error.what()).find("fetchAdminData(firewall_portforwarding_m.lua)"),
            std::string::npos)
      << error.what();
  EXPECT_EQ(adapter().getPortForwardRules().size(), whole.size());
}

// The console sealed its key to another firmware's public key: the router cannot open `encode`
// and the user is told so, not that the old password was wrong.
class H188aOtherFirmwareKey : public H188aOddRouter {
 protected:
  void SetUp() override {
    H188aOddRouter::SetUp();
    (void)adapter();
    const char* path = std::getenv(quorvel::router::h188a::kPublicKeyFileVariable);
    ASSERT_NE(path, nullptr);
    std::ofstream(path, std::ios::trunc) << simh::RsaKeyPair::generate().public_pem();
  }
};

TEST_F(H188aOtherFirmwareKey, AdminPasswordChangeIsACipherMismatch) {
  const auto error =
      failure_of([&] { adapter().changeAdminPassword(sim::kH188aDefaultPassword, "n3w-pass"); });
  EXPECT_EQ(error.kind(), FailureKind::cipherMismatch) << error.what();
  EXPECT_EQ(router().state().admin_password, sim::kH188aDefaultPassword);
  EXPECT_TRUE(adapter().isAuthenticated());
}

TEST_F(H188aOtherFirmwareKey, WifiPasswordChangeIsACipherMismatch) {
  const auto before = router().state().access_points.front().passphrase;
  const auto error =
      failure_of([&] { adapter().changeWifiPassword("another-pass", std::nullopt); });
  EXPECT_EQ(error.kind(), FailureKind::cipherMismatch) << error.what();
  EXPECT_EQ(router().state().access_points.front().passphrase, before);
}

}  // namespace
