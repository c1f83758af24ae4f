// The H188A simulator on its own, spoken to over HTTPS on loopback with a plain HTTP client.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <thread>

#include "tests/sim_h188a/router_client.hpp"

namespace {

using namespace sim_h188a_test;

// Each test gets a fresh simulator with a known password, locking after 3 wrong sign-ins for 30
// seconds.
class SimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    H188aOptions options;
    options.rsa_private_key_pem = shared_firmware_key();
    options.password = kPassword;
    options.lock_threshold = 3;
    options.locking_time = std::chrono::seconds(30);
    sim_ = std::make_unique<H188aSimulator>(options);
    sim_->start();
  }

  std::unique_ptr<H188aSimulator> sim_;
};

TEST_F(SimulatorTest, ServesItsLoginPageOverHttpsOnLoopback) {
  // rfind with position 0 only matches at the start, so this is a prefix check on the URL.
  EXPECT_EQ(sim_->base_url().rfind("https://127.0.0.1:", 0), 0u);
  RouterClient client(*sim_);
  auto page = client.get("/");
  ASSERT_TRUE(page) << httplib::to_string(page.error());
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->get_header_value("Server").find("ZTE"), std::string::npos);
  EXPECT_NE(page->body.find("<title>ZXHN H188A</title>"), std::string::npos);
  EXPECT_NE(page->body.find("Frm_Username"), std::string::npos);
  EXPECT_NE(page->get_header_value("Set-Cookie").find("HttpOnly"), std::string::npos);
}

TEST_F(SimulatorTest, SignInOpensTheShellWithTheCurrentPageTokenAndLogsTheChainInOrder) {
  RouterClient client(*sim_);
  const std::string answer = client.sign_in("admin", kPassword);
  EXPECT_NE(answer.find("\"login_need_refresh\":true"), std::string::npos) << answer;
  const std::string shell = client.get("/")->body;
  EXPECT_NE(shell.find("id=\"mainNavigator\""), std::string::npos);
  // The token in the shell page must be the one the router now holds as current.
  EXPECT_EQ(RouterClient::page_token(shell), sim_->router().current_page_token());

  std::vector<std::string> order;
  for (const auto& r : sim_->request_log()) order.push_back(r.method + " " + r.type + " " + r.tag);
  // "/" is logged with an empty type and tag, hence the two spaces. The expected chain is the
  // page, the login entry, the login token, the credential post, then the shell.
  EXPECT_EQ(order, (std::vector<std::string>{"GET  ", "GET loginData login_entry",
                                             "GET loginData login_token",
                                             "POST loginData login_entry", "GET  "}));
}

TEST_F(SimulatorTest, RefusesAWrongCheckHeaderAndAppliesARightOne) {
  RouterClient client(*sim_);
  client.sign_in("admin", kPassword);
  const std::string post = "/?_type=menuData&_tag=web_login_timeout_lua.lua";
  const auto body = [&](const std::string& token) {
    return "IF_ACTION=Apply&Timeout=17&Btn_cancel_LoginTimeout=&Btn_apply_LoginTimeout=&_"
           "sessionTOKEN=" +
           token;
  };

  // The same token is reused after the refused posts and the stale one. Refusals leave it valid,
  // and the apply that follows still succeeds with it.
  std::string token = client.prime("loginTimeoutMgr");
  // Sends a check header that does not match the body. It is refused with "-3", as is a post with
  // no check header at all.
  auto refused = client.post(post, body(token), true, h188a::sha256_hex("something else"));
  EXPECT_EQ(xml_value(refused->body, "IF_ERRORID"), "-3");
  auto unsigned_post = client.post(post, body(token), false);
  EXPECT_EQ(xml_value(unsigned_post->body, "IF_ERRORID"), "-3");
  // Both refused posts leave the idle timeout at its default of 5 minutes.
  EXPECT_EQ(sim_->state().idle_timeout_minutes, 5);

  // One extra character makes the token unknown, which gives "-2" and not the header error.
  auto stale = client.post(post, body(token + "x"));
  EXPECT_EQ(xml_value(stale->body, "IF_ERRORID"), "-2");

  auto applied = client.post(post, body(token));
  EXPECT_EQ(xml_value(applied->body, "IF_ERRORID"), "0");
  EXPECT_EQ(sim_->state().idle_timeout_minutes, 17);

  token = client.prime("loginTimeoutMgr");
  auto read = client.get(post + "&_sessionTOKEN=" + token);
  EXPECT_EQ(para_value(read->body, "Timeout"), "17");
}

