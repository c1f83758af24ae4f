#pragma once

#include <string>
#include <vector>

// What a simulated HG8145 holds: its identity, its access points with their keys, and the
// devices on its LAN. Tests read and change it; pages render it.
namespace quorvel::sim::hg8145 {

// One access point (one `WLANConfiguration` instance).
struct WlanSlot {
  int instance = 1;            // 1 is the primary 2.4 GHz SSID, 5 the primary 5 GHz one
  std::string interface_name;  // "ath0" … "ath4" (5 GHz)
  std::string ssid;
  std::string key;  // the WPA pre-shared key in clear
  bool enabled = true;
  bool advertised = true;  // false: hidden
  std::string beacon_type = "WPAand11i";
  std::string standard = "11bgn";  // "11ac" on the 5 GHz radio
  bool radio_enabled = true;
};

// A device the router lists on its LAN.
struct LanDevice {
  std::string mac;
  std::string ip;
  std::string host_name;
  std::string alias;      // the name the user gave it on the router, "--" when none
  std::string port;       // "SSID1", "LAN2" …
  std::string port_type;  // "WIFI", "ETH"
  std::string status = "Online";
  std::string dev_type = "--";
};

// A DHCP lease.
struct DhcpLease {
  std::string mac;
  std::string ip;
  std::string name;
  std::string dev_type;
  std::string interface_type;  // "802.3", "802.11"
};

struct Hg8145State {
  std::string username;
  std::string password;
  std::string product_name = "HG8145V5";
  std::string cfg_mode = "TEDATA2";
  std::string serial_number = "48575443A1B2C3D4";
  std::string hardware_version = "15AD.A";
  std::string software_version = "V5R020C00S115";
  std::string release_time = "2022-03-18";
  std::string mac = "00:E0:FC:12:34:56";
  std::vector<WlanSlot> slots;
  // Stations associated with the radios (upper- or lower-case, as the firmware writes them).
  std::vector<std::string> stations;
  std::vector<LanDevice> devices;
  std::vector<DhcpLease> leases;
};

// The demo router: two primary SSIDs and a disabled guest one, a phone and a laptop on Wi-Fi, a
// television on a LAN port, and a tablet only the radio reports.
Hg8145State demo_state(const std::string& username, const std::string& password);

// The state as JSON text, as the state endpoint serves it (passwords included: it is a test's
// window into the router).
std::string state_to_json_text(const Hg8145State& state, int sessions, int logins);

}  // namespace quorvel::sim::hg8145
