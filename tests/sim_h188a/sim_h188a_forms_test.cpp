// Every write form of the console, pair for pair, against one simulated router: each is taken
// (or refused) as the router does and shows in the state and the next read.
#include <gtest/gtest.h>

#include <functional>

#include "tests/sim_h188a/router_client.hpp"

namespace {

using namespace sim_h188a_test;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// One write form of the console and the answer it should get. `name` labels failures through
// SCOPED_TRACE, `section` is the page primed for a fresh token, and `tag` picks the handler in the
// post URL. `pairs` builds the body from that token, `error_id` is the IF_ERRORID expected back,
// and `verify` checks the state afterwards.
struct FormCase {
  const char* name;
  const char* section;
  const char* tag;
  // Receives the freshly primed token so forms that encrypt fields can derive their key from it.
  // The loop appends `_sessionTOKEN` itself, so builders never add it.
  std::function<Pairs(const std::string& token)> pairs;
  // "0" means the router took the form. Any other value is the refusal code the router would give,
  // such as "1" for a rejected value or "3" for a duplicate or overlap.
  const char* error_id;
  // Left null for refused forms, and the loop then skips the state check. Otherwise it is called
  // with `sim.state()` right after the post.
  std::function<void(const h188a::H188aState&)> verify;
};

// Appends exactly fifty slots, URL0 to URL49, after the head pairs, then the two button pairs.
// Slot i takes `urls[i]` while there is one and is empty after that. With the 24 entries of
// kDohHosts, URL0 to URL23 are filled and URL24 to URL49 are sent empty. Entries past the fiftieth
// are never sent.
Pairs with_url_slots(Pairs head, const std::vector<std::string>& urls) {
  for (size_t i = 0; i < 50; ++i)
    head.emplace_back("URL" + std::to_string(i), i < urls.size() ? urls[i] : "");
  head.emplace_back("Btn_cancel_ParentCtrl", "");
  head.emplace_back("Btn_apply_ParentCtrl", "");
  return head;
}

// Builds the SSID and security form for one access point. Both secret fields are encrypted under a
// key derived from `token`, so the form only decrypts correctly for the token it was built with.
// The "stale token" case relies on this by building with "old" while a current token is appended.
Pairs ssid_form(const std::string& ap, const std::string& essid, const std::string& hidden,
                const std::string& token, const std::string& passphrase) {
  // A single key serves both encrypted fields, so the passphrase and the auth-server secret must
  // be read with the same token.
  const auto key = h188a::token_cipher_key(token);
  return {{"IF_ACTION", "Apply"},
          {"Enable", "1"},
          {"_InstID", ap},
          {"_PSKCONIG", "Y"},
          {"BeaconType", "11i"},
          {"WPAAuthMode", "PSKAuthentication"},
          {"11iAuthMode", "PSKAuthentication"},
          {"WPAEncryptType", "AESEncryption"},
          {"11iEncryptType", "AESEncryption"},
          {"_EAPCONIG", "N"},
          {"MasterAuthServerIp", "0.0.0.0"},
          {"_InstID_PSK", ap + ".PSK1"},
          {"ESSID", essid},
          {"ESSIDHideEnable", hidden},
          {"KeyPassphrase", h188a::field_encrypt(passphrase, key)},
          {"FakePasKeyPassphrase", ""},
          {"Switch_KeyPassType", "0"},
          {"MasterAuthServerPort", "1812"},
          {"MasterAuthServerSecret", h188a::field_encrypt(h188a::kEmptySecretMarker, key)},
          {"FakePasMasterAuthServerSecret", ""},
          {"Switch_ServerSecret", "0"},
          {"MaxUserNum", "32"},
          {"Btn_cancel_WLANSSIDConf", ""},
          {"Btn_apply_WLANSSIDConf", ""}};
}

// Only the radio instance, the automatic-channel switch, the channel and the width vary. Every
// other pair is sent fixed, so a refusal can only come from those four.
Pairs radio_form(const std::string& radio, const std::string& automatic, const std::string& channel,
                 const std::string& width) {
  return {{"IF_ACTION", "Apply"},
          {"_InstID", radio},
          {"BasicDataRates", "1,2,5.5,11"},
          {"OpDataRates", "1,2,5.5,6,9,11,12,18,24,36,48,54"},
          {"11nMode", "1"},
          {"GreenField", "0"},
          {"AutoChannelEnabled", automatic},
          {"Band", ""},
          {"Channel", channel},
          {"SideBand", "Auto"},
          {"Standard", "b,g,n"},
          {"BandWidth", width},
          {"CardMode", "1"},
          {"PowerEnhance", "0"},
          {"BeaconInterval", "100"},
          {"TxPower", "100%"}};
}

// `action` chooses what the WPS handler does. The cases send "Apply" to switch WPS on, "WPSStart"
// for a push-button session and "GenPin" for a new PIN.
Pairs wps_form(const std::string& action, const std::string& enable, const std::string& choose) {
  return {{"IF_ACTION", action},
          {"_InstID", "DEV.WIFI.AP1.WPS"},
          {"Enable", enable},
          {"WPSMode", "1"},
          {"SSIDInterface", "SSID1/SSID5"},
          {"WpsPINShow", "12345670"},
          {"WPSChoose", choose},
          {"PINMode", "InputPIN"},
          {"AutoPIN", "12345670"},
          {"InputPIN", ""},
          {"Btn_apply_WPS", ""}};
}

// Builds the DHCP form in one of two layouts. With `with_server_switch`, the secondary-IP triple
// goes before SubnetMask and ServerEnable=1 goes after it. Without it, neither is sent. The "own
// DNS servers" case uses the short layout and still expects the DHCP server on, so leaving out
// ServerEnable does not switch the server off.
Pairs lan_form(const std::string& dns1, const std::string& dns2, const std::string& source,
               bool with_server_switch) {
  Pairs p = {{"IF_ACTION", "Apply"},
             {"IF_URL_HOST", "192.168.1.1"},
             {"_InstID", "IGD"},
             {"IPAddr", "192.168.1.1"},
             {"SubMask", "255.255.255.0"}};
  // Inserted before SubnetMask so the pairs keep the order the fuller page posts them in.
  if (with_server_switch) {
    p.insert(p.end(), {{"_InstID_BRGRP2ndIP", ""}, {"SecIPAddr", ""}, {"SecNetMask", ""}});
  }
  p.emplace_back("SubnetMask", "255.255.255.0");
  if (with_server_switch) p.emplace_back("ServerEnable", "1");
  p.insert(p.end(), {{"MinAddress", "192.168.1.100"},
                     {"MaxAddress", "192.168.1.200"},
                     {"IPRouters", ""},
                     {"DNSServer1", dns1},
                     {"DNSServer2", dns2},
                     {"LeaseTime", "7200"},
                     {"DnsServerSource", source},
                     {"Btn_cancel_DHCPBasicCfg", ""},
                     {"Btn_apply_DHCPBasicCfg", ""}});
  return p;
}

// The id is "-1" for an Add and the rule's instance id, such as DEV.WIFI.AP1.ACL2, for an Edit or
// Delete.
Pairs mac_rule(const std::string& action, const std::string& id, const std::string& name,
               const std::string& ap, const std::string& mac) {
  return {{"IF_ACTION", action},
          {"OBJ_ACLCFG_ID._OBJ_InstID", id},
          {"OBJ_ACLCFG_ID.Name", name},
          {"OBJ_ACLCFG_ID.Interface", ap},
          {"OBJ_ACLCFG_ID.MACAddress", mac}};
}

// A Delete sends Enable=0 and a whole-day window from 0:00 to 23:59. Add and Edit send Enable=1
// and 7:30 to 21:00, which the "parental rule" case reads back as start_hour 7 and end_minute 0.
// URLCnt is the number of URLs given, and with_url_slots pads the slots to fifty.
Pairs parental(const std::string& action, const std::string& id, const std::string& mac,
               const std::string& week, const std::string& name, const std::string& mode,
               const std::vector<std::string>& urls = {}) {
  return with_url_slots({{"IF_ACTION", action},
                         {"Enable", action == "Delete" ? "0" : "1"},
                         {"_InstID", id},
                         {"ChildId", mac},
                         {"Week", week},
                         {"Name", name},
                         {"StartHour", action == "Delete" ? "0" : "7"},
                         {"StartMin", action == "Delete" ? "0" : "30"},
                         {"EndHour", action == "Delete" ? "23" : "21"},
                         {"EndMin", action == "Delete" ? "59" : "0"},
                         {"FilterMode", mode},
                         {"URLCnt", std::to_string(urls.size())}},
                        urls);
}

// The internal port range always mirrors the external one, and the remote host range is fixed at
// 0.0.0.0. An Edit or Delete names the rule by its FWPM instance id.
Pairs port_forward(const std::string& action, const std::string& enable, const std::string& id,
                   const std::string& alias, const std::string& protocol, const std::string& client,
                   const std::string& ext_start, const std::string& ext_end) {
  return {{"IF_ACTION", action},
          {"OBJ_FWPM_ID.Enable", enable},
          {"OBJ_FWPM_ID._OBJ_InstID", id},
          {"OBJ_FWPM_ID.Alias", alias},
          {"OBJ_FWPM_ID.Protocol", protocol},
          {"OBJ_FWPM_ID.RemoteHost", "0.0.0.0"},
          {"OBJ_FWPM_ID.RemoteHostEndRange", "0.0.0.0"},
          {"OBJ_FWPM_ID.InternalClient", client},
          {"OBJ_FWPM_ID.ExternalPort", ext_start},
          {"OBJ_FWPM_ID.ExternalPortEndRange", ext_end},
          {"OBJ_FWPM_ID.InternalPort", ext_start},
          {"OBJ_FWPM_ID.InternalPortEndRange", ext_end}};
}

// Twenty-four hosts, which fits within the fifty URL slots. The block-rule case compares the
// stored list to this whole vector, so every entry and its order must come back unchanged.
const std::vector<std::string> kDohHosts = {"cloudflare-dns.com",
                                            "mozilla.cloudflare-dns.com",
                                            "1dot1dot1dot1.cloudflare-dns.com",
                                            "security.cloudflare-dns.com",
                                            "dns.google",
                                            "dns.google.com",
                                            "dns.quad9.net",
                                            "dns9.quad9.net",
                                            "doh.opendns.com",
                                            "dns.nextdns.io",
                                            "dns.adguard-dns.com",
                                            "unfiltered.adguard-dns.com",
                                            "doh.libredns.gr",
                                            "1.1.1.1",
                                            "1.0.0.1",
                                            "8.8.8.8",
                                            "8.8.4.4",
                                            "9.9.9.9",
                                            "149.112.112.112",
                                            "94.140.14.14",
                                            "94.140.15.15",
                                            "208.67.222.222",
                                            "208.67.220.220",
                                            "doh.example.net"};

// Finds a rule by exact string match on interface and MAC, or returns nullptr. Forms send the MAC
// in upper case while lookups use lower case, so a hit means the simulator stored it lower-cased.
const h188a::MacFilterRule* rule_for(const h188a::H188aState& s, const std::string& ap,
                                     const std::string& mac) {
  for (const auto& r : s.mac_rules) {
    if (r.interface_id == ap && r.mac == mac) return &r;
  }
  return nullptr;
}

TEST(SimulatorForms, TakesEveryConsoleWriteFormAndShowsItInTheState) {
  H188aOptions options;
  options.rsa_private_key_pem = shared_firmware_key();
  H188aSimulator sim(options);
  sim.start();
  RouterClient client(sim);
  // Sign-in must succeed before any case runs, so this is an ASSERT. A failed login would
  // otherwise make every form fail with a confusing code.
  ASSERT_NE(client.sign_in("admin", quorvel::sim::kH188aDefaultPassword).find("login_need_refresh"),
            std::string::npos);

  // The cases run in order and build on each other. The duplicate MAC rule and the ACL2 edit need
  // the first AP1 add, and the parental and port-forward edits and deletes need the ids their adds
  // received. The overlap case needs the 27015–27016 forward, and the final read needs the rename.
  // Reordering breaks them.
  const std::vector<FormCase> cases = {
      {"5 GHz radio off", "wlanBasic", "wlan_basiconoff_lua.lua",
       [](const std::string&) {
         // Posts both radios as indexed pairs, _0 for RD1 and _1 for RD2. RadioStatus_1=0 turns
         // the 5 GHz radio off while RD1 stays on.
         return Pairs{{"IF_ACTION", "Apply"},
                      {"RadioStatus", ""},
                      {"_InstID_0", "DEV.WIFI.RD1"},
                      {"Band_0", "2.4GHz"},
                      {"RadioStatus_0", "1"},
                      {"_InstID_1", "DEV.WIFI.RD2"},
                      {"Band_1", "5GHz"},
                      {"RadioStatus_1", "0"},
                      {"_InstID", ""},
                      {"Band", ""},
                      {"Btn_cancel_WlanBasicAdConf", ""},
                      {"Btn_apply_WlanBasicAdConf", ""}};
       },
       "0", [](const h188a::H188aState& s) { EXPECT_FALSE(s.radios[1].radio_on); }},
      {"rename 2.4 GHz keeping its key", "wlanBasic", "wlan_sssidconf_encryoption_lua.lua",
       [](const std::string& token) {
         // The ampersand in the name must survive form encoding going in and come back
         // entity-encoded in the read after the loop.
         return ssid_form("DEV.WIFI.AP1", "Home Wi-Fi & more", "0", token, "k7Qm2vXe9LpR");
       },
       "0",
       [](const h188a::H188aState& s) {
         EXPECT_EQ(s.access_points[0].essid, "Home Wi-Fi & more");
         EXPECT_EQ(s.access_points[0].passphrase, "k7Qm2vXe9LpR");
       }},
      {"hide 5 GHz with the empty-secret marker, radio comes back on", "wlanBasic",
       "wlan_sssidconf_encryoption_lua.lua",
       [](const std::string& token) {
         // Sends the empty-secret marker as the passphrase. The check expects the stored
         // passphrase to read k7Qm2vXe9LpR afterwards, not the marker. It also expects the 5 GHz
         // radio, switched off by the first case, to be on again.
         return ssid_form("DEV.WIFI.AP5", "WE_A41C2F_5G", "1", token,
                          std::string(h188a::kEmptySecretMarker));
       },
       "0",
       [](const h188a::H188aState& s) {
         EXPECT_TRUE(s.access_points[2].hidden);
         EXPECT_TRUE(s.radios[1].radio_on);
         EXPECT_EQ(s.access_points[2].passphrase, "k7Qm2vXe9LpR");
       }},
      {"passphrase under a stale token", "wlanBasic", "wlan_sssidconf_encryoption_lua.lua",
       [](const std::string&) {
         // The key comes from "old" but the loop appends the current token. The session check
         // passes while the passphrase decrypts wrongly, so the answer is "1" and not the "-2" a
         // stale session token gets.
         return ssid_form("DEV.WIFI.AP1", "x", "0", "old", "k7Qm2vXe9LpR");
       },
       "1", nullptr},
      {"2.4 GHz automatic channel", "wlanBasic", "wlan_basicadconf_lua.lua",
       [](const std::string&) { return radio_form("DEV.WIFI.RD1", "1", "", "40MHz"); }, "0",
       [](const h188a::H188aState& s) {
         EXPECT_TRUE(s.radios[0].auto_channel);
         EXPECT_EQ(s.radios[0].bandwidth, "40MHz");
       }},
      {"5 GHz channel 44", "wlanBasic", "wlan_basicadconf_lua.lua",
       [](const std::string&) { return radio_form("DEV.WIFI.RD2", "0", "44", "80MHz"); }, "0",
       [](const h188a::H188aState& s) {
         EXPECT_FALSE(s.radios[1].auto_channel);
         EXPECT_EQ(s.radios[1].channel, 44);
       }},
      {"80 MHz refused on 2.4 GHz", "wlanBasic", "wlan_basicadconf_lua.lua",
       [](const std::string&) { return radio_form("DEV.WIFI.RD1", "0", "6", "80MHz"); }, "1",
       nullptr},
      {"band steering on", "wlanbandsteer", "wlan_band_steering_lua.lua",
       [](const std::string&) {
         return Pairs{{"IF_ACTION", "Apply"}, {"_InstID", "IGD"}, {"BandSteering", "1"}};
       },
       "0", [](const h188a::H188aState& s) { EXPECT_TRUE(s.band_steering); }},
      {"WPS on", "wps", "wlan_wps_lua.lua",
       [](const std::string&) { return wps_form("Apply", "1", "PBC (Push Button Connecting)"); },
       "0", [](const h188a::H188aState& s) { EXPECT_TRUE(s.wps.enabled); }},
      {"WPS push button", "wps", "wlan_wps_lua.lua",
       [](const std::string&) { return wps_form("WPSStart", "1", "PBC (Push Button Connecting)"); },
       "0", [](const h188a::H188aState& s) { EXPECT_EQ(s.wps.push_button_sessions, 1); }},
      {"WPS new PIN", "wps", "wlan_wps_lua.lua",
       [](const std::string&) { return wps_form("GenPin", "1", "PBC (Push Button Connecting)"); },
       "0", [](const h188a::H188aState& s) { EXPECT_EQ(s.wps.pin_show.size(), 8u); }},
      {"LAN pool and lease", "lanMgrIpv4", "dhcp4s_dhcpbasiccfg_lua.lua",
       [](const std::string&) { return lan_form("0.0.0.0", "0.0.0.0", "1", true); }, "0",
       [](const h188a::H188aState& s) {
         EXPECT_EQ(s.lan.pool_start, "192.168.1.100");
         EXPECT_EQ(s.lan.lease_seconds, 7200);
       }},
      {"own DNS servers", "lanMgrIpv4", "dhcp4s_dhcpbasiccfg_lua.lua",
       [](const std::string&) { return lan_form("1.1.1.1", "8.8.8.8", "0", false); }, "0",
       [](const h188a::H188aState& s) {
         EXPECT_FALSE(s.lan.dns_from_isp);
         EXPECT_EQ(s.lan.dns_server1, "1.1.1.1");
         EXPECT_TRUE(s.lan.dhcp_server_enabled);
       }},
      {"pool outside the subnet", "lanMgrIpv4", "dhcp4s_dhcpbasiccfg_lua.lua",
       [](const std::string&) {
         Pairs p = lan_form("1.1.1.1", "", "0", true);
         for (auto& [k, v] : p) {
           if (k == "MaxAddress") v = "192.168.2.10";
         }
         return p;
       },
       "1", nullptr},
      {"reservation", "lanMgrIpv4", "dhcp4s_dhcpbinding_m.lua",
       [](const std::string&) {
         // Instance id "-1" asks for a new binding, and the check reads the last one.
         return Pairs{{"IF_ACTION", "Add"},
                      {"OBJ_DHCPBIND_ID._OBJ_InstID", "-1"},
                      {"OBJ_DHCPBIND_ID.Name", "Mariam's iPhone"},
                      {"OBJ_DHCPBIND_ID.MACAddr", "3c:22:fb:8a:41:0d"},
                      {"OBJ_DHCPBIND_ID.IPAddr", "192.168.1.5"}};
       },
       "0",
       [](const h188a::H188aState& s) { EXPECT_EQ(s.bindings.back().name, "Mariam's iPhone"); }},
      {"reservation removed", "lanMgrIpv4", "dhcp4s_dhcpbinding_m.lua",
       [](const std::string&) {
         // Removes the binding the previous case is expected to have created, IGD.LD1.DHCPBIND2.
         // The count falls back to 1, the single demo binding.
         return Pairs{{"IF_ACTION", "Delete"},
                      {"OBJ_DHCPBIND_ID._OBJ_InstID", "IGD.LD1.DHCPBIND2"},
                      {"OBJ_DHCPBIND_ID.Name", ""},
                      {"OBJ_DHCPBIND_ID.MACAddr", ""},
                      {"OBJ_DHCPBIND_ID.IPAddr", ""}};
       },
       "0", [](const h188a::H188aState& s) { EXPECT_EQ(s.bindings.size(), 1u); }},
      {"local DNS name", "dns", "dns_hostname_lua.lua",
       [](const std::string&) {
         // The check expects the new host to get the next instance number, DEV.DNS.HOST2.
         return Pairs{{"IF_ACTION", "Add"},
                      {"_InstID", "-1"},
                      {"OBJID", "DNS"},
                      {"LeaseTime", "isDNSHOSTInst"},
                      {"HostName", "printer.home"},
                      {"IPAddress", "192.168.1.30"},
                      {"Btn_cancel_dnsHostnameArea", ""},
                      {"Btn_apply_dnsHostnameArea", ""}};
       },
       "0",
       [](const h188a::H188aState& s) { EXPECT_EQ(s.dns_hosts.back().inst_id, "DEV.DNS.HOST2"); }},
      {"local DNS name removed", "dns", "dns_hostname_lua.lua",
       [](const std::string&) {
         // Deletes the host just added, leaving one.
         return Pairs{{"IF_ACTION", "Delete"}, {"_InstID", "DEV.DNS.HOST2"},
                      {"OBJID", "DNS"},        {"LeaseTime", "isDNSHOSTInst"},
                      {"HostName", ""},        {"IPAddress", ""}};
       },
       "0", [](const h188a::H188aState& s) { EXPECT_EQ(s.dns_hosts.size(), 1u); }},
      {"idle logout 2.6 minutes as the console rounds it", "loginTimeoutMgr",
       "web_login_timeout_lua.lua",
       [](const std::string&) {
         // The console sends the rounded whole minute, so 2.6 minutes arrives as "3" and is stored
         // as 3.
         return Pairs{{"IF_ACTION", "Apply"},
                      {"Timeout", "3"},
                      {"Btn_cancel_LoginTimeout", ""},
                      {"Btn_apply_LoginTimeout", ""}};
       },
       "0", [](const h188a::H188aState& s) { EXPECT_EQ(s.idle_timeout_minutes, 3); }},
      {"clock servers", "sntpMenu", "sntp_m.lua",
       [](const std::string&) {
         return Pairs{{"IF_ACTION", "Apply"},
                      {"OBJ_SNTP_ID._OBJ_InstID", "IGD"},
                      {"OBJ_SNTP_ID.CurrentLocalTime", "2026-01-01T10:00:00"},
                      {"OBJ_SNTP_ID.ZoneIndex", "27"},
                      {"OBJ_SNTP_ID.NtpServer1", "pool.ntp.org"},
                      {"OBJ_SNTP_ID.NtpServer2", "time.google.com"},
                      {"OBJ_SNTP_ID.NtpServer3", ""},
                      {"OBJ_SNTP_ID.NtpServer4", ""},
                      {"OBJ_SNTP_ID.NtpServer5", ""},
                      {"OBJ_SNTP_ID.PollTimeInterval", "3600"},
                      {"OBJ_SNTP_ID.Dscp", ""}};
       },
       "0",
       [](const h188a::H188aState& s) {
         // servers[1] is the second NTP field.
         EXPECT_EQ(s.sntp.servers[1], "time.google.com");
         EXPECT_EQ(s.sntp.poll_interval_seconds, 3600);
       }},
      {"5 GHz MAC filter denies", "wlanAdvanced", "wlan_macfilteraclpolicy_lua.lua",
       [](const std::string&) {
         // _InstNum says four indexed entries follow. Index 2 is AP5, which is why the check reads
         // mac_policies[2].
         return Pairs{{"IF_ACTION", "Apply"},
                      {"_InstNum", "4"},
                      {"_InstID_0", "DEV.WIFI.AP1"},
                      {"ACLPolicy_0", "Disabled"},
                      {"_InstID_1", "DEV.WIFI.AP2"},
                      {"ACLPolicy_1", "Disabled"},
                      {"_InstID_2", "DEV.WIFI.AP5"},
                      {"ACLPolicy_2", "Ban"},
                      {"_InstID_3", "DEV.WIFI.AP6"},
                      {"ACLPolicy_3", "Disabled"},
                      {"_InstID", ""},
                      {"Btn_cancel_MACFilterACLPolicy", ""},
                      {"Btn_apply_MACFilterACLPolicy", ""}};
       },
       "0", [](const h188a::H188aState& s) { EXPECT_EQ(s.mac_policies[2].policy, "Ban"); }},
      {"MAC rule on AP1", "wlanAdvanced", "wlan_macfilterrule_m.lua",
       [](const std::string&) {
         return mac_rule("Add", "-1", "TV", "DEV.WIFI.AP1", "A4:83:E7:19:B2:6C");
       },
       "0",
       [](const h188a::H188aState& s) {
         EXPECT_NE(rule_for(s, "DEV.WIFI.AP1", "a4:83:e7:19:b2:6c"), nullptr);
       }},
      {"same MAC rule twice on AP1", "wlanAdvanced", "wlan_macfilterrule_m.lua",
       [](const std::string&) {
         // The same MAC as the previous Add but in lower case. It is refused with "3", so
         // duplicates are found regardless of the case the MAC was sent in.
         return mac_rule("Add", "-1", "TV", "DEV.WIFI.AP1", "a4:83:e7:19:b2:6c");
       },
       "3", nullptr},
      {"MAC rule on AP5", "wlanAdvanced", "wlan_macfilterrule_m.lua",
       [](const std::string&) {
         // The same MAC on another access point is accepted, so duplicates are refused only within
         // one interface.
         return mac_rule("Add", "-1", "TV", "DEV.WIFI.AP5", "A4:83:E7:19:B2:6C");
       },
       "0",
       [](const h188a::H188aState& s) {
         EXPECT_NE(rule_for(s, "DEV.WIFI.AP5", "a4:83:e7:19:b2:6c"), nullptr);
       }},
      {"MAC rule renamed", "wlanAdvanced", "wlan_macfilterrule_m.lua",
       [](const std::string&) {
         // ACL2 is the instance id the first AP1 rule is expected to have received.
         return mac_rule("Edit", "DEV.WIFI.AP1.ACL2", "Apple TV", "DEV.WIFI.AP1",
                         "a4:83:e7:19:b2:6c");
       },
       "0",
       [](const h188a::H188aState& s) {
         EXPECT_EQ(rule_for(s, "DEV.WIFI.AP1", "a4:83:e7:19:b2:6c")->name, "Apple TV");
       }},
      {"MAC rule deleted", "wlanAdvanced", "wlan_macfilterrule_m.lua",
       [](const std::string&) {
         return mac_rule("Delete", "DEV.WIFI.AP1.ACL2", "", "DEV.WIFI.AP1", "a4:83:e7:19:b2:6c");
       },
       "0",
       [](const h188a::H188aState& s) {
         EXPECT_EQ(rule_for(s, "DEV.WIFI.AP1", "a4:83:e7:19:b2:6c"), nullptr);
       }},
      {"parental rule", "parentCtrl", "firewall_parentctrl_lua.lua",
       [](const std::string&) {
         // Uses the helper's 7:30 to 21:00 window. The check expects the new rule to be the second
         // instance, IGD.PARENTCTRL2.
         return parental("Add", "-1", "9c:5a:8a:03:6e:11", "0100010", "Homework", "NotAllowed");
       },
       "0",
       [](const h188a::H188aState& s) {
         const auto& r = s.parental_rules.back();
         EXPECT_EQ(r.inst_id, "IGD.PARENTCTRL2");
         EXPECT_EQ(r.start_hour, 7);
         EXPECT_EQ(r.end_minute, 0);
       }},
      {"parental rule edited", "parentCtrl", "firewall_parentctrl_lua.lua",
       [](const std::string&) {
         return parental("Edit", "IGD.PARENTCTRL2", "9c:5a:8a:03:6e:11", "1111111", "Homework",
                         "Allowed");
       },
       "0",
       [](const h188a::H188aState& s) {
         EXPECT_EQ(s.parental_rules.back().filter_mode, "Allowed");
       }},
      {"parental rule removed", "parentCtrl", "firewall_parentctrl_lua.lua",
       [](const std::string&) {
         // A delete is matched by instance id. The MAC is sent as "::::" and the name empty, as
         // the console does.
         return parental("Delete", "IGD.PARENTCTRL2", "::::", "0000000", "", "NotAllowed");
       },
       "0", [](const h188a::H188aState& s) { EXPECT_EQ(s.parental_rules.size(), 1u); }},
      {"encrypted-DNS block rule", "parentCtrl", "firewall_parentctrl_lua.lua",
       [](const std::string&) {
         // Rewrites the helper's window to the whole day, 0:00 to 23:59, and fills twenty-four URL
         // slots.
         Pairs p = parental("Add", "-1", "da:a1:19:4f:22:7e", "1111111", "Block DoH bypass",
                            "UrlBlackList", kDohHosts);
         for (auto& [k, v] : p) {
           if (k == "StartHour" || k == "StartMin") v = "0";
           if (k == "EndHour") v = "23";
           if (k == "EndMin") v = "59";
         }
         return p;
       },
       "0",
       [](const h188a::H188aState& s) {
         EXPECT_EQ(s.parental_rules.back().urls, kDohHosts);
         EXPECT_EQ(s.parental_rules.back().filter_mode, "UrlBlackList");
       }},
      {"port forward", "portForwardingMenu", "firewall_portforwarding_m.lua",
       [](const std::string&) {
         return port_forward("Add", "1", "-1", "Game server", "TCP And UDP", "192.168.1.10",
                             "27015", "27016");
       },
       "0",
       [](const h188a::H188aState& s) {
         EXPECT_EQ(s.port_forwards.back().protocol, "TCP And UDP");
       }},
      {"overlapping port forward", "portForwardingMenu", "firewall_portforwarding_m.lua",
       [](const std::string&) {
         // Its range 27016–27020 shares port 27016 with the earlier 27015–27016 forward, so it is
         // refused with "3".
         return port_forward("Add", "1", "-1", "Clash", "UDP", "192.168.1.12", "27016", "27020");
       },
       "3", nullptr},
      {"port forward edited", "portForwardingMenu", "firewall_portforwarding_m.lua",
       [](const std::string&) {
         // Edits the forward added above, which is expected to be FWPM2, with Enable=0. The check
         // reads it as disabled.
         return port_forward("Edit", "0", "IGD.WD1.WCD1.WCIP1.FWPM2", "Game server", "UDP",
                             "192.168.1.10", "27015", "27016");
       },
       "0", [](const h188a::H188aState& s) { EXPECT_FALSE(s.port_forwards.back().enabled); }},
      {"port forward removed", "portForwardingMenu", "firewall_portforwarding_m.lua",
       [](const std::string&) {
         // A delete needs only the instance id; the other fields are sent empty.
         return port_forward("Delete", "0", "IGD.WD1.WCD1.WCIP1.FWPM2", "", "TCP", "", "", "");
       },
       "0", [](const h188a::H188aState& s) { EXPECT_EQ(s.port_forwards.size(), 1u); }},
      {"DMZ host", "dmzMenu", "firewall_dmz_m.lua",
       [](const std::string&) {
         return Pairs{{"IF_ACTION", "Apply"},
                      {"OBJ_FWDMZ_ID._OBJ_InstID", "IGD.FWDMZ.FWDMZ1"},
                      {"OBJ_FWDMZ_ID.Enable", "1"},
                      {"OBJ_FWDMZ_ID.InternalClient", "192.168.1.10"}};
       },
       "0", [](const h188a::H188aState& s) { EXPECT_EQ(s.dmz.internal_client, "192.168.1.10"); }},
      {"UPnP off", "upnp", "upnp_upnp_m.lua",
       [](const std::string&) {
         return Pairs{{"IF_ACTION", "Apply"},
                      {"OBJ_UPNPCONFIG_ID._OBJ_InstID", "IGD"},
                      {"OBJ_UPNPCONFIG_ID.EnableUPnPIGD", "0"}};
       },
       "0", [](const h188a::H188aState& s) { EXPECT_FALSE(s.upnp_enabled); }},
      {"IPv6 on", "ipv6Switch", "devmgr_ipv6switch_lua.lua",
       [](const std::string&) {
         return Pairs{{"IF_ACTION", "Apply"}, {"_InstID", "IGD"}, {"Status", "Enabled"},
                      {"Enable", "1"},        {"Btn_cancel", ""}, {"Btn_apply", ""}};
       },
       "0", [](const h188a::H188aState& s) { EXPECT_TRUE(s.ipv6_enabled); }},
  };

  for (const auto& c : cases) {
    // Tags every failure below with the case name, because all cases run inside this one test.
    SCOPED_TRACE(c.name);
    // Each case primes its own section, because posts need the session's latest token and each
    // prime replaces it.
    const std::string token = client.prime(c.section);
    ASSERT_FALSE(token.empty());
    Pairs pairs = c.pairs(token);
    // Added after the form is built so the builder can still use the token for its key. It is
    // always the last pair.
    pairs.emplace_back("_sessionTOKEN", token);
    const auto answer =
        client.post(std::string("/?_type=menuData&_tag=") + c.tag, encode_pairs(pairs));
    ASSERT_TRUE(answer);
    // On a mismatch the first 300 characters of the answer are printed to show the router's
    // message.
    EXPECT_EQ(xml_value(answer->body, "IF_ERRORID"), c.error_id) << answer->body.substr(0, 300);
    // The state is read after the answer, so the check sees the write as applied.
    if (c.verify) c.verify(sim.state());
  }

  // The next read of the Wi-Fi page shows the renamed, hidden networks, entity-encoded.
  const std::string token = client.prime("wlanBasic");
  const std::string wifi =
      client.get("/?_type=menuData&_tag=wlan_sssidconf_encryoption_lua.lua&_sessionTOKEN=" + token)
          ->body;
  // The stored name "Home Wi-Fi & more" must come back as &amp; inside ParaValue.
  EXPECT_NE(wifi.find("<ParaValue>Home Wi-Fi &amp; more</ParaValue>"), std::string::npos);
}

TEST(SimulatorForms, AdminPasswordChangeNeedsTheOldPasswordAndSignsOut) {
  H188aOptions options;
  options.rsa_private_key_pem = shared_firmware_key();
  H188aSimulator sim(options);
  sim.start();
  RouterClient client(sim);
  client.sign_in("admin", quorvel::sim::kH188aDefaultPassword);

  // Encrypts both passwords under a random-mode key built from two 16-digit seeds. It sends those
  // seeds, joined with "+", RSA-encrypted with the router's key in `encode` so the simulator can
  // rebuild the key. It returns the answer's IF_ERRORID.
  const auto change = [&](const std::string& old_password, const std::string& new_password) {
    const std::string token = client.prime("accountMgr");
    const auto key = h188a::random_cipher_key("4821937465019283", "1029384756473829");
    const Pairs pairs = {
        {"IF_ACTION", "Apply"},
        {"_InstID", "admin"},
        {"Right", "admin"},
        {"Username", "admin"},
        {"Password", h188a::field_encrypt(old_password, key)},
        {"FakePasPassword", ""},
        {"NewPassword", h188a::field_encrypt(new_password, key)},
        {"FakePasNewPassword", ""},
        {"FakePasNewConfirmPassword", ""},
        {"Btn_cancel_AccountManag", ""},
        {"Btn_apply_AccountManag", ""},
        {"encode", sim.router().rsa().encrypt_base64("4821937465019283+1029384756473829")},
        {"_sessionTOKEN", token}};
    return xml_value(
        client.post("/?_type=menuData&_tag=devauth_accountmgr_lua.lua", encode_pairs(pairs))->body,
        "IF_ERRORID");
  };
  // A wrong old password is refused with "5" and leaves the signed-in session standing.
  EXPECT_EQ(change("not the password", "brand-new-pass"), "5");
  EXPECT_TRUE(sim.router().admin_session_active());
  EXPECT_EQ(change(quorvel::sim::kH188aDefaultPassword, "brand-new-pass"), "0");
  // A successful change ends the admin session, and the new password is stored.
  EXPECT_FALSE(sim.router().admin_session_active());
  EXPECT_EQ(sim.state().admin_password, "brand-new-pass");
  // After the change the old password no longer signs in and the new one does.
  EXPECT_EQ(client.sign_in("admin", quorvel::sim::kH188aDefaultPassword).find("login_need_refresh"),
            std::string::npos);
  EXPECT_NE(client.sign_in("admin", "brand-new-pass").find("login_need_refresh"),
            std::string::npos);
}

}  // namespace
