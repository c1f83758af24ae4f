/*
 * Tests how contract records go to JSON and back: an absent optional is left out while an empty
 * one is kept, null reads as absent, members come out in the record's own order, a figure that is
 * not finite is dropped, and misshapen input throws JsonShapeError with the path of the bad value.
 * Adapter errors are also written as JSON with a name, a message and any extra fields.
 */
#include "routers/contract/contract_json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace quorvel::router {
namespace {

// Encodes and then decodes with an empty path; comparing the result with the input shows that no
// field is lost or changed on the way.
template <class T>
T round_trip(const T& value) {
  return decode<T>(encode(value), "");
}

TEST(ContractJsonTest, AbsentOptionalsAreLeftOutAndEmptyOnesKept) {
  // apInstId and hidden are nullopt here, so neither key appears in the dump.
  WifiNetwork absent{"Home",         "secret",     Band::ghz5,  true,
                     Security::wpa2, std::nullopt, std::nullopt};
  EXPECT_EQ(
      encode(absent).dump(),
      R"({"ssid":"Home","password":"secret","band":"ghz5","enabled":true,"security":"wpa2"})");

  WifiNetwork empty = absent;
  // An empty string and false are values, not absence: both keys are written, and the round trip
  // keeps "" apart from nullopt.
  empty.apInstId = "";
  empty.hidden = false;
  const Json json = encode(empty);
  EXPECT_EQ(json.at("apInstId"), "");
  EXPECT_EQ(json.at("hidden"), false);

  EXPECT_EQ(round_trip(absent), absent);
  EXPECT_EQ(round_trip(empty), empty);
  EXPECT_FALSE(round_trip(absent).apInstId.has_value());
  EXPECT_EQ(round_trip(empty).apInstId, std::optional<std::string>(""));
}

TEST(ContractJsonTest, NullCountsAsAbsentWhenReading) {
  // A null hostname reads as nullopt, while an empty ip stays an empty string.
  const Json json = {{"mac", "AA"},
                     {"ip", ""},
                     {"hostname", nullptr},
                     {"connectionType", "wifi"},
                     {"isOnline", true}};
  const auto device = decode<ConnectedDevice>(json, "device");
  EXPECT_FALSE(device.hostname.has_value());
  EXPECT_EQ(device.ip, "");
}

TEST(ContractJsonTest, EveryRecordSurvivesARoundTrip) {
  // Records mix empty strings, zeros, false and nullopt, and filled lists with empty ones, so each
  // kind of member is checked for surviving the round trip unchanged.
  RouterInfo info{"192.168.1.1",
                  "ZTE",
                  "ZXHN H188A",
                  "",
                  "WE Telecom Egypt",
                  RouterCapabilities{true,
                                     true,
                                     false,
                                     true,
                                     true,
                                     false,
                                     {Section::overview, Section::dataUsage, Section::settings}}};
  ConnectedDevice device{"aa:bb", "192.168.1.5", "phone", "", ConnectionType::ethernet,
                         false,   1700000000};
  // downstreamMbps is 0 and profile is "", which must come back as set values; the default
  // DslInfo, with nothing set, must come back empty.
  DslInfo dsl;
  dsl.lineStatus = "Up";
  dsl.downstreamMbps = 0;
  dsl.snrMargin = 6.5;
  dsl.profile = "";
  MacFilterState filter{MacFilterPolicy::deny,
                        MacFilterPolicy::allow,
                        {{"AA", std::nullopt, FilterBand::both}, {"BB", "tv", FilterBand::ghz5}}};
  ParentalEntry parental{"3", "AA", {0, 6}, "08:00", "22:30", ParentalAction::allow, "kids"};
  PortForwardRule rule{"1", "ssh", true, PortProtocol::both, 22, 22, 2222, 2222, "192.168.1.9"};
  SntpConfig sntp{"2024-01-01 10:00", 3, {"pool.ntp.org", "", "", "", ""}, 86400, "", false};

  EXPECT_EQ(round_trip(info), info);
  EXPECT_EQ(round_trip(device), device);
  EXPECT_EQ(round_trip(dsl), dsl);
  EXPECT_EQ(round_trip(DslInfo{}), DslInfo{});
  EXPECT_EQ(round_trip(FirmwareInfo{"H188A", "SN", "V1", "V6.0", "unknown"}),
            (FirmwareInfo{"H188A", "SN", "V1", "V6.0", "unknown"}));
  EXPECT_EQ(round_trip(filter), filter);
  EXPECT_EQ(round_trip(parental), parental);
  EXPECT_EQ(round_trip(DnsConfig{true, std::nullopt, "1.1.1.1"}),
            (DnsConfig{true, std::nullopt, "1.1.1.1"}));
  EXPECT_EQ(round_trip(rule), rule);
  EXPECT_EQ(round_trip(WlanAdvanced{0, 36, std::nullopt, "80MHz", true}),
            (WlanAdvanced{0, 36, std::nullopt, "80MHz", true}));
  EXPECT_EQ(round_trip(WpsConfig{false, "", "idle"}), (WpsConfig{false, "", "idle"}));
  EXPECT_EQ(round_trip(LanIpv4Config{"192.168.1.1", "255.255.255.0", true, "a", "b", 86400}),
            (LanIpv4Config{"192.168.1.1", "255.255.255.0", true, "a", "b", 86400}));
  EXPECT_EQ(round_trip(DhcpBinding{"AA", "192.168.1.7", ""}),
            (DhcpBinding{"AA", "192.168.1.7", ""}));
  EXPECT_EQ(round_trip(DnsHostMapping{"1", "nas", "192.168.1.3"}),
            (DnsHostMapping{"1", "nas", "192.168.1.3"}));
  EXPECT_EQ(round_trip(NewDnsHostMapping{"nas", "192.168.1.3"}),
            (NewDnsHostMapping{"nas", "192.168.1.3"}));
  EXPECT_EQ(round_trip(sntp), sntp);
  EXPECT_EQ(round_trip(DmzConfig{true, ""}), (DmzConfig{true, ""}));
  EXPECT_EQ(round_trip(AdapterMeta{"zte-h168n", "ZTE", "H168N"}),
            (AdapterMeta{"zte-h168n", "ZTE", "H168N"}));
}

TEST(ContractJsonTest, RecordsKeepTheContractNamesInOrder) {
  // Keys follow the record's declared order, not the alphabet; hostname and lastSeen are nullopt
  // and are left out.
  EXPECT_EQ(
      encode(ConnectedDevice{"aa", "", std::nullopt, "tv", ConnectionType::unknown, true,
                             std::nullopt})
          .dump(),
      R"({"mac":"aa","ip":"","friendlyName":"tv","connectionType":"unknown","isOnline":true})");
  // policy is written after policy5 as a copy of policy24, which is why it reads allow.
  EXPECT_EQ(encode(MacFilterState{MacFilterPolicy::allow, MacFilterPolicy::off, {}}).dump(),
            R"({"policy24":"allow","policy5":"off","policy":"allow","devices":[]})");
  // With no member set, DslInfo encodes to an empty object.
  EXPECT_EQ(encode(DslInfo{}).dump(), "{}");
}

// NaN and infinity are left out as if never set, while the finite uptime is written.
TEST(ContractJsonTest, AFigureThatIsNotANumberIsNoReading) {
  DslInfo dsl;
  dsl.snrMargin = std::numeric_limits<double>::quiet_NaN();
  dsl.powerUp = std::numeric_limits<double>::infinity();
  dsl.uptime = 5;
  EXPECT_EQ(encode(dsl).dump(), R"({"uptime":5})");
}

// Each lambda decodes one bad value, and the message must match exactly, with the path built from
// the root name given. Enum text is compared exactly, so GHZ24 is refused. 4294967296 is 2^32 and
// exceeds channel24's range, the largest uint64 exceeds int64, and 1.5 is refused where an integer
// belongs. A list index appears in brackets in the path, as in devices[1] for the second entry.
TEST(ContractJsonTest, MisshapenValuesAreRefusedNamingThePlace) {
  struct Case {
    const char* name;
    std::function<void()> decode_it;
    const char* message;
  };
  const Json entry = {{"mac", "AA"}, {"band", "ghz24"}};
  const Case cases[] = {
      {"value set text is exact", [] { (void)decode<Band>(Json("GHZ24"), "band"); },
       "band must be one of: ghz24, ghz5"},
      {"required member missing",
       [] {
         (void)decode<DhcpBinding>(Json{{"ip", "1"}}, "binding");
       },
       "binding.mac is missing"},
      {"wrong member type",
       [] {
         (void)decode<DmzConfig>(Json{{"enabled", 1}, {"internalClient", ""}}, "dmz");
       },
       "dmz.enabled must be true or false"},
      {"integer out of range",
       [] {
         (void)decode<WlanAdvanced>(
             Json{{"channel24", 4294967296LL}, {"channel5", 0}, {"bandSteering", false}}, "w");
       },
       "w.channel24 is out of range"},
      {"huge unsigned integer",
       [] { (void)decode<std::int64_t>(Json(std::numeric_limits<std::uint64_t>::max()), "n"); },
       "n is out of range"},
      {"fraction where an integer belongs", [] { (void)decode<int>(Json(1.5), "minutes"); },
       "minutes must be an integer"},
      {"nested list element",
       [entry] {
         Json bad = entry;
         bad["band"] = "5g";
         (void)decode<MacFilterState>(
             Json{{"policy24", "off"}, {"policy5", "off"}, {"devices", Json::array({entry, bad})}},
             "state");
       },
       "state.devices[1].band must be one of: ghz24, ghz5, both"},
      {"day outside the week",
       [] {
         (void)decode<ParentalEntry>(Json{{"targetMac", "AA"},
                                          {"daysOfWeek", {0, 7}},
                                          {"startTime", "08:00"},
                                          {"endTime", "09:00"},
                                          {"action", "block"}},
                                     "rule");
       },
       "rule.daysOfWeek[1] must be a day from 0 (Sunday) to 6 (Saturday)"},
      {"record that is not an object", [] { (void)decode<DnsConfig>(Json::array(), "dns"); },
       "dns must be an object"},
  };
  // A case that does not throw is recorded as a failure; an exception of another type escapes the
  // loop, and the test fails.
  for (const auto& c : cases) {
    try {
      c.decode_it();
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const JsonShapeError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.name;
    }
  }
}

TEST(ContractJsonTest, IdsMayBeLeftOutWhenAdding) {
  // No id member is sent, and decoding gives an empty id instead of a missing-member error.
  const auto rule = decode<PortForwardRule>(Json{{"name", "web"},
                                                 {"enabled", true},
                                                 {"protocol", "tcp"},
                                                 {"externalStart", 80},
                                                 {"externalEnd", 80},
                                                 {"internalStart", 8080},
                                                 {"internalEnd", 8080},
                                                 {"internalHost", "192.168.1.2"}},
                                            "rule");
  EXPECT_EQ(rule.id, "");
}

// A newer interface may send members this engine does not know, and `policy` only repeats
// `policy24`: neither changes what is read.
TEST(ContractJsonTest, ReadingIgnoresWhatTheRecordDoesNotStore) {
  // The unknown ttl member is skipped rather than refused.
  const auto dmz =
      decode<DmzConfig>(Json{{"enabled", true}, {"internalClient", "192.168.1.4"}, {"ttl", 5}}, "");
  EXPECT_EQ(dmz, (DmzConfig{true, "192.168.1.4"}));

  const auto filter = decode<MacFilterState>(Json{{"policy24", "deny"},
                                                  {"policy5", "off"},
                                                  {"policy", "allow"},
                                                  {"devices", Json::array()}},
                                             "");
  // The incoming policy, allow, is ignored; encoding writes policy again from policy24, which
  // makes it deny.
  EXPECT_EQ(filter.policy24, MacFilterPolicy::deny);
  EXPECT_EQ(encode(filter).at("policy"), "deny");

  const auto parental = decode<ParentalEntry>(Json{{"targetMac", "AA"},
                                                   {"daysOfWeek", Json::array()},
                                                   {"startTime", "08:00"},
                                                   {"endTime", "09:00"},
                                                   {"action", "allow"}},
                                              "");
  // A parental entry without an id also decodes to an empty id, and an empty daysOfWeek list is
  // accepted.
  EXPECT_EQ(parental.id, "");
}

TEST(ContractJsonTest, ErrorsCarryNameMessageAndExtraFields) {
  // name and message come first, then the error's own extra fields. lockingTime appears only when
  // a locking time is given, and it then also adds the locked-for text to the default message. An
  // aborted operation is written under the name AbortError.
  EXPECT_EQ(
      error_to_json(InvalidCredentialsException(InvalidCredentialsException::kDefaultMessage, 60))
          .dump(),
      R"j({"name":"InvalidCredentialsException","message":"Invalid router credentials (router locked for 60s)","lockingTime":60})j");
  EXPECT_EQ(error_to_json(InvalidCredentialsException()).dump(),
            R"({"name":"InvalidCredentialsException","message":"Invalid router credentials"})");
  EXPECT_EQ(
      error_to_json(AdapterNotImplementedException({"zte-h168n", "ZTE", "H168N"})).dump(),
      R"({"name":"AdapterNotImplementedException","message":"Adapter scaffold \"zte-h168n\" recognized your ZTE H168N but does not yet implement the protocol. See EGYPT_ROUTERS.md for status + how to help.","adapterId":"zte-h168n","vendor":"ZTE","model":"H168N"})");
  EXPECT_EQ(
      error_to_json(CapabilityNotSupportedException("getDslInfo")).dump(),
      R"({"name":"CapabilityNotSupportedException","message":"Capability not supported on this router: getDslInfo"})");
  EXPECT_EQ(error_to_json(PlainAdapterError::aborted()).dump(),
            R"({"name":"AbortError","message":"Aborted"})");
}

}  // namespace
}  // namespace quorvel::router
