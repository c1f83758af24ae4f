// The answer readers and form builders of the H188A operations, on answers and records made here:
// the cases a simulator run does not reach (odd router answers, exact form fields).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "routers/zte-h188a/ops/binding_ops.hpp"
#include "routers/zte-h188a/ops/device_ops.hpp"
#include "routers/zte-h188a/ops/forwarding_ops.hpp"
#include "routers/zte-h188a/ops/lan_ops.hpp"
#include "routers/zte-h188a/ops/mac_filter_ops.hpp"
#include "routers/zte-h188a/ops/parental_ops.hpp"
#include "routers/zte-h188a/ops/radio_ops.hpp"
#include "routers/zte-h188a/ops/ssid_config.hpp"
#include "routers/zte-h188a/ops/system_ops.hpp"

namespace {

namespace ops = quorvel::router::h188a::ops;
namespace h188a = quorvel::router::h188a;
using namespace quorvel::router;

// An answer with one object holding one instance per parameter list.
std::string answer(const std::string& object,
                   const std::vector<std::vector<std::pair<std::string, std::string>>>& instances) {
  // Names and values go in raw, not escaped, so tests can put entities such as "&amp;" or "&#xE9;"
  // in answers to check the readers decode them.
  std::string xml = "<ajax_response_xml_root><" + object + ">";
  for (const auto& params : instances) {
    xml += "<Instance>";
    for (const auto& [name, value] : params) {
      xml += "<ParaName>" + name + "</ParaName><ParaValue>" + value + "</ParaValue>";
    }
    xml += "</Instance>";
  }
  // The closing tag repeats the object name, giving the nesting the readers walk: root, object,
  // then each Instance of ParaName and ParaValue pairs.
  return xml + "</" + object + "></ajax_response_xml_root>";
}

// Returns the first pair with this key; a missing key records a non-fatal failure and yields an
// empty string, so the rest of the test still runs.
std::string value(const FormPairs& form, const std::string& name) {
  for (const auto& [key, v] : form) {
    if (key == name) return v;
  }
  ADD_FAILURE() << "no field " << name;
  return {};
}

// Keys in posting order, so a whole form's field order can be compared in one check.
std::vector<std::string> names(const FormPairs& form) {
  std::vector<std::string> out;
  for (const auto& [key, v] : form) out.push_back(key);
  return out;
}

// Each access point takes its band from the radio named in WLANViewName: AP5 names RD2, whose Band
// is "5GHz". AP2's empty ESSID drops it, leaving two entries.
TEST(H188aForms, SsidConfigTakesBandsFromTheRadiosAndSkipsNamelessEntries) {
  const std::string xml =
      answer("OBJ_WLANSETTING_ID", {{{"_InstID", "DEV.WIFI.RD1"}, {"Band", "2.4GHz"}},
                                    {{"_InstID", "DEV.WIFI.RD2"}, {"Band", "5GHz"}}}) +
      answer("OBJ_WLANAP_ID", {{{"_InstID", "DEV.WIFI.AP5"},
                                {"WLANViewName", "DEV.WIFI.RD2"},
                                {"ESSID", "Caf&#xE9; &amp; Co"},
                                {"Enable", "1"},
                                {"ESSIDHideEnable", "1"},
                                {"11iEncryptType", "TKIPandAESEncryption"}},
                               {{"_InstID", "DEV.WIFI.AP2"}, {"ESSID", ""}},
                               {{"_InstID", "DEV.WIFI.AP3"}, {"ESSID", "Guest"}}});
  // Entries come out in answer order after nameless ones are dropped, so index 1 is AP3.
  const auto entries = ops::parse_ssid_config(xml);
  ASSERT_EQ(entries.size(), 2U);
  // The numeric reference "&#xE9;" decodes to its UTF-8 bytes and "&amp;" to "&".
  EXPECT_EQ(entries[0].essid, "Caf\xC3\xA9 & Co");
  EXPECT_EQ(entries[0].band, Band::ghz5);
  // The PSK instance id is the access point's id with ".PSK1" appended.
  EXPECT_EQ(entries[0].pskInstId, "DEV.WIFI.AP5.PSK1");
  EXPECT_TRUE(entries[0].hidden);
  // Upper-cased as the format describes; the firmware reads the word in any case.
  EXPECT_EQ(entries[0].encryptType, "TKIPANDAESENCRYPTION");
  EXPECT_EQ(entries[1].band, Band::ghz24);  // no radio named: 2.4 GHz
  // AP3 gives no Enable value, which reads as disabled.
  EXPECT_FALSE(entries[1].enabled);
}

// The firmware takes fields in a fixed order, so the whole key list is compared, not just the
// values.
TEST(H188aForms, SsidFormFieldOrderAndDefaults) {
  ops::SsidEntry entry;
  entry.apInstId = "DEV.WIFI.AP1";
  entry.pskInstId = "DEV.WIFI.AP1.PSK1";
  ops::SsidFormFields fields;
  fields.essid = "Home";
  fields.keyPassphrase = "K";
  fields.serverSecret = "S";
  fields.session_token = "T";
  auto form = ops::ssid_config_form(entry, fields);
  const std::vector<std::string> expected{"IF_ACTION",
                                          "Enable",
                                          "_InstID",
                                          "_PSKCONIG",
                                          "BeaconType",
                                          "WPAAuthMode",
                                          "11iAuthMode",
                                          "WPAEncryptType",
                                          "11iEncryptType",
                                          "_EAPCONIG",
                                          "MasterAuthServerIp",
                                          "_InstID_PSK",
                                          "ESSID",
                                          "ESSIDHideEnable",
                                          "KeyPassphrase",
                                          "FakePasKeyPassphrase",
                                          "Switch_KeyPassType",
                                          "MasterAuthServerPort",
                                          "MasterAuthServerSecret",
                                          "FakePasMasterAuthServerSecret",
                                          "Switch_ServerSecret",
                                          "MaxUserNum",
                                          "Btn_cancel_WLANSSIDConf",
                                          "Btn_apply_WLANSSIDConf",
                                          "_sessionTOKEN"};
  EXPECT_EQ(names(form), expected);
  // Unset security fields default to the 11i beacon with AES encryption, and Switch_KeyPassType is
  // "0" while the passphrase is unchanged.
  EXPECT_EQ(value(form, "BeaconType"), "11i");
  EXPECT_EQ(value(form, "WPAEncryptType"), "AESEncryption");
  EXPECT_EQ(value(form, "Switch_KeyPassType"), "0");

  // A changed passphrase adds an "encode" field just before the last field and flips
  // Switch_KeyPassType to "1".
  fields.passphraseChanged = true;
  fields.encode = "E";
  form = ops::ssid_config_form(entry, fields);
  EXPECT_EQ(form[form.size() - 2], (std::pair<std::string, std::string>{"encode", "E"}));
  EXPECT_EQ(value(form, "Switch_KeyPassType"), "1");
}

// Channel 0 means automatic: AutoChannelEnabled is "1" and Channel posts empty rather than the
// radio's stored "11". A nullopt bandwidth keeps the radio's own, and a missing TxPower posts
// "100%".
TEST(H188aForms, AutomaticChannelPostsAnEmptyChannel) {
  const h188a::Params radio{{"Channel", "11"}, {"BandWidth", "40MHz"}, {"Standard", "b,g,n"}};
  auto form = ops::wlan_radio_form("DEV.WIFI.RD1", radio, 0, std::nullopt);
  EXPECT_EQ(value(form, "AutoChannelEnabled"), "1");
  EXPECT_EQ(value(form, "Channel"), "");
  EXPECT_EQ(value(form, "BandWidth"), "40MHz");
  EXPECT_EQ(value(form, "Standard"), "b,g,n");
  EXPECT_EQ(value(form, "TxPower"), "100%");
  // A fixed channel of 36 turns automatic off, and an explicit bandwidth overrides the stored
  // "40MHz".
  form = ops::wlan_radio_form("DEV.WIFI.RD2", radio, 36, std::string("80MHz"));
  EXPECT_EQ(value(form, "AutoChannelEnabled"), "0");
  EXPECT_EQ(value(form, "Channel"), "36");
  EXPECT_EQ(value(form, "BandWidth"), "80MHz");
}

// The 2.4 GHz radio is found by its Band value even though its id is "X"; the 5 GHz radio is found
// by id DEV.WIFI.RD2 and, being automatic, reads channel 0 despite its stored "44".
TEST(H188aForms, AdvancedWifiReadsRadiosByIdOrBand) {
  const auto settings = ops::read_wlan_advanced(
      answer("OBJ_WLANSETTING_ID",
             {{{"_InstID", "X"}, {"Band", "2.4GHz"}, {"AutoChannelEnabled", "0"}, {"Channel", "6"}},
              {{"_InstID", "DEV.WIFI.RD2"}, {"AutoChannelEnabled", "1"}, {"Channel", "44"}}}),
      answer("OBJ_BANDSTEERING_ID", {{{"Enable", "1"}}}));
  EXPECT_EQ(settings.channel24, 6);
  EXPECT_EQ(settings.channel5, 0);
  // A radio with no BandWidth gives nullopt, not an empty string.
  EXPECT_FALSE(settings.bandwidth24.has_value());
  EXPECT_TRUE(settings.bandSteering);
  // Empty answers give a default-built WlanAdvanced rather than a failure.
  const auto empty = ops::read_wlan_advanced("", "");
  EXPECT_EQ(empty, WlanAdvanced{});
}

// AutoPIN is preferred over PIN, and with neither the PIN is empty and WPS reads as disabled.
TEST(H188aForms, WpsPinFallsBackThroughTheRoutersFields) {
  EXPECT_EQ(ops::read_wps_config({{"AutoPIN", "1234"}, {"PIN", "9"}}).pin, "1234");
  EXPECT_EQ(ops::read_wps_config({}).pin, "");
  EXPECT_FALSE(ops::read_wps_config({}).enabled);
  // Empty router params still produce a full form, with the first access point's WPS instance,
  // both SSIDs and the InputPIN mode filled in.
  const auto form = ops::wps_form({}, "GenPin", "1", "x");
  EXPECT_EQ(value(form, "_InstID"), "DEV.WIFI.AP1.WPS");
  EXPECT_EQ(value(form, "SSIDInterface"), "SSID1/SSID5");
  EXPECT_EQ(value(form, "PINMode"), "InputPIN");
}

// The MAC may come from _LuQUID_MACAddress, MACAddress or MAC; the fourth instance has only an IP,
// so it is dropped, leaving three devices.
TEST(H188aForms, DevicesAndLeases) {
  const auto devices = ops::read_connected_devices(answer(
      "OBJ_ACCESSDEV_ID", {{{"_LuQUID_MACAddress", "aa"}, {"AccessType", "wlan 5g"}},
                           {{"MACAddress", "bb"}, {"LinkType", "Ethernet"}, {"HostName", "pc"}},
                           {{"MAC", "cc"}, {"IP", "10.0.0.3"}},
                           {{"IPAddress", "10.0.0.4"}}}));
  ASSERT_EQ(devices.size(), 3U);
  // An AccessType containing "wlan" marks wifi, LinkType "Ethernet" marks ethernet, and no type at
  // all gives unknown.
  EXPECT_EQ(devices[0].connectionType, ConnectionType::wifi);
  EXPECT_FALSE(devices[0].hostname.has_value());
  EXPECT_EQ(devices[1].connectionType, ConnectionType::ethernet);
  EXPECT_EQ(devices[1].hostname, std::optional<std::string>("pc"));
  EXPECT_EQ(devices[2].connectionType, ConnectionType::unknown);
  EXPECT_EQ(devices[2].ip, "10.0.0.3");

  // Lease keys may carry the "OBJ_DHCPHOSTINFO_ID." prefix or not, and MACAddr/IPAddr or
  // MACAddress/IPAddress; "dd" has no IP and is dropped, so four instances give three leases.
  const auto leases = ops::read_dhcp_leases(
      answer("OBJ_DHCPHOSTINFO_ID",
             {{{"OBJ_DHCPHOSTINFO_ID.MACAddr", "aa"},
               {"OBJ_DHCPHOSTINFO_ID.IPAddr", "1.1.1.2"},
               {"OBJ_DHCPHOSTINFO_ID.PhyPortName", "SSID5"},
               {"HostName", "Tom&amp;Co"}},
              {{"MACAddress", "bb"}, {"IPAddress", "1.1.1.3"}, {"PhyPortName", "LAN1"}},
              {{"MACAddr", "cc"}, {"IPAddr", "1.1.1.4"}},
              {{"MACAddr", "dd"}}}));
  ASSERT_EQ(leases.size(), 3U);
  // Port SSID5 gives wifi, LAN1 gives ethernet, and a missing port gives unknown; the host name's
  // "&amp;" is decoded.
  EXPECT_EQ(leases[0].connectionType, ConnectionType::wifi);
  EXPECT_EQ(leases[0].hostname, std::optional<std::string>("Tom&Co"));
  EXPECT_EQ(leases[1].connectionType, ConnectionType::ethernet);
  EXPECT_EQ(leases[2].connectionType, ConnectionType::unknown);
}

TEST(H188aForms, LanDefaultsAndTheDnsForm) {
  const auto lan = ops::read_lan_ipv4_config({{"IPAddress", "10.0.0.1"}, {"LeaseTime", "x"}});
  EXPECT_EQ(lan.gatewayIp, "10.0.0.1");
  EXPECT_EQ(lan.subnetMask, "255.255.255.0");
  EXPECT_TRUE(lan.dhcpEnabled);
  EXPECT_EQ(lan.leaseSeconds, 0);

  // No params at all give a default DnsConfig.
  EXPECT_EQ(ops::read_dns_config(std::nullopt), DnsConfig{});
  const auto dns = ops::read_dns_config(h188a::Params{
      {"DnsServerSource", "0"}, {"DNSServer1", "0.0.0.0"}, {"DNSServer2", "1.0.0.1"}});
  EXPECT_FALSE(dns.primary.has_value());
  EXPECT_EQ(dns.secondary, std::optional<std::string>("1.0.0.1"));

  const auto form = ops::dns_form({{"SubnetMask", "255.255.0.0"}}, DnsConfig{true, "9.9.9.9", {}});
  EXPECT_EQ(value(form, "DNSServer1"), "0.0.0.0");
  EXPECT_EQ(value(form, "DNSServer2"), "0.0.0.0");
  EXPECT_EQ(value(form, "DnsServerSource"), "1");
  EXPECT_EQ(value(form, "SubMask"), "255.255.0.0");
  EXPECT_EQ(value(form, "LeaseTime"), "86400");
  EXPECT_EQ(value(form, "MinAddress"), "192.168.1.2");
}

// The lookup matches the MAC in any case, accepts keys with or without the "OBJ_DHCPBIND_ID."
// prefix, and trims spaces from the instance id; an unknown MAC gives nullopt.
TEST(H188aForms, ReservationLookupIgnoresCaseAndPrefix) {
  const std::string xml = answer(
      "OBJ_DHCPBIND_ID", {{{"OBJ_DHCPBIND_ID.MACAddr", "aa:bb:cc:dd:ee:01"},
                           {"OBJ_DHCPBIND_ID._OBJ_InstID", " IGD.LD1.HI1 "}},
                          {{"MACAddr", "aa:bb:cc:dd:ee:02"}, {"_OBJ_InstID", "IGD.LD1.HI2"}}});
  EXPECT_EQ(ops::find_binding_instance(xml, "AA:BB:CC:DD:EE:01"),
            std::optional<std::string>("IGD.LD1.HI1"));
  EXPECT_EQ(ops::find_binding_instance(xml, "aa:bb:cc:dd:ee:02"),
            std::optional<std::string>("IGD.LD1.HI2"));
  EXPECT_FALSE(ops::find_binding_instance(xml, "aa:bb:cc:dd:ee:03").has_value());
}

// An id may come from the Instance tag's InstID attribute; a mapping with no id anywhere is
// dropped, so two instances give one mapping.
TEST(H188aForms, LocalNameIdsMayComeFromTheInstanceTag) {
  const auto mappings = ops::read_dns_host_mappings(
      "<ajax_response_xml_root><OBJ_DNSHOST_ID><Instance InstID=\"DNS.H1\">"
      "<ParaName>HostName</ParaName><ParaValue>nas</ParaValue>"
      "<ParaName>IPAddress</ParaName><ParaValue>10.0.0.9</ParaValue></Instance>"
      "<Instance><ParaName>HostName</ParaName><ParaValue>noid</ParaValue>"
      "<ParaName>IPAddress</ParaName><ParaValue>10.0.0.8</ParaValue></Instance>"
      "</OBJ_DNSHOST_ID></ajax_response_xml_root>");
  ASSERT_EQ(mappings.size(), 1U);
  EXPECT_EQ(mappings[0].id, "DNS.H1");
}

// Rates are divided by 1000 and rounded: 51234 gives 51 and 9500 gives 10. Noise margin and power
// are in tenths, so 87 gives 8.7 and -12 gives -1.2. A non-numeric retrain count and a missing
// mode both give nullopt.
TEST(H188aForms, LineFiguresConversionsAndGaps) {
  const auto dsl =
      ops::read_dsl_info(answer("OBJ_DSLINTERFACE_ID", {{{"Downstream_current_rate", "51234"},
                                                         {"Upstream_current_rate", "9500"},
                                                         {"Downstream_noise_margin", "87"},
                                                         {"Upstream_power", "-12"},
                                                         {"Link_retrain", "n/a"},
                                                         {"Status", "Up"}}}));
  EXPECT_EQ(dsl.downstreamMbps, 51);
  EXPECT_EQ(dsl.upstreamMbps, 10);  // 9.5 rounds up
  EXPECT_DOUBLE_EQ(*dsl.snrMargin, 8.7);
  EXPECT_DOUBLE_EQ(*dsl.powerUp, -1.2);
  EXPECT_FALSE(dsl.linkRetrains.has_value());
  EXPECT_FALSE(dsl.mode.has_value());
  EXPECT_EQ(dsl.lineStatus, std::optional<std::string>("Up"));
  // An answer with no DSL object gives a default-built DslInfo.
  EXPECT_EQ(ops::read_dsl_info("<ajax_response_xml_root/>"), DslInfo{});
}

// An empty or non-numeric Timeout falls back to 5; a numeric one is used as is.
TEST(H188aForms, SystemReadersDefaults) {
  EXPECT_EQ(ops::read_idle_timeout(""), 5);
  EXPECT_EQ(ops::read_idle_timeout(answer("OBJ_X_ID", {{{"Timeout", "abc"}}})), 5);
  EXPECT_EQ(ops::read_idle_timeout(answer("OBJ_X_ID", {{{"Timeout", "30"}}})), 30);
  // An empty SNTP answer still gives five empty server slots, a 86400-second poll interval and
  // daylight saving off rather than unknown.
  const auto sntp = ops::read_sntp_config("");
  EXPECT_EQ(sntp.ntpServers, std::vector<std::string>(5, ""));
  EXPECT_EQ(sntp.pollIntervalSec, 86400);
  EXPECT_EQ(sntp.daylightSaving, std::optional<bool>(false));
  // Firmware strings are entity-decoded, and an empty serial number stays an empty string.
  const auto firmware =
      ops::read_firmware_info({{"DeviceType", "H&amp;188A"}, {"SerialNumber", ""}});
  EXPECT_EQ(firmware.deviceType, "H&188A");
  EXPECT_EQ(firmware.serialNumber, "");
}

// AP1 is Disabled while AP2 is Allow, and 2.4 GHz reads allow; AP5's "Ban" reads deny even though
// AP6 says Allow.
TEST(H188aForms, MacFilterPoliciesPreferTheMainAccessPoints) {
  const std::string policies =
      answer("OBJ_WLANACLPOLICY_ID", {{{"_InstID", "DEV.WIFI.AP1"}, {"ACLPolicy", "Disabled"}},
                                      {{"_InstID", "DEV.WIFI.AP2"}, {"ACLPolicy", "Allow"}},
                                      {{"_InstID", "DEV.WIFI.AP5"}, {"ACLPolicy", "Ban"}},
                                      {{"_InstID", "DEV.WIFI.AP6"}, {"ACLPolicy", "Allow"}}});
  const auto state = ops::read_mac_filter(policies, "");
  EXPECT_EQ(state.policy24, MacFilterPolicy::allow);
  EXPECT_EQ(state.policy5, MacFilterPolicy::deny);
  // "BLOCKED" maps to deny, and a word the reader does not know maps to off.
  EXPECT_EQ(ops::policy_from_router_word("BLOCKED"), MacFilterPolicy::deny);
  EXPECT_EQ(ops::policy_from_router_word("whatever"), MacFilterPolicy::off);
}

// Listings merge by MAC regardless of case, in order of first appearance, with the MAC in lower
// case. AP1 plus AP5 gives both, AP6 alone gives ghz5 and AP2 alone gives ghz24; the first
// non-empty alias "phone" wins over the later "later", from either Name or Alias.
TEST(H188aForms, MacFilterRulesMergeBandsAndKeepTheFirstAlias) {
  const std::string rules = answer(
      "OBJ_ACLCFG_ID",
      {{{"OBJ_ACLCFG_ID.MACAddress", "AA:00:00:00:00:01"},
        {"OBJ_ACLCFG_ID.Interface", "DEV.WIFI.AP1"}},
       {{"MACAddress", "aa:00:00:00:00:02"}, {"Interface", "DEV.WIFI.AP6"}, {"Alias", "tv"}},
       {{"MACAddress", "aa:00:00:00:00:01"}, {"Interface", "DEV.WIFI.AP5"}, {"Name", "phone"}},
       {{"MACAddress", "aa:00:00:00:00:01"}, {"Interface", "DEV.WIFI.AP2"}, {"Name", "later"}},
       {{"MACAddress", "aa:00:00:00:00:03"}, {"Interface", "DEV.WIFI.AP2"}}});
  // With an empty policy answer both policies stay off.
  const auto state = ops::read_mac_filter("", rules);
  ASSERT_EQ(state.devices.size(), 3U);
  EXPECT_EQ(state.devices[0], (MacFilterEntry{"aa:00:00:00:00:01", "phone", FilterBand::both}));
  EXPECT_EQ(state.devices[1], (MacFilterEntry{"aa:00:00:00:00:02", "tv", FilterBand::ghz5}));
  EXPECT_EQ(state.devices[2],
            (MacFilterEntry{"aa:00:00:00:00:03", std::nullopt, FilterBand::ghz24}));
  EXPECT_EQ(state.policy24, MacFilterPolicy::off);
}

// The answer lists access points as AP6, AP5, AP1, AP2, yet the form writes them in id order. Only
// AP5, the 5 GHz target, changes; AP2 has no ACLPolicy and is written as "Disabled", and off is
// written as "Disabled" too.
TEST(H188aForms, PolicyFormRewritesEveryAccessPointChangingOnlyTheTarget) {
  const std::string policies =
      answer("OBJ_WLANACLPOLICY_ID", {{{"_InstID", "DEV.WIFI.AP6"}, {"ACLPolicy", "Allow"}},
                                      {{"_InstID", "DEV.WIFI.AP5"}, {"ACLPolicy", "Ban"}},
                                      {{"_InstID", "DEV.WIFI.AP1"}, {"ACLPolicy", "Allow"}},
                                      {{"_InstID", "DEV.WIFI.AP2"}}});
  const auto form = ops::mac_filter_policy_form(policies, Band::ghz5, MacFilterPolicy::off);
  ASSERT_TRUE(form.has_value());
  const FormPairs expected{{"IF_ACTION", "Apply"},
                           {"_InstNum", "4"},
                           {"_InstID_0", "DEV.WIFI.AP1"},
                           {"ACLPolicy_0", "Allow"},
                           {"_InstID_1", "DEV.WIFI.AP2"},
                           {"ACLPolicy_1", "Disabled"},
                           {"_InstID_2", "DEV.WIFI.AP5"},
                           {"ACLPolicy_2", "Disabled"},
                           {"_InstID_3", "DEV.WIFI.AP6"},
                           {"ACLPolicy_3", "Allow"},
                           {"_InstID", ""},
                           {"Btn_cancel_MACFilterACLPolicy", ""},
                           {"Btn_apply_MACFilterACLPolicy", ""}};
  EXPECT_EQ(*form, expected);
  // Without the band's access point nothing is written.
  EXPECT_FALSE(
      ops::mac_filter_policy_form(answer("OBJ_WLANACLPOLICY_ID", {{{"_InstID", "DEV.WIFI.AP1"}}}),
                                  Band::ghz5, MacFilterPolicy::deny)
          .has_value());
}

// Day 9 is out of range and ignored, so the Week string stays seven characters with days 1 and 5
// set. Clock parts lose their leading zeros, and a block rule without hosts posts NotAllowed with
// URLCnt "0".
TEST(H188aForms, ParentalFormOfDaysAndClockTimes) {
  ParentalEntry entry;
  entry.targetMac = "aa:bb:cc:dd:ee:ff";
  entry.daysOfWeek = {1, 5, 9};
  entry.startTime = "07:30";
  entry.endTime = "21:00";
  entry.action = ParentalAction::block;
  const auto form = ops::parental_form("Add", entry, "-1");
  EXPECT_EQ(value(form, "Week"), "0100010");
  EXPECT_EQ(value(form, "StartHour"), "7");
  EXPECT_EQ(value(form, "StartMin"), "30");
  EXPECT_EQ(value(form, "EndHour"), "21");
  EXPECT_EQ(value(form, "EndMin"), "0");
  EXPECT_EQ(value(form, "URLCnt"), "0");
  EXPECT_EQ(value(form, "FilterMode"), "NotAllowed");
  // Twelve fixed fields come first, then every URL slot posted empty as URL0, URL1 and so on, then
  // two button fields ending with the apply button.
  ASSERT_EQ(form.size(), 12U + ops::kParentalUrlSlots + 2U);
  for (std::size_t slot = 0; slot < ops::kParentalUrlSlots; ++slot) {
    EXPECT_EQ(form[12 + slot],
              (std::pair<std::string, std::string>{"URL" + std::to_string(slot), ""}));
  }
  EXPECT_EQ(form.back().first, "Btn_apply_ParentCtrl");
}

// Each part that will not parse takes the matching part of the fallback. "21" has no minute, so
// "59" comes from "23:59"; "xx:15" takes hour "23". An empty text returns the fallback's "00"
// parts unchanged, zeros kept, while parsed parts lose theirs, and "08:05:59" ignores the seconds.
TEST(H188aForms, ClockSplitting) {
  struct Case {
    const char* text;
    const char* fallback;
    const char* hour;
    const char* minute;
  };
  const Case cases[] = {
      {"07:30", "00:00", "7", "30"}, {"21", "23:59", "21", "59"}, {"xx:15", "23:59", "23", "15"},
      {"", "00:00", "00", "00"},     {"9:x", "23:59", "9", "59"}, {"08:05:59", "00:00", "8", "5"},
  };
  for (const auto& c : cases) {
    const auto parts = ops::split_clock(c.text, c.fallback);
    EXPECT_EQ(parts.hour, c.hour) << c.text;
    EXPECT_EQ(parts.minute, c.minute) << c.text;
  }
}

// Week may be a comma list, where 9 is dropped, or a seven-character mask such as "1000001" for
// days 0 and 6. A non-numeric EndHour becomes 00, giving "00:59", and UrlWhiteList reads as allow.
// R3 has no MAC and is dropped.
TEST(H188aForms, ParentalRulesRead) {
  const auto rules = ops::read_parental_controls(answer(
      "OBJ_PARENTCTRL_ID",
      {{{"_InstID", "R1"},
        {"ChildId", "aa"},
        {"Week", "1,3,9"},
        {"StartHour", "7"},
        {"StartMin", "5"},
        {"EndHour", "x"},
        {"EndMin", "59"},
        {"FilterMode", "UrlWhiteList"}},
       {{"Index", "R2"}, {"HostMAC", "bb"}, {"DayOfWeekMask", "1000001"}, {"Alias", "A&amp;B"}},
       {{"_InstID", "R3"}}}));
  ASSERT_EQ(rules.size(), 2U);
  EXPECT_EQ(rules[0].daysOfWeek, (std::vector<int>{1, 3}));
  EXPECT_EQ(rules[0].startTime, "07:05");
  EXPECT_EQ(rules[0].endTime, "00:59");
  EXPECT_EQ(rules[0].action, ParentalAction::allow);
  // The second rule takes its id from Index and its MAC from HostMAC, and with no FilterMode it
  // reads as block.
  EXPECT_EQ(rules[1].daysOfWeek, (std::vector<int>{0, 6}));
  EXPECT_EQ(rules[1].action, ParentalAction::block);
  EXPECT_EQ(rules[1].label, std::optional<std::string>("A&B"));
  // An empty or all-zero mask gives no days rather than every day.
  EXPECT_TRUE(ops::days_from_router("").empty());
  EXPECT_TRUE(ops::days_from_router("0000000").empty());
}

// "dns.google" already appears among the built-in endpoints, the padded host is trimmed and
// appended after them, and the blank one is dropped, so the count is the built-in count plus one.
TEST(H188aForms, EncryptedDnsRuleDeduplicatesAndFillsAtMostFiftySlots) {
  auto form = ops::doh_block_form("aa", std::nullopt, {"dns.google", " extra.example ", "  "});
  EXPECT_EQ(value(form, "URLCnt"), std::to_string(ops::kEncryptedDnsEndpoints.size() + 1));
  EXPECT_EQ(value(form, "URL" + std::to_string(ops::kEncryptedDnsEndpoints.size())),
            "extra.example");
  EXPECT_EQ(value(form, "Name"), "Block DoH bypass");
  EXPECT_EQ(value(form, "Week"), "1111111");
  EXPECT_EQ(value(form, "FilterMode"), "UrlBlackList");

  // Thirty extras overflow the 50 slots: the last slot, URL49, holds host26, so host27 to host29
  // are left out and URLCnt stays at 50.
  std::vector<std::string> extras;
  for (int i = 0; i < 30; ++i) extras.push_back("host" + std::to_string(i) + ".example");
  form = ops::doh_block_form("aa", std::string("Kid"), extras);
  EXPECT_EQ(value(form, "URLCnt"), "50");
  EXPECT_EQ(value(form, "URL49"), "host26.example");
  EXPECT_EQ(value(form, "Name"), "Kid");
}

// Keys may carry the "OBJ_FWPM_ID." prefix; "TCP And UDP" reads as both, and a single ExternalPort
// of 80 gives start 80 with end 0. A missing Enable reads as enabled, and the instance with only a
// Protocol is dropped.
TEST(H188aForms, PortForwardProtocolsBothWays) {
  const auto rules = ops::read_port_forward_rules(answer(
      "OBJ_FWPM_ID", {{{"OBJ_FWPM_ID._OBJ_InstID", "IGD.PM1"},
                       {"OBJ_FWPM_ID.Protocol", "TCP And UDP"},
                       {"OBJ_FWPM_ID.ExternalPort", "80"},
                       {"OBJ_FWPM_ID.InternalPort", "8080"}},
                      {{"Index", "7"}, {"Proto", "udp"}, {"WANPortStart", "53"}, {"Enable", "0"}},
                      {{"Protocol", "TCP"}}}));
  ASSERT_EQ(rules.size(), 2U);
  EXPECT_EQ(rules[0].protocol, PortProtocol::both);
  EXPECT_EQ(rules[0].externalStart, 80);
  EXPECT_EQ(rules[0].externalEnd, 0);
  EXPECT_TRUE(rules[0].enabled);
  // The second rule takes its id from Index, its protocol from "udp" in Proto, and Enable "0"
  // makes it disabled.
  EXPECT_EQ(rules[1].id, "7");
  EXPECT_EQ(rules[1].protocol, PortProtocol::udp);
  EXPECT_FALSE(rules[1].enabled);
  // Writing the rule back turns both into the router's "TCP And UDP" again, so the protocol
  // round-trips.
  EXPECT_EQ(value(ops::port_forward_form("Edit", rules[0], rules[0].id), "OBJ_FWPM_ID.Protocol"),
            "TCP And UDP");
}

}  // namespace
