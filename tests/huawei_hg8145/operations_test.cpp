// The HG8145's reads and writes against the simulated router: what reaches the router, what the
// router then holds, and how reads fail when a page cannot be had.
#include <gtest/gtest.h>

#include <algorithm>

#include "routers/huawei-hg8145/ops/page_reads.hpp"
#include "sim/common/form_codec.hpp"
#include "tests/huawei_hg8145_support/hg8145_under_test.hpp"

namespace quorvel::testing {
namespace {

using namespace router;
using router::hg8145::Hg8145Adapter;
using sim::hg8145::Hg8145State;

// wifi_forms matches the logged path against this, so posts are found whatever query their target
// carries.
constexpr const char* kWifiPost = "/html/amp/wlanbasic/set.cgi";

// Each test starts signed in against a fresh simulator with default options. A test may call start
// or start_with again to replace that simulator.
class Hg8145Operations : public ::testing::Test {
 protected:
  void SetUp() override { start({}); }
  void TearDown() override {
    // Same teardown order as start: the adapter and its kept-alive connections go before the
    // server stops.
    adapter_.reset();
    http_.reset();
    if (simulator_) simulator_->stop();
  }

  // Tears down any running simulator, starts a new one from options, and signs in with the default
  // credentials and an empty progress callback. trace_url defaults to kNoTraceService.
  void start(sim::Hg8145Options options, const std::string& trace_url = kNoTraceService) {
    // The console's kept-alive connections close before the router's server stops.
    adapter_.reset();
    http_.reset();
    if (simulator_) simulator_->stop();
    simulator_ = std::make_unique<sim::Hg8145Simulator>(std::move(options));
    simulator_->start();
    http_ = std::make_unique<http::HttpState>();
    adapter_ = open_hg8145(*http_, simulator_->address(), trace_url);
    adapter_->authenticate(sim::kHg8145DefaultUser, sim::kHg8145DefaultPassword, {});
  }
  // Starts from the demo state built with the default credentials, so the sign-in in start still
  // succeeds whatever the test changes in that state.
  void start_with(const std::function<void(Hg8145State&)>& change) {
    Hg8145State state =
        sim::hg8145::demo_state(sim::kHg8145DefaultUser, sim::kHg8145DefaultPassword);
    change(state);
    sim::Hg8145Options options;
    options.initial_state = state;
    start(options);
  }

  const sim::hg8145::WlanSlot& slot(int instance) {
    // The snapshot is kept in state_, so the returned reference stays valid only until the next
    // call of slot.
    state_ = simulator_->state();
    const auto found = std::find_if(state_.slots.begin(), state_.slots.end(),
                                    [&](const auto& s) { return s.instance == instance; });
    EXPECT_NE(found, state_.slots.end());
    return *found;
  }
  // The form of the last Wi-Fi post, or none.
  std::optional<sim::FormPairs> last_wifi_form() const {
    const auto forms = wifi_forms();
    // No post to the Wi-Fi form in the log gives nullopt, which the write-refusal tests rely on.
    if (forms.empty()) return std::nullopt;
    return forms.back();
  }
  std::vector<sim::FormPairs> wifi_forms() const {
    std::vector<sim::FormPairs> forms;
    for (const auto& logged : simulator_->request_log()) {
      if (logged.path == kWifiPost) forms.push_back(sim::parse_form(logged.body));
    }
    return forms;
  }