TEST_F(SimulatorTest, DataReadsTakeAnyTokenOfTheSessionWhilePostsNeedTheLatest) {
  RouterClient client(*sim_);
  client.sign_in("admin", kPassword);
  const std::string read = "/?_type=menuData&_tag=web_login_timeout_lua.lua&_sessionTOKEN=";
  const std::string earlier = client.prime("loginTimeoutMgr");
  // Loading the shell issues a newer token, so `earlier` is no longer the latest.
  client.get("/");  // the shell hands out a newer token
  // A read still accepts the older token of the same session, but the post just after refuses it
  // with "-2".
  EXPECT_EQ(xml_value(client.get(read + earlier)->body, "IF_ERRORID"), "0");
  const auto post = client.post("/?_type=menuData&_tag=web_login_timeout_lua.lua",
                                "IF_ACTION=Apply&Timeout=9&_sessionTOKEN=" + earlier);
  EXPECT_EQ(xml_value(post->body, "IF_ERRORID"), "-2");

  // A token of an ended session opens nothing in the next one.
  sim_->router().expire_sessions();
  client.sign_in("admin", kPassword);
  // After the sessions end and a new sign-in, the old token is refused even for reads.
  EXPECT_EQ(xml_value(client.get(read + earlier)->body, "IF_ERRORID"), "-2");
}

TEST_F(SimulatorTest, LocksTheSignInAfterRepeatedWrongPasswords) {
  RouterClient client(*sim_);
  // With a threshold of 3, the first two wrong sign-ins report no lock but give an error message.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    const std::string answer = client.sign_in("admin", "wrong");
    EXPECT_NE(answer.find("\"lockingTime\":0"), std::string::npos) << answer;
    EXPECT_FALSE(RouterClient::json_string(answer, "loginErrMsg").empty());
  }
  // The third wrong sign-in starts the 30-second lock.
  EXPECT_NE(client.sign_in("admin", "wrong").find("\"lockingTime\":30"), std::string::npos);
  // While locked even the right password is turned away, with the time left.
  const std::string locked = client.sign_in("admin", kPassword);
  EXPECT_EQ(locked.find("login_need_refresh"), std::string::npos) << locked;
  EXPECT_NE(locked.find("\"lockingTime\":30"), std::string::npos) << locked;

  // 31 seconds passes the 30-second lock, and the right password is taken again.
  sim_->router().advance_clock(std::chrono::seconds(31));
  EXPECT_NE(client.sign_in("admin", kPassword).find("\"login_need_refresh\":true"),
            std::string::npos);
}

TEST_F(SimulatorTest, ExpiredSessionAnswersHaveTheRoutersShapes) {
  RouterClient client(*sim_);
  client.sign_in("admin", kPassword);
  const std::string token = client.prime("statusMgr");
  sim_->router().expire_sessions();

  const std::string page = client.get("/?_type=menuView&_tag=statusMgr")->body;
  // The expired-session page must be within 1450 to 1520 bytes, carry the login form and give no
  // page token.
  EXPECT_GE(page.size(), 1450u);
  EXPECT_LE(page.size(), 1520u);
  EXPECT_NE(page.find("login"), std::string::npos);
  EXPECT_EQ(RouterClient::page_token(page), "");

  const auto data =
      client.get("/?_type=menuData&_tag=devmgr_statusmgr_lua.lua&_sessionTOKEN=" + token);
  // A data read with a token from the ended session is answered with a SessionTimeout message.
  EXPECT_NE(data->body.find("SessionTimeout"), std::string::npos);
  EXPECT_NE(client.get("/")->body.find("Frm_Username"), std::string::npos);
}

TEST_F(SimulatorTest, IdleSessionsExpireWithTheRoutersTimeout) {
  RouterClient client(*sim_);
  client.sign_in("admin", kPassword);
  // Four minutes idle is inside the default 5-minute timeout, so priming still gets a token.
  sim_->router().advance_clock(std::chrono::minutes(4));
  EXPECT_NE(client.prime("statusMgr"), "");
  // Another 5 minutes and 1 second passes the 5-minute timeout, so priming fails and the admin
  // session is gone.
  sim_->router().advance_clock(std::chrono::minutes(5) + std::chrono::seconds(1));
  EXPECT_EQ(client.prime("statusMgr"), "");
  EXPECT_FALSE(sim_->router().admin_session_active());
}

