#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace quorvel::sim::h188a {

// The router's configuration and live figures, in the router's own terms (instance ids such as
// "DEV.WIFI.AP1", "1"/"0" flags kept as booleans). Secrets are held in plain text here because
// this is the router's own memory; the protocol serves them only encrypted.

struct WifiRadio {
  std::string inst_id;  // "DEV.WIFI.RD1"
  std::string band;     // "2.4GHz" or "5GHz"
  bool radio_on = true;
  bool auto_channel = true;
  int channel = 0;
  std::string bandwidth;  // "20MHz", "40MHz", "80MHz"
  std::string basic_data_rates;
  std::string op_data_rates;
  std::string mode_11n;
  std::string green_field;
  std::string side_band;
  std::string standard;
  std::string card_mode;
  std::string power_enhance;
  std::string beacon_interval;
  std::string tx_power;  // "100%"
};

struct WifiAccessPoint {
  std::string inst_id;   // "DEV.WIFI.AP1"
  std::string radio_id;  // the radio's inst_id (the router's WLANViewName)
  bool enabled = false;  // the SSID switch; it broadcasts only while its radio is on too
  std::string essid;
  bool hidden = false;
  std::string beacon_type = "11i";
  std::string encrypt_type = "AESEncryption";
  std::string passphrase;
  int max_users = 32;
};

struct AccessDevice {
  std::string mac;
  std::string ip;
  std::string hostname;
  std::string access_type;  // "WLAN 2.4G", "WLAN 5G", "Ethernet"
};

struct DhcpLease {
  std::string mac;
  std::string ip;
  std::string hostname;
  std::string port_name;  // "SSID1", "SSID5", "LAN2", or empty
  long expires_in_seconds = 0;
};

struct LanSettings {
  std::string ip_address = "192.168.1.1";
  std::string subnet_mask = "255.255.255.0";
  bool dhcp_server_enabled = true;
  std::string pool_start = "192.168.1.2";
  std::string pool_end = "192.168.1.254";
  long lease_seconds = 86400;
  std::string dns_server1;
  std::string dns_server2;
  bool dns_from_isp = true;  // the router's DnsServerSource "1"
};

struct DhcpBinding {
  std::string inst_id;
  std::string name;
  std::string mac;
  std::string ip;
};

struct DnsHostEntry {
  std::string inst_id;
  std::string hostname;
  std::string ip;
};

struct FirmwareIdentity {
  std::string model_name = "ZXHN H188A";
  std::string serial_number;
  std::string hardware_version;
  std::string software_version;
  std::string boot_version;
};

struct SntpSettings {
  std::array<std::string, 5> servers;
  int zone_index = 0;
  long poll_interval_seconds = 86400;
  std::string dscp;
  bool daylight_saving = false;
};

struct WpsSettings {
  bool enabled = false;
  std::string mode = "1";
  std::string ssid_interface = "SSID1/SSID5";
  std::string pin_show;
  std::string choose = "PBC (Push Button Connecting)";
  std::string pin_mode = "InputPIN";
  std::string auto_pin;
  std::string input_pin;
  int push_button_sessions = 0;  // how many times a PBC session was started
};

struct MacFilterPolicy {
  std::string ap_inst_id;           // "DEV.WIFI.AP1"
  std::string policy = "Disabled";  // "Allow", "Ban" or "Disabled"
};

struct MacFilterRule {
  std::string inst_id;
  std::string name;
  std::string interface_id;  // an access point, "DEV.WIFI.AP5"
  std::string mac;
};

struct ParentalRule {
  std::string inst_id;
  bool enabled = true;
  std::string child_mac;
  std::string week = "1111111";  // Sunday first
  std::string name;
  int start_hour = 0;
  int start_minute = 0;
  int end_hour = 23;
  int end_minute = 59;
  std::string filter_mode =
      "NotAllowed";  // "Allowed", "NotAllowed", "UrlBlackList", "UrlWhiteList"
  std::vector<std::string> urls;
};

struct PortForwardRule {
  std::string inst_id;
  bool enabled = true;
  std::string alias;
  std::string protocol = "TCP";  // "TCP", "UDP", "TCP And UDP"
  std::string remote_host = "0.0.0.0";
  std::string remote_host_end = "0.0.0.0";
  std::string internal_client;
  int external_start = 0;
  int external_end = 0;
  int internal_start = 0;
  int internal_end = 0;
};

struct DmzSettings {
  bool enabled = false;
  std::string internal_client;
};

struct H188aState {
  std::vector<WifiRadio> radios;
  std::vector<WifiAccessPoint> access_points;
  bool band_steering = false;
  WpsSettings wps;
  std::vector<AccessDevice> devices;
  std::vector<DhcpLease> leases;
  LanSettings lan;
  std::vector<DhcpBinding> bindings;
  std::vector<DnsHostEntry> dns_hosts;
  // The DSL line object's parameters in the router's order and units (kbit/s, tenths of dB).
  std::vector<std::pair<std::string, std::string>> dsl;
  // How many times the line was read. A real line's figures wander a little from one read to the
  // next; the answers wander around `dsl` by this count, the first read giving `dsl` itself.
  int dsl_reads = 0;
  FirmwareIdentity firmware;
  int idle_timeout_minutes = 5;
  SntpSettings sntp;
  std::string admin_username = "admin";
  std::string admin_password;
  std::vector<MacFilterPolicy> mac_policies;
  std::vector<MacFilterRule> mac_rules;
  std::vector<ParentalRule> parental_rules;
  std::vector<PortForwardRule> port_forwards;
  DmzSettings dmz;
  bool upnp_enabled = true;
  bool ipv6_enabled = false;
  int reboot_count = 0;

  WifiAccessPoint* find_access_point(const std::string& inst_id);
  WifiRadio* find_radio(const std::string& inst_id);
  const WifiRadio* radio_of(const WifiAccessPoint& ap) const;
};

// A believable router as handed out by the provider: two bands with a main and a guest network
// each, a handful of devices (one with a locally administered address, one whose vendor prefix
// is unassigned), a lease still at 0.0.0.0, a VDSL line in showtime and real-looking firmware.
H188aState demo_state(const std::string& admin_username, const std::string& admin_password);

}  // namespace quorvel::sim::h188a