  std::unique_ptr<sim::Hg8145Simulator> simulator_;
  std::unique_ptr<http::HttpState> http_;
  std::unique_ptr<Hg8145Adapter> adapter_;
  Hg8145State state_;
};

TEST_F(Hg8145Operations, NetworksWithKeysFromTheFormPage) {
  const auto networks = adapter_->getAllWifiNetworks();
  ASSERT_EQ(networks.size(), 3U);
  // The demo router lists three networks, and the first must match in every field.
  EXPECT_EQ(networks[0],
            (WifiNetwork{"TEData_A1B2", "nile-river-2024", Band::ghz24, true, Security::mixed,
                         "InternetGatewayDevice.LANDevice.1.WLANConfiguration.1", false}));
  EXPECT_FALSE(networks[1].enabled);
  EXPECT_EQ(networks[1].security, Security::wpa2);
  EXPECT_EQ(networks[2].band, Band::ghz5);
  EXPECT_EQ(networks[2].password, "nile-river-5g24");
  EXPECT_EQ(adapter_->getWifiInfo().ssid, "TEData_A1B2");
}

TEST_F(Hg8145Operations, KeysFoundOnTheBandPagesOfOtherFirmware) {
  sim::Hg8145Options options;
  // This option makes the adapter take the keys from the band pages, so the basic page must be
  // fetched exactly twice.
  options.keys_on_band_pages = true;
  start(options);
  const auto networks = adapter_->getAllWifiNetworks();
  ASSERT_EQ(networks.size(), 3U);
  EXPECT_EQ(networks[0].password, "nile-river-2024");
  EXPECT_EQ(networks[2].password, "nile-river-5g24");
  EXPECT_EQ(simulator_->count_requests("GET", "/html/amp/wlanbasic/WlanBasic.asp"), 2U);
}

TEST_F(Hg8145Operations, PagesAreReusedWithinTheirLifetimeAndForgottenAfterAWrite) {
  (void)adapter_->getAllWifiNetworks();
  (void)adapter_->getAllWifiNetworks();
  (void)adapter_->getConnectedDevices();
  // Three reads share one fetch of the info page. The write then drops it, so the next read
  // fetches it again, and that second read shows the new SSID.
  EXPECT_EQ(simulator_->count_requests("GET", "/html/amp/wlaninfo/wlaninfo.asp"), 1U);
  adapter_->changeWifiSsid("Renamed");
  EXPECT_EQ(adapter_->getWifiInfo().ssid, "Renamed");
  EXPECT_EQ(simulator_->count_requests("GET", "/html/amp/wlaninfo/wlaninfo.asp"), 2U);
}

TEST_F(Hg8145Operations, PasswordOfOneBandResendsTheOther) {
  adapter_->changeWifiPassword("new-24-passphrase", Band::ghz24);
  EXPECT_EQ(slot(1).key, "new-24-passphrase");
  // A write for one band resends the other band's current key unchanged, and nullopt writes the
  // same key to both.
  EXPECT_EQ(slot(5).key, "nile-river-5g24");
  adapter_->changeWifiPassword("new-5g-passphrase", Band::ghz5);
  EXPECT_EQ(slot(1).key, "new-24-passphrase");
  EXPECT_EQ(slot(5).key, "new-5g-passphrase");
  adapter_->changeWifiPassword("both-bands-passphrase", std::nullopt);
  EXPECT_EQ(slot(1).key, "both-bands-passphrase");
  EXPECT_EQ(slot(5).key, "both-bands-passphrase");

  const auto form = last_wifi_form();
  ASSERT_TRUE(form.has_value());
  EXPECT_EQ(sim::form_value(*form, "m.Key5G"), "both-bands-passphrase");
  EXPECT_EQ(form->back().first, "x.X_HW_Token");
  // The form posts both bands' fields, 27 in all, with the token always last.
  EXPECT_EQ(form->size(), 27U);
}

TEST_F(Hg8145Operations, CurrentKeyOfTheWrongLengthStopsTheWriteBeforeSending) {
  // The stored key of the third slot, which the message reports as ghz5, is too short. The write
  // resends that key, so it fails before any form is posted.
  start_with([](Hg8145State& state) { state.slots[2].key = "short"; });
  try {
    adapter_->changeWifiPassword("a-valid-passphrase", Band::ghz24);
    FAIL() << "posted a 5-character key";
  } catch (const AuthenticationFailedException& error) {
    EXPECT_STREQ(error.what(), "HG8145 ghz5 PSK must be 8..63 chars (got 5)");
  }
  EXPECT_FALSE(last_wifi_form().has_value());
  // The contract's own rule refuses a new key of the wrong length before the router is asked.
  EXPECT_THROW(adapter_->changeWifiPassword(std::string(64, 'k'), Band::ghz24),
               OperationFailedException);
  EXPECT_THROW(adapter_->changeWifiPassword("7-chars", Band::ghz24), OperationFailedException);
  EXPECT_FALSE(last_wifi_form().has_value());
}

TEST_F(Hg8145Operations, RouterWithoutA5GhzSlotGetsThe24GhzValuesForBoth) {
  start_with([](Hg8145State& state) {
    // Only instance 1 is kept, so the router has no 5 GHz slot.
    state.slots.erase(std::remove_if(state.slots.begin(), state.slots.end(),
                                     [](const auto& s) { return s.instance != 1; }),
                      state.slots.end());
  });
  adapter_->setSsidHidden(Band::ghz24, true);
  const auto form = last_wifi_form();
  ASSERT_TRUE(form.has_value());
  // The second slot's fields are filled from instance 1, while w0, the slot written, carries the
  // hidden flag.
  EXPECT_EQ(sim::form_value(*form, "w1.SSID"), "TEData_A1B2");
  EXPECT_EQ(sim::form_value(*form, "psk1.PreSharedKey"), "nile-river-2024");
  EXPECT_EQ(sim::form_value(*form, "w1.SSIDAdvertisementEnabled"), "1");
  EXPECT_EQ(sim::form_value(*form, "w0.SSIDAdvertisementEnabled"), "0");
  EXPECT_TRUE(slot(1).advertised == false);
}

TEST_F(Hg8145Operations, SwitchesMoveTheSsidAndItsRadio) {
  // Switching a band off clears both the SSID's enabled flag and its radio, and leaves the other
  // band as it was.
  adapter_->setWifiBandEnabled(Band::ghz5, false);
  EXPECT_FALSE(slot(5).enabled);
  EXPECT_FALSE(slot(5).radio_enabled);
  EXPECT_TRUE(slot(1).enabled);
  // Enabling an SSID by its path turns its radio back on too.
  adapter_->setSsidEnabled("InternetGatewayDevice.LANDevice.1.WLANConfiguration.5", true);
  EXPECT_TRUE(slot(5).enabled);
  EXPECT_TRUE(slot(5).radio_enabled);
  adapter_->setSsidEnabled("InternetGatewayDevice.LANDevice.1.WLANConfiguration.1", false);
  EXPECT_FALSE(slot(1).enabled);
  // With every network off, the primary is the first in the list.
  adapter_->setWifiBandEnabled(Band::ghz5, false);
  // The 5 GHz band was already off, so this write only confirms every network is off. The primary
  // then falls back to the first listed network.
  EXPECT_EQ(adapter_->getWifiInfo().ssid, "TEData_A1B2");
}

// Every Wi-Fi write, with what the router holds once it took it.
struct WifiWrite {
  std::string name;
  std::function<void(Hg8145Adapter&)> write;
  std::function<bool(const Hg8145State&)> taken;
  // Must equal OperationFailedException::field() when the write is refused.
  std::string field;  // the value named when the router did not take it
};

// Used only by the taken checks on states where instances 1 and 5 exist.
const sim::hg8145::WlanSlot& slot_in(const Hg8145State& state, int instance) {
  return *std::find_if(state.slots.begin(), state.slots.end(),
                       [&](const auto& s) { return s.instance == instance; });
}

const std::vector<WifiWrite>& wifi_writes() {
  // Built once on first use and shared by both loops.
  static const std::vector<WifiWrite> writes{
      {"password", [](Hg8145Adapter& a) { a.changeWifiPassword("after-relogin-key", Band::ghz24); },
       [](const Hg8145State& s) { return slot_in(s, 1).key == "after-relogin-key"; }, "password"},
      {"SSID", [](Hg8145Adapter& a) { a.changeWifiSsid("After Relogin"); },
       [](const Hg8145State& s) {
         return slot_in(s, 1).ssid == "After Relogin" && slot_in(s, 5).ssid == "After Relogin";
       },
       "ssid"},
      {"band switch", [](Hg8145Adapter& a) { a.setWifiBandEnabled(Band::ghz5, false); },
       [](const Hg8145State& s) { return !slot_in(s, 5).enabled && !slot_in(s, 5).radio_enabled; },
       "enabled"},
      {"hidden SSID", [](Hg8145Adapter& a) { a.setSsidHidden(Band::ghz24, true); },
       [](const Hg8145State& s) { return !slot_in(s, 1).advertised; }, "hidden"},
      {"SSID switch",
       [](Hg8145Adapter& a) {
         a.setSsidEnabled("InternetGatewayDevice.LANDevice.1.WLANConfiguration.1", false);
       },
       [](const Hg8145State& s) { return !slot_in(s, 1).enabled; }, "enabled"},
  };
  return writes;
}

TEST_F(Hg8145Operations, AWriteThatMeetsTheLoginPageIsPostedAgainWithANewSessionsToken) {
  for (const auto& write : wifi_writes()) {
    SCOPED_TRACE(write.name);
    // Each write gets a fresh simulator and adapter, so one write's session drop cannot reach the
    // next.
    start({});
    // The session ends between reading the form's token and posting it.
    simulator_->router().drop_sessions_at_next_form_posts(1);
    write.write(*adapter_);
    EXPECT_TRUE(write.taken(simulator_->state()));

    const auto forms = wifi_forms();
    ASSERT_EQ(forms.size(), 2U);
    // The repeat must carry a newly fetched token, not the one from the rejected post.
    EXPECT_NE(sim::form_value(forms[0], "x.X_HW_Token"), sim::form_value(forms[1], "x.X_HW_Token"));
    // The repeat's token comes from the form's page, read after signing in again.
    std::vector<std::string> order;
    for (const auto& logged : simulator_->request_log()) {
      // Skips everything before the first Wi-Fi post, then keeps only logins, Wi-Fi posts and
      // form-page fetches.
      if (order.empty() && logged.path != kWifiPost) continue;
      if (logged.path == "/login.cgi" || logged.path == kWifiPost ||
          logged.path == "/html/amp/wlanbasic/simplewificfg.asp") {
        order.push_back(logged.method + " " + logged.path);
      }
    }
    ASSERT_GE(order.size(), 4U);
    // The first post, the login, the form page that supplies the new token, and the repeated post
    // must come in exactly this order.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4),
              (std::vector<std::string>{"POST /html/amp/wlanbasic/set.cgi", "POST /login.cgi",
                                        "GET /html/amp/wlanbasic/simplewificfg.asp",
                                        "POST /html/amp/wlanbasic/set.cgi"}));
  }
}

TEST_F(Hg8145Operations, AWriteTheRouterDidNotTakeFailsInsteadOfReportingSuccess) {
  for (const auto& write : wifi_writes()) {
    SCOPED_TRACE(write.name);
    start({});
    const Hg8145State before = simulator_->state();
    // The repeat meets the login page too; the adapter does not post a third time.
    simulator_->router().drop_sessions_at_next_form_posts(2);
    try {
      write.write(*adapter_);
      FAIL() << "reported done while the router holds the old values";
    } catch (const OperationFailedException& error) {
      // A refusal carries the refused kind and names the field the write was for.
      EXPECT_EQ(error.kind(), FailureKind::refused) << error.what();
      EXPECT_EQ(error.field(), write.field);
    }
    EXPECT_FALSE(write.taken(simulator_->state()));
    // Exactly two posts reach the router: the adapter repeats a write only once.
    EXPECT_EQ(wifi_forms().size(), 2U);
    // What the screen reads next is the router's real state, not what the write asked for.
    const auto networks = adapter_->getAllWifiNetworks();
    ASSERT_EQ(networks.size(), 3U);
    // The next read must show the values the router held before the write, not the values the
    // write asked for.
    EXPECT_EQ(networks[0].ssid, slot_in(before, 1).ssid);
    EXPECT_EQ(networks[0].password, slot_in(before, 1).key);
    EXPECT_EQ(networks[2].enabled, slot_in(before, 5).enabled);
  }
}

TEST_F(Hg8145Operations, AWriteWhoseOutcomeCannotBeReadBackIsNotReportedDone) {
  // The router takes the form, then answers only its login page.
  simulator_->router().answer_login_page_after_next_form_post(1000);
  try {
    adapter_->changeWifiSsid("Taken But Unseen");
    FAIL() << "reported done without seeing the router's state";
  } catch (const OperationFailedException& error) {
    // The router did take the SSID, but the adapter could not read it back, so it reports
    // unreadable rather than success.
    EXPECT_EQ(error.kind(), FailureKind::unreadable) << error.what();
  }
  EXPECT_EQ(slot(1).ssid, "Taken But Unseen");
}

TEST_F(Hg8145Operations, TheRouterTakesAFormTokenOnceAndOnlyInItsOwnSession) {
  auto& session = adapter_->session();
  // Posts straight through the session's auth_fetch, so the adapter's token handling and repeat
  // logic are bypassed and the router's own token rule is tested alone.
  const auto post_ssid = [&](const std::string& token, const std::string& ssid) {
    (void)session.auth_fetch(
        {"POST",
         "/html/amp/wlanbasic/set.cgi?w0=InternetGatewayDevice.LANDevice.1.WLANConfiguration.1"
         "&RequestFile=html/amp/wlanbasic/simplewificfg.asp",
         {{"Content-Type", "application/x-www-form-urlencoded"}},
         "w0.SSID=" + ssid + "&x.X_HW_Token=" + token,
         6000});
  };
  const auto token =
      router::hg8145::ops::fetch_ont_token(session, "/html/amp/wlanbasic/simplewificfg.asp");
  ASSERT_TRUE(token.has_value());
  post_ssid(*token, "First");
  EXPECT_EQ(slot(1).ssid, "First");
  // The second post of the same token is ignored, so the SSID stays First.
  post_ssid(*token, "Reused");
  EXPECT_EQ(slot(1).ssid, "First");

  const auto old_session_token =
      router::hg8145::ops::fetch_ont_token(session, "/html/amp/wlanbasic/simplewificfg.asp");
  ASSERT_TRUE(old_session_token.has_value());
  // Once sessions expire and the adapter signs in again, a token read in the old session no longer
  // counts.
  simulator_->router().expire_sessions();
  adapter_->authenticate(sim::kHg8145DefaultUser, sim::kHg8145DefaultPassword, {});
  post_ssid(*old_session_token, "Stale");
  EXPECT_EQ(slot(1).ssid, "First");
}

TEST_F(Hg8145Operations, GuestSlotCannotBeSwitched) {
  try {
    // Only WLANConfiguration.1 and .5 can be written, so a guest slot is refused as unsupported
    // before any form is posted.
    adapter_->setSsidEnabled("InternetGatewayDevice.LANDevice.1.WLANConfiguration.2", true);
    FAIL() << "switched a guest SSID";
  } catch (const CapabilityNotSupportedException& error) {
    EXPECT_EQ(error.capability(),
              "setSsidEnabled: HG8145 primary slot writer covers only WLANConfiguration.1 / .5 "
              "(got \"InternetGatewayDevice.LANDevice.1.WLANConfiguration.2\"). Guest SSIDs are "
              "not yet wired.");
  }
  EXPECT_FALSE(last_wifi_form().has_value());
}

TEST_F(Hg8145Operations, RouterWithoutNetworks) {
  // With no slots, the network list is empty, while the primary network read throws instead of
  // returning an empty record.
  start_with([](Hg8145State& state) { state.slots.clear(); });
  EXPECT_TRUE(adapter_->getAllWifiNetworks().empty());
  try {
    (void)adapter_->getWifiInfo();
    FAIL();
  } catch (const CapabilityNotSupportedException& error) {
    EXPECT_EQ(error.capability(), "getWifiInfo: no WLAN slots found on HG8145");
  }
}

TEST_F(Hg8145Operations, DevicesMergeListsAndRadioStations) {
  start_with([](Hg8145State& state) {
    // The laptop's lease says cable, but its radio reports it associated.
    state.leases.push_back({"3C:22:FB:44:55:66", "192.168.100.6", "laptop", "PC", "802.3"});
  });
  const auto devices = adapter_->getConnectedDevices();
  const auto find = [&](const std::string& mac) -> const ConnectedDevice* {
    for (const auto& device : devices) {
      if (device.mac == mac) return &device;
    }
    return nullptr;
  };
  // The merge yields five devices, counting the one the radio alone reports.
  ASSERT_EQ(devices.size(), 5U);
  const auto* phone = find("A4:5E:60:11:22:33");
  ASSERT_NE(phone, nullptr);
  EXPECT_EQ(phone->hostname, "Mona's phone");
  // The hostname and the friendly name come out the same here.
  EXPECT_EQ(phone->friendlyName, "Mona's phone");
  EXPECT_EQ(phone->connectionType, ConnectionType::wifi);
  EXPECT_EQ(find("3C:22:FB:44:55:66")->connectionType, ConnectionType::wifi);
  const auto* tv = find("00:1A:2B:3C:4D:5E");
  EXPECT_EQ(tv->connectionType, ConnectionType::ethernet);
  EXPECT_EQ(tv->hostname, "STB");
  EXPECT_FALSE(find("70:85:C2:77:88:99")->isOnline);
  // Seen only by the radio: listed, online, with no address.
  const auto* tablet = find("DE:AD:BE:EF:00:07");
  ASSERT_NE(tablet, nullptr);
  // A device seen only by the radio has no address, counts as online and goes on Wi-Fi. It is
  // appended after the devices from the lists.
  EXPECT_EQ(tablet->ip, "");
  EXPECT_TRUE(tablet->isOnline);
  EXPECT_EQ(tablet->connectionType, ConnectionType::wifi);
  EXPECT_EQ(devices.back().mac, "DE:AD:BE:EF:00:07");
  // Leases are counted from the lease records alone: four here.
  EXPECT_EQ(adapter_->getDhcpLeases().size(), 4U);
}

TEST_F(Hg8145Operations, AFetchedPageWithoutRecordsIsAnEmptyList) {
  start_with([](Hg8145State& state) {
    state.devices.clear();
    state.leases.clear();
    state.stations.clear();
  });
  // Pages that load but hold no records give empty lists, not errors.
  EXPECT_TRUE(adapter_->getConnectedDevices().empty());
  EXPECT_TRUE(adapter_->getDhcpLeases().empty());
}

TEST_F(Hg8145Operations, APageThatCannotBeFetchedFailsTheReadSoItCanBeRetried) {
  struct Case {
    std::string name;
    std::function<void(Hg8145Adapter&)> read;
  };
  const std::vector<Case> reads{
      {"devices", [](Hg8145Adapter& a) { (void)a.getConnectedDevices(); }},
      {"leases", [](Hg8145Adapter& a) { (void)a.getDhcpLeases(); }},
      {"networks", [](Hg8145Adapter& a) { (void)a.getAllWifiNetworks(); }},
      {"firmware", [](Hg8145Adapter& a) { (void)a.getFirmwareInfo(); }},
  };
  // The router still answers its login page after signing in again.
  for (const auto& read : reads) {
    SCOPED_TRACE(read.name);
    start({});
    // The router keeps answering its login page even after the adapter signs in again, so each
    // read's page never arrives.
    simulator_->router().answer_login_page_next(1000);
    try {
      read.read(*adapter_);
      FAIL() << "a read without its page succeeded";
    } catch (const OperationFailedException& error) {
      // A missing page fails with the failed kind, so the caller can retry the read.
      EXPECT_EQ(error.kind(), FailureKind::failed);
    }
  }
  // The router does not answer at all.
  for (const auto& read : reads) {
    SCOPED_TRACE(read.name + " (router gone)");
    start({});
    // Pointing the adapter at an unused loopback address leaves no router to answer, and each read
    // must still throw OperationFailedException.
    adapter_->setGatewayIp("127.0.0.254");
    EXPECT_THROW(read.read(*adapter_), OperationFailedException);
  }
}

TEST_F(Hg8145Operations, IdentityAndFirmware) {
  const auto info = adapter_->detectRouter();
  EXPECT_EQ(info.model, "Huawei EchoLife HG8145V5 (TEData)");
  EXPECT_EQ(info.manufacturer, "Huawei");
  EXPECT_EQ(info.firmwareVersion, "unknown");
  EXPECT_TRUE(info.capabilities.readDsl && info.capabilities.reboot);
  EXPECT_EQ(info.capabilities.supportedSections,
            (std::vector<Section>{Section::overview, Section::wifi, Section::devices,
                                  Section::system, Section::settings, Section::dsl,
                                  Section::speedtest, Section::diag, Section::firmware}));
  // The firmware record is read from the device info page.
  EXPECT_EQ(adapter_->getFirmwareInfo(), (FirmwareInfo{"HG8145V5", "48575443A1B2C3D4", "15AD.A",
                                                       "V5R020C00S115", "2022-03-18"}));
  // Both are kept for the adapter's life: the heartbeat does not reload them.
  (void)adapter_->getFirmwareInfo();
  (void)adapter_->detectRouter();
  // Repeated calls reuse the first results, so each page is fetched exactly once.
  EXPECT_EQ(simulator_->count_requests("GET", "/html/ssmp/deviceinfo/deviceinfo.asp"), 1U);
  EXPECT_EQ(simulator_->count_requests("GET", "/index.asp"), 1U);
}

TEST_F(Hg8145Operations, ModelWithoutProviderMode) {
  start_with([](Hg8145State& state) {
    // With an empty cfg_mode the parenthesized suffix is dropped and the product name stands
    // alone.
    state.cfg_mode = "";
    state.product_name = "HG8145";
  });
  EXPECT_EQ(adapter_->detectRouter().model, "Huawei EchoLife HG8145");
}

TEST_F(Hg8145Operations, LineStatusAsksTheTraceServiceOnThisComputer) {
  LoopbackTraceService trace;
  // The line status comes from a trace service on loopback, hit once for one read.
  start({}, trace.url());
  const auto line = adapter_->getDslInfo();
  EXPECT_EQ(line.lineStatus, "Up");
  EXPECT_EQ(line.profile, "41.33.12.7");
  EXPECT_EQ(line.mode, "Fiber \u00b7 CAI");
  EXPECT_EQ(trace.hits(), 1);

  // Without a trace service the line reads Down, with no profile and the mode without its suffix.
  start({}, kNoTraceService);
  const auto down = adapter_->getDslInfo();
  EXPECT_EQ(down.lineStatus, "Down");
  EXPECT_EQ(down.profile, std::nullopt);
  EXPECT_EQ(down.mode, "Fiber");
}

TEST_F(Hg8145Operations, IdleTimeoutIsFixed) {
  // The timeout reads as a fixed 10, and any attempt to set it is refused as unsupported.
  EXPECT_EQ(adapter_->getIdleTimeout(), 10);
  try {
    adapter_->setIdleTimeout(30);
    FAIL();
  } catch (const CapabilityNotSupportedException& error) {
    EXPECT_TRUE(error.capability().starts_with("HG8145 setIdleTimeout: TEDATA2 firmware"));
  }
}

TEST_F(Hg8145Operations, RebootPostsTheTokenOfItsPage) {
  adapter_->rebootRouter();
  // After the reset order the adapter counts itself signed out.
  EXPECT_FALSE(adapter_->isAuthenticated());
  const auto log = simulator_->request_log();
  // Finds the first post to the account configuration form, whose query names the reset board
  // object.
  const auto post = std::find_if(log.begin(), log.end(), [](const auto& logged) {
    return logged.path == "/html/ssmp/accoutcfg/set.cgi";
  });
  ASSERT_NE(post, log.end());
  EXPECT_TRUE(post->target.starts_with(
      "/html/ssmp/accoutcfg/set.cgi?x=InternetGatewayDevice.X_HW_DEBUG.SMP.DM.ResetBoard&"))
      << post->target;
  EXPECT_EQ(sim::parse_form(post->body).front().first, "x.X_HW_Token");
  // The body must open with a non-empty token taken from the reset page.
  EXPECT_FALSE(sim::parse_form(post->body).front().second.empty());
  // The router dropped every session as it went down.
  EXPECT_EQ(simulator_->router().session_count(), 0);
}

}  // namespace
}  // namespace quorvel::testing