TEST_F(SimulatorTest, AnotherAdministratorIsDisplacedOnlyWithThePagesPreemptValue) {
  sim_->router().open_other_admin_session();
  RouterClient client(*sim_);
  const std::string page = client.get("/")->body;
  std::smatch m;
  // The login page shown while another admin is signed in carries the session value needed to
  // displace them.
  ASSERT_TRUE(std::regex_search(page, m, std::regex("name=\"preempt_sessid\" value=\"([^\"]+)\"")));
  const std::string preempt = "/?_type=loginData&_tag=login_preempt";
  // A guessed value displaces no one, and a sign-in is still refused while the other session
  // stands.
  client.post(preempt, "preempt_sessid=guess&action=preempt", false);
  EXPECT_TRUE(sim_->router().admin_session_active());
  // The login itself is refused while the other session stands.
  EXPECT_EQ(client.sign_in("admin", kPassword).find("login_need_refresh"), std::string::npos);

  // Posting the page's own value ends the other session, and the normal sign-in works again.
  client.post(preempt, "preempt_sessid=" + m[1].str() + "&action=preempt", false);
  EXPECT_FALSE(sim_->router().admin_session_active());
  EXPECT_NE(client.get("/")->body.find("Frm_Username"), std::string::npos);
  EXPECT_NE(client.sign_in("admin", kPassword).find("\"login_need_refresh\":true"),
            std::string::npos);
}

TEST_F(SimulatorTest, WifiPassphraseTravelsInTheFieldCipherBothWays) {
  RouterClient client(*sim_);
  client.sign_in("admin", kPassword);
  const std::string post = "/?_type=menuData&_tag=wlan_sssidconf_encryoption_lua.lua";
  std::string token = client.prime("wlanBasic");

  // Served: encrypted under the page token the request carried.
  const auto served = client.post(
      post,
      "IF_ACTION=GetPassword&_InstID_PASS=DEV.WIFI.AP1.PSK1&PASSTYPE=PSK&_sessionTOKEN=" + token);
  // The passphrase comes back encrypted under the key derived from the token that request carried.
  EXPECT_EQ(h188a::field_decrypt(para_value(served->body, "KeyPassphrase"),
                                 h188a::token_cipher_key(token)),
            "k7Qm2vXe9LpR");

  // Written: random-mode cipher whose seeds are sealed to the firmware key.
  token = client.prime("wlanBasic");
  const auto key = h188a::random_cipher_key("1234567890123456", "6543210987654321");
  const std::string sealed =
      sim_->router().rsa().encrypt_base64("1234567890123456+6543210987654321");
  // Confirms the simulator's private key opens what the router's public key sealed before the seal
  // is used in a form.
  ASSERT_EQ(sim_->rsa_decrypt(sealed), "1234567890123456+6543210987654321");
  // Percent-encodes every byte that is not a letter or digit, including '-', '.', '_' and '~',
  // with upper-case hex. For example '+' becomes %2B and '=' becomes %3D. The unsigned char keeps
  // isalnum defined for bytes above 127, and four bytes hold "%XX" plus the terminator.
  const auto enc = [](const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
      if (std::isalnum(c)) {
        out += static_cast<char>(c);
      } else {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        out += hex;
      }
    }
    return out;
  };
  const auto form = [&](const std::string& passphrase, const std::string& seal) {
    return "IF_ACTION=Apply&Enable=1&_InstID=DEV.WIFI.AP1&_PSKCONIG=Y&BeaconType=11i"
           "&WPAAuthMode=PSKAuthentication&11iAuthMode=PSKAuthentication&WPAEncryptType="
           "AESEncryption"
           "&11iEncryptType=AESEncryption&_EAPCONIG=N&MasterAuthServerIp=0.0.0.0"
           "&_InstID_PSK=DEV.WIFI.AP1.PSK1&ESSID=WE_A41C2F&ESSIDHideEnable=0&KeyPassphrase=" +
           enc(h188a::field_encrypt(passphrase, key)) +
           "&FakePasKeyPassphrase=&Switch_KeyPassType=1&MasterAuthServerPort=1812"
           "&MasterAuthServerSecret=" +
           enc(h188a::field_encrypt(h188a::kEmptySecretMarker, key)) +
           "&FakePasMasterAuthServerSecret=&Switch_ServerSecret=0&MaxUserNum=32"
           "&Btn_cancel_WLANSSIDConf=&Btn_apply_WLANSSIDConf=&encode=" +
           enc(seal) + "&_sessionTOKEN=" + token;
  };
  // A five-character passphrase is refused with "1", even with a correct seal.
  EXPECT_EQ(xml_value(client.post(post, form("short", sealed))->body, "IF_ERRORID"), "1");
  // A seal that is not the sealed seeds is refused, so the key can only be rebuilt from a real
  // seal.
  EXPECT_EQ(xml_value(client.post(post, form("new passphrase 2024", "bm61HXVoBMeeNU=="))->body,
                      "IF_ERRORID"),
            "1");
  EXPECT_EQ(xml_value(client.post(post, form("new passphrase 2024", sealed))->body, "IF_ERRORID"),
            "0");
  // Only the correctly sealed write changes the stored passphrase.
  EXPECT_EQ(sim_->state().find_access_point("DEV.WIFI.AP1")->passphrase, "new passphrase 2024");
}

