/*
 * Builds the demo state a fresh simulator starts from, and renders any state as the JSON text the
 * state endpoint serves. The JSON carries only part of the state: product name, configuration
 * mode, the Wi-Fi slots, each device's address and name, the stations, and two counters the caller
 * passes in.
 */
#include "sim/huawei-hg8145/hg8145_state.hpp"

#include <nlohmann/json.hpp>

namespace quorvel::sim::hg8145 {

// The credentials are stored as given; the simulator's constructor has already refused empty ones.
Hg8145State demo_state(const std::string& username, const std::string& password) {
  Hg8145State state;
  state.username = username;
  state.password = password;
  // Values follow WlanSlot's member order: instance, interface, SSID, key, enabled, advertised,
  // beacon type, standard, radio enabled. The guest slot is the one with enabled false.
  state.slots = {
      {1, "ath0", "TEData_A1B2", "nile-river-2024", true, true, "WPAand11i", "11bgn", true},
      {2, "ath1", "TEData_Guest", "guest-pass-01", false, true, "11i", "11bgn", true},
      {5, "ath4", "TEData_A1B2_5G", "nile-river-5g24", true, true, "11i", "11ac", true},
  };
  // Station MACs keep mixed case, and one of them matches no device row, even ignoring case, so
  // only the radio reports it.
  state.stations = {"a4:5e:60:11:22:33", "3C:22:FB:44:55:66", "DE:AD:BE:EF:00:07"};
  // Values follow LanDevice's member order: MAC, IP, host name, alias, port, port type, status,
  // device type.
  state.devices = {
      {"A4:5E:60:11:22:33", "192.168.100.5", "Galaxy-S21", "Mona's phone", "SSID1", "WIFI",
       "Online", "--"},
      {"3C:22:FB:44:55:66", "192.168.100.6", "laptop-omar", "--", "SSID5", "WIFI", "Online", "--"},
      {"00:1A:2B:3C:4D:5E", "192.168.100.7", "--", "--", "LAN2", "ETH", "Online", "STB"},
      {"70:85:C2:77:88:99", "192.168.100.8", "old-printer", "--", "LAN1", "ETH", "Offline", "--"},
  };
  state.leases = {
      {"00:1A:2B:3C:4D:5E", "192.168.100.7", "android-tv", "STB", "802.3"},
      {"A4:5E:60:11:22:33", "192.168.100.5", "Galaxy-S21", "--", "802.11"},
  };
  return state;
}

std::string state_to_json_text(const Hg8145State& state, int sessions, int logins) {
  nlohmann::json wifi = nlohmann::json::array();
  for (const auto& slot : state.slots) {
    // The band is derived from the standard: only "11ac" counts as 5 GHz. So slot 5 reports
    // "5GHz", and slots 1 and 2, on "11bgn", report "2.4GHz". "hidden" is the negation of
    // advertised.
    wifi.push_back({{"instance", slot.instance},
                    {"interface", slot.interface_name},
                    {"ssid", slot.ssid},
                    {"password", slot.key},
                    {"enabled", slot.enabled},
                    {"hidden", !slot.advertised},
                    {"radioEnabled", slot.radio_enabled},
                    {"band", slot.standard == "11ac" ? "5GHz" : "2.4GHz"}});
  }
  nlohmann::json devices = nlohmann::json::array();
  for (const auto& device : state.devices) {
    devices.push_back({{"mac", device.mac}, {"ip", device.ip}, {"hostName", device.host_name}});
  }
  const nlohmann::json json{{"productName", state.product_name},
                            {"cfgMode", state.cfg_mode},
                            {"wifi", wifi},
                            {"devices", devices},
                            {"stations", state.stations},
                            {"sessions", sessions},
                            {"logins", logins}};
  // Two-space indent, non-ASCII text left as UTF-8, and invalid UTF-8 in any string replaced
  // rather than thrown on, so an odd SSID or key set by a test cannot make the endpoint fail.
  return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace quorvel::sim::hg8145
