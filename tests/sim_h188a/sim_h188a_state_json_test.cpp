// The simulator's state as JSON, as tests read it through quorvel-sim --control-port.
#include <gtest/gtest.h>

#include "sim/zte-h188a/h188a_state_json.hpp"

namespace {

namespace h188a = quorvel::sim::h188a;
using Json = nlohmann::ordered_json;

TEST(SimH188aStateJson, CarriesEveryPartOfTheStateUnderItsMemberNames) {
  // Demo state with admin password "pw-1", which the JSON must carry through as plain text.
  h188a::H188aState state = h188a::demo_state("admin", "pw-1");
  state.band_steering = true;
  state.wps.push_button_sessions = 2;
  state.dmz = {true, "192.168.1.20"};
  state.reboot_count = 3;
  const Json j = h188a::state_to_json(state);

  std::vector<std::string> members;
  // ordered_json keeps insertion order, so this list is the order in which state_to_json writes
  // the members.
  for (const auto& [name, value] : j.items()) members.push_back(name);
  EXPECT_EQ(members, (std::vector<std::string>{"radios",
                                               "access_points",
                                               "band_steering",
                                               "wps",
                                               "devices",
                                               "leases",
                                               "lan",
                                               "bindings",
                                               "dns_hosts",
                                               "dsl",
                                               "firmware",
                                               "idle_timeout_minutes",
                                               "sntp",
                                               "admin_username",
                                               "admin_password",
                                               "mac_policies",
                                               "mac_rules",
                                               "parental_rules",
                                               "port_forwards",
                                               "dmz",
                                               "upnp_enabled",
                                               "ipv6_enabled",
                                               "reboot_count"}));

  EXPECT_EQ(j["radios"][0]["inst_id"], "DEV.WIFI.RD1");
  EXPECT_EQ(j["radios"][0]["channel"], 6);
  EXPECT_EQ(j["radios"][0]["auto_channel"], false);
  EXPECT_EQ(j["access_points"].size(), state.access_points.size());
  EXPECT_EQ(j["access_points"][0]["essid"], "WE_A41C2F");
  EXPECT_EQ(j["access_points"][0]["passphrase"], "k7Qm2vXe9LpR");
  EXPECT_EQ(j["access_points"][1]["enabled"], false);
  EXPECT_EQ(j["band_steering"], true);
  EXPECT_EQ(j["wps"]["push_button_sessions"], 2);
  EXPECT_EQ(j["devices"][3]["mac"], "da:a1:19:4f:22:7e");
  EXPECT_EQ(j["leases"][5]["ip"], "0.0.0.0");
  EXPECT_EQ(j["lan"]["pool_end"], "192.168.1.254");
  EXPECT_EQ(j["bindings"][0], (Json{{"inst_id", "IGD.LD1.DHCPBIND1"},
                                    {"name", "Desktop"},
                                    {"mac", "f0:2f:74:5e:c1:90"},
                                    {"ip", "192.168.1.10"}}));
  EXPECT_EQ(j["dns_hosts"][0]["hostname"], "nas.home");
  // The line's parameters keep the router's order.
  EXPECT_EQ(j["dsl"][0], (Json::array({"Status", "Up"})));
  EXPECT_EQ(j["dsl"].back(), (Json::array({"Link_retrain", "2"})));
  EXPECT_EQ(j["firmware"]["software_version"], "V6.0.10P6N7_WE");
  // The NTP servers are always five slots, with unused ones as empty strings.
  EXPECT_EQ(j["sntp"]["servers"], (Json::array({"time.windows.com", "pool.ntp.org", "", "", ""})));
  EXPECT_EQ(j["admin_password"], "pw-1");
  EXPECT_EQ(j["mac_policies"].size(), 4u);
  EXPECT_EQ(j["mac_rules"][0]["interface_id"], "DEV.WIFI.AP1");
  EXPECT_EQ(j["parental_rules"][0]["week"], "1111100");
  EXPECT_EQ(j["parental_rules"][0]["start_minute"], 30);
  EXPECT_EQ(j["port_forwards"][0]["internal_start"], 443);
  EXPECT_EQ(j["dmz"], (Json{{"enabled", true}, {"internal_client", "192.168.1.20"}}));
  EXPECT_EQ(j["reboot_count"], 3);
}

TEST(SimH188aStateJson, TextKeepsAnyNameExactlyAndReplacesBytesThatAreNotUtf8) {
  h188a::H188aState state = h188a::demo_state("admin", "pw");
  // Carries separators, a backslash and a quote that the JSON text must escape and unescape
  // exactly.
  const std::string odd = "Home;Net:\\ \"x\" \xD8\xA8\xD9\x8A\xD8\xAA";  // ends in Arabic, UTF-8
  state.access_points[0].essid = odd;
  // 0xFF can never appear in UTF-8, so it should come back as the replacement character U+FFFD,
  // encoded EF BF BD.
  state.access_points[1].essid = "bad\xFF";
  // Goes through the text form and parses it again, so both the escaping and the byte replacement
  // are checked.
  const Json parsed = Json::parse(h188a::state_to_json_text(state));
  EXPECT_EQ(parsed["access_points"][0]["essid"], odd);
  EXPECT_EQ(parsed["access_points"][1]["essid"], "bad\xEF\xBF\xBD");
}

TEST(SimH188aStateJson, EmptyStateGivesEmptyListsNotNulls) {
  // A default-constructed state; every list member must still be an array, empty, not null.
  const Json j = h188a::state_to_json(h188a::H188aState{});
  for (const char* name : {"radios", "access_points", "devices", "leases", "bindings", "dns_hosts",
                           "dsl", "mac_policies", "mac_rules", "parental_rules", "port_forwards"}) {
    EXPECT_TRUE(j[name].is_array()) << name;
    EXPECT_TRUE(j[name].empty()) << name;
  }
}

}  // namespace