struct RefusedWrite {
  const char* section;
  const char* tag;
  const char* body;  // _sessionTOKEN is appended
  const char* error_id;
};

// Each body is refused with the given code. Timeout 0, 121 or text gives "1". A malformed MAC
// gives "1". The demo binding's MAC gives "3". Deleting a binding that does not exist gives "2".
// Port 70000 gives "1", as do channel 14 on RD1 and Enable=0 on the IPv6 switch.
TEST_F(SimulatorTest, RefusesValuesTheRouterRefuses) {
  const RefusedWrite cases[] = {
      {"loginTimeoutMgr", "web_login_timeout_lua.lua", "IF_ACTION=Apply&Timeout=0", "1"},
      {"loginTimeoutMgr", "web_login_timeout_lua.lua", "IF_ACTION=Apply&Timeout=121", "1"},
      {"loginTimeoutMgr", "web_login_timeout_lua.lua", "IF_ACTION=Apply&Timeout=abc", "1"},
      {"lanMgrIpv4", "dhcp4s_dhcpbinding_m.lua",
       "IF_ACTION=Add&OBJ_DHCPBIND_ID._OBJ_InstID=-1&OBJ_DHCPBIND_ID.Name=x"
       "&OBJ_DHCPBIND_ID.MACAddr=zz%3A00%3A00%3A00%3A00%3A01&OBJ_DHCPBIND_ID.IPAddr=192.168.1.50",
       "1"},
      {"lanMgrIpv4", "dhcp4s_dhcpbinding_m.lua",
       "IF_ACTION=Add&OBJ_DHCPBIND_ID._OBJ_InstID=-1&OBJ_DHCPBIND_ID.Name=x"
       "&OBJ_DHCPBIND_ID.MACAddr=f0%3A2f%3A74%3A5e%3Ac1%3A90&OBJ_DHCPBIND_ID.IPAddr=192.168.1.51",
       "3"},
      {"lanMgrIpv4", "dhcp4s_dhcpbinding_m.lua",
       "IF_ACTION=Delete&OBJ_DHCPBIND_ID._OBJ_InstID=IGD.LD1.DHCPBIND99", "2"},
      {"portForwardingMenu", "firewall_portforwarding_m.lua",
       "IF_ACTION=Add&OBJ_FWPM_ID.Enable=1&OBJ_FWPM_ID._OBJ_InstID=-1&OBJ_FWPM_ID.Alias=x"
       "&OBJ_FWPM_ID.Protocol=TCP&OBJ_FWPM_ID.RemoteHost=0.0.0.0&OBJ_FWPM_ID.RemoteHostEndRange=0."
       "0.0.0"
       "&OBJ_FWPM_ID.InternalClient=192.168.1.30&OBJ_FWPM_ID.ExternalPort=70000"
       "&OBJ_FWPM_ID.ExternalPortEndRange=70000&OBJ_FWPM_ID.InternalPort=80&OBJ_FWPM_ID."
       "InternalPortEndRange=80",
       "1"},
      {"wlanBasic", "wlan_basicadconf_lua.lua",
       "IF_ACTION=Apply&_InstID=DEV.WIFI.RD1&AutoChannelEnabled=0&Channel=14&BandWidth=20MHz", "1"},
      {"ipv6Switch", "devmgr_ipv6switch_lua.lua",
       "IF_ACTION=Apply&_InstID=IGD&Status=Enabled&Enable=0", "1"},
  };
  RouterClient client(*sim_);
  client.sign_in("admin", kPassword);
  // Snapshot taken after sign-in, so the comparisons below only cover what the refused writes
  // could have changed.
  const h188a::H188aState before = sim_->state();
  for (const auto& c : cases) {
    const std::string token = client.prime(c.section);
    const auto answer = client.post(std::string("/?_type=menuData&_tag=") + c.tag,
                                    std::string(c.body) + "&_sessionTOKEN=" + token);
    EXPECT_EQ(xml_value(answer->body, "IF_ERRORID"), c.error_id) << c.body;
    // A refusal must not report success in IF_ERRORSTR either.
    EXPECT_NE(xml_value(answer->body, "IF_ERRORSTR"), "SUCC") << c.body;
  }
  const h188a::H188aState after = sim_->state();
  EXPECT_EQ(after.idle_timeout_minutes, before.idle_timeout_minutes);
  EXPECT_EQ(after.bindings.size(), before.bindings.size());
  EXPECT_EQ(after.port_forwards.size(), before.port_forwards.size());
  EXPECT_EQ(after.radios[0].channel, before.radios[0].channel);
  EXPECT_EQ(after.ipv6_enabled, before.ipv6_enabled);
}

TEST_F(SimulatorTest, AnswersOnlyWhatItsRequestTableHasAnd404sTheRestAsTheRouter) {
  RouterClient client(*sim_);
  client.sign_in("admin", kPassword);
  const std::string token = client.prime("statusMgr");
  struct Case {
    bool post;
    std::string target;
    int status;
  };
  // Each tag answers only under its own type. The status handler is a menuData read,
  // accessdev_data is a hiddenData read, and the restart handler is not answered to a GET. Unknown
  // sections, unknown login steps, a POST to "/" and a static page all get 404.
  const std::vector<Case> cases{
      {false, "/?_type=menuData&_tag=devmgr_statusmgr_lua.lua&_sessionTOKEN=" + token, 200},
      {false, "/?_type=hiddenData&_tag=accessdev_data&_sessionTOKEN=" + token, 200},
      {false, "/?_type=menuData&_tag=accessdev_data&_sessionTOKEN=" + token, 404},
      {false, "/?_type=hiddenData&_tag=devmgr_statusmgr_lua.lua&_sessionTOKEN=" + token, 404},
      {false, "/?_type=menuData&_tag=devmgr_restartmgr_lua.lua&_sessionTOKEN=" + token, 404},
      {true, "/?_type=hiddenData&_tag=accessdev_data", 404},
      {false, "/?_type=menuView&_tag=noSuchSection", 404},
      {false, "/?_type=loginData&_tag=no_such_step", 404},
      {true, "/", 404},
      {false, "/index.html", 404},
  };
  // Clears the log so its entries line up one-to-one with the cases.
  sim_->clear_request_log();
  for (const auto& c : cases) {
    const auto answer =
        c.post ? client.post(c.target, "_sessionTOKEN=" + token) : client.get(c.target);
    ASSERT_TRUE(answer) << c.target;
    EXPECT_EQ(answer->status, c.status) << c.target;
    // Even a 404 is the router's own page, with its server header.
    EXPECT_NE(answer->get_header_value("Server").find("ZTE"), std::string::npos) << c.target;
  }
  const auto log = sim_->request_log();
  ASSERT_EQ(log.size(), cases.size());
  // Each request is logged with the status it was given, 404s included.
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(log[i].status, cases[i].status) << i;
  // Unknown pages leave the session alone.
  EXPECT_TRUE(sim_->router().admin_session_active());
}

TEST(SimulatorStateEndpoint, ServesTheLiveStateOnItsOwnLoopbackPort) {
  H188aOptions options;
  options.rsa_private_key_pem = shared_firmware_key();
  // Port 0 asks for any free port. Before start the simulator reports none, and after start it
  // reports the one it took.
  options.control_port = 0;
  H188aSimulator sim(options);
  EXPECT_FALSE(sim.control_port());
  sim.start();
  ASSERT_TRUE(sim.control_port());
  // Changes the state directly, then expects the control endpoint to serve it, byte-identical to
  // state_json().
  sim.mutate_state([](h188a::H188aState& state) { state.idle_timeout_minutes = 23; });
  httplib::Client control("127.0.0.1", *sim.control_port());
  const auto answer = control.Get("/state");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, sim.state_json());
  EXPECT_NE(answer->body.find("\"idle_timeout_minutes\":23"), std::string::npos);
}

TEST(SimulatorReboot, RestartSignsOutGoesAwayForTheDowntimeAndComesBackOnTheSamePort) {
  H188aOptions options;
  options.rsa_private_key_pem = shared_firmware_key();
  options.password = kPassword;
  options.reboot_downtime = std::chrono::milliseconds(1500);
  H188aSimulator sim(options);
  sim.start();
  const int port = sim.port();
  RouterClient client(sim);
  client.sign_in("admin", kPassword);
  const std::string token = client.prime("rebootAndReset");
  const auto answer = client.post("/?_type=menuData&_tag=devmgr_restartmgr_lua.lua",
                                  "IF_ACTION=Restart&_sessionTOKEN=" + token);
  ASSERT_TRUE(answer);
  EXPECT_EQ(xml_value(answer->body, "IF_ERRORID"), "0");
  EXPECT_EQ(sim.state().reboot_count, 1);
  EXPECT_FALSE(sim.router().admin_session_active());

  // 700 ms is inside the 1500 ms downtime, so the request must fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  RouterClient during(sim);
  EXPECT_FALSE(during.get("/"));
  // A total of 2200 ms passes the downtime. The simulator must answer again on the port it had,
  // with the login page because the reboot signed out.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(sim.port(), port);
  RouterClient after(sim);
  const auto page = after.get("/");
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("Frm_Username"), std::string::npos);
}

TEST(SimulatorOptions, RefusesToListenOutsideLoopback) {
  H188aOptions options;
  options.bind_address = "192.168.1.1";
  // The constructor throws for any address off loopback, before anything listens.
  EXPECT_THROW(H188aSimulator{options}, std::invalid_argument);
}

}  // namespace

namespace {

// The number a DSL answer gives for the parameter `name`; -1 when there is none.
long line_figure(const std::string& answer, const std::string& name) {
  // `name` goes into the pattern unescaped, which is fine because the names used are letters and
  // underscores. Only integer values match, so a text value such as the mode gives -1.
  const std::regex pattern("<ParaName>" + name +
                           "</ParaName>\\s*<ParaValue>(-?[0-9]+)</ParaValue>");
  std::smatch match;
  if (!std::regex_search(answer, match, pattern)) return -1;
  return std::stol(match[1]);
}

TEST_F(SimulatorTest, TheLineWandersALittleBetweenReadsAndItsErrorCountersOnlyGrow) {
  RouterClient client(*sim_);
  client.sign_in("admin", kPassword);
  const std::string token = client.prime("dslWanStatus");
  const auto state = sim_->state();
  // The value stored for a DSL parameter, read from the state snapshot, or -1 if absent. std::stol
  // throws on text, so it is only called for numeric names.
  const auto stored = [&](const std::string& name) {
    for (const auto& [key, value] : state.dsl) {
      if (key == name) return std::stol(value);
    }
    return -1L;
  };
  std::vector<std::string> answers;
  for (int read = 0; read < 9; ++read) {
    answers.push_back(
        client.get("/?_type=menuData&_tag=dsl_interface_status_lua.lua&_sessionTOKEN=" + token)
            ->body);
  }
  // The first read is the line as stored, so a test that sets figures reads them back as set.
  EXPECT_EQ(line_figure(answers[0], "Downstream_current_rate"), stored("Downstream_current_rate"))
      << answers[0];
  EXPECT_EQ(line_figure(answers[0], "Downstream_noise_margin"), stored("Downstream_noise_margin"));
  std::set<long> rates;
  // Starts at 0 so the first read's counter only has to be non-negative.
  long crc = 0;
  for (const auto& answer : answers) {
    const long rate = line_figure(answer, "Downstream_current_rate");
    const long margin = line_figure(answer, "Downstream_noise_margin");
    rates.insert(rate);
    EXPECT_LE(std::abs(rate - stored("Downstream_current_rate")), 150) << answer;
    EXPECT_LE(std::abs(margin - stored("Downstream_noise_margin")), 3) << answer;
    EXPECT_EQ(line_figure(answer, "Module_type"), -1) << "the mode is text and stays text";
    EXPECT_NE(answer.find("<ParaValue>VDSL2</ParaValue>"), std::string::npos);
    const long errors = line_figure(answer, "DownCrc_errors");
    EXPECT_GE(errors, crc);
    crc = errors;
  }
  // Nine reads must show at least four different rates, each within 150 of the stored rate and
  // with the margin within 3.
  EXPECT_GE(rates.size(), 4u) << "the figures do not move between reads";
  // The counter must have grown past its stored value by the last read.
  EXPECT_GT(crc, stored("DownCrc_errors"));
}

}  // namespace
