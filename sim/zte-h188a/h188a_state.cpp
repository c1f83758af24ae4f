/*
 * Gives H188aState linear lookups by instance id and builds the populated demo state a fresh
 * simulator starts from. The lookups return the first match, or null when there is none, as
 * pointers into the state's vectors. A pointer stays valid only until that vector is resized or
 * reassigned. demo_state links its records by shared keys: each access point names its radio by
 * radio_id, the MAC policies list one entry per access point, and most MAC addresses recur across
 * devices, leases, the DHCP binding and the parental rule.
 */
#include "sim/zte-h188a/h188a_state.hpp"

namespace quorvel::sim::h188a {

WifiAccessPoint* H188aState::find_access_point(const std::string& inst_id) {
  for (auto& ap : access_points) {
    if (ap.inst_id == inst_id) return &ap;
  }
  return nullptr;
}

WifiRadio* H188aState::find_radio(const std::string& inst_id) {
  for (auto& radio : radios) {
    if (radio.inst_id == inst_id) return &radio;
  }
  return nullptr;
}

// Null when the access point names a radio missing from radios; a caller must check before
// dereferencing.
const WifiRadio* H188aState::radio_of(const WifiAccessPoint& ap) const {
  for (const auto& radio : radios) {
    if (radio.inst_id == ap.radio_id) return &radio;
  }
  return nullptr;
}

namespace {

WifiRadio make_radio(const std::string& id, const std::string& band, const std::string& bandwidth) {
  WifiRadio radio;
  radio.inst_id = id;
  radio.band = band;
  radio.bandwidth = bandwidth;
  // Only the exact text "5GHz" picks the 5 GHz defaults; any other band, such as "2.4GHz", gets
  // basic rates "1,2,5.5,11" and standard "b,g,n".
  const bool five = band == "5GHz";
  radio.basic_data_rates = five ? "6,12,24" : "1,2,5.5,11";
  radio.op_data_rates = five ? "6,9,12,18,24,36,48,54" : "1,2,5.5,6,9,11,12,18,24,36,48,54";
  radio.mode_11n = "1";
  radio.green_field = "0";
  radio.side_band = "Auto";
  radio.standard = five ? "a,n,ac" : "b,g,n";
  radio.card_mode = "1";
  radio.power_enhance = "0";
  radio.beacon_interval = "100";
  radio.tx_power = "100%";
  return radio;
}

WifiAccessPoint make_ap(const std::string& id, const std::string& radio, bool enabled,
                        const std::string& essid, const std::string& passphrase) {
  // Fields not passed in keep WifiAccessPoint's defaults.
  WifiAccessPoint ap;
  ap.inst_id = id;
  ap.radio_id = radio;
  ap.enabled = enabled;
  ap.essid = essid;
  ap.passphrase = passphrase;
  return ap;
}

}  // namespace

H188aState demo_state(const std::string& admin_username, const std::string& admin_password) {
  H188aState s;
  s.admin_username = admin_username;
  s.admin_password = admin_password;

  s.radios = {make_radio("DEV.WIFI.RD1", "2.4GHz", "20MHz"),
              make_radio("DEV.WIFI.RD2", "5GHz", "80MHz")};
  // make_radio leaves the channel alone, so the 2.4 GHz radio is pinned to channel 6 here while
  // the 5 GHz radio keeps its defaults.
  s.radios[0].auto_channel = false;
  s.radios[0].channel = 6;
  // Two access points per radio, one on and one off on each; AP6 has an empty ESSID and
  // passphrase.
  s.access_points = {
      make_ap("DEV.WIFI.AP1", "DEV.WIFI.RD1", true, "WE_A41C2F", "k7Qm2vXe9LpR"),
      make_ap("DEV.WIFI.AP2", "DEV.WIFI.RD1", false, "WE_Guest", "guest-4-visitors"),
      make_ap("DEV.WIFI.AP5", "DEV.WIFI.RD2", true, "WE_A41C2F_5G", "k7Qm2vXe9LpR"),
      make_ap("DEV.WIFI.AP6", "DEV.WIFI.RD2", false, "", ""),
  };

  s.wps.pin_show = "12345670";
  s.wps.auto_pin = "12345670";

  s.devices = {
      {"3c:22:fb:8a:41:0d", "192.168.1.5", "Mariams-iPhone", "WLAN 5G"},
      {"a4:83:e7:19:b2:6c", "192.168.1.7", "Living-Room-AppleTV", "WLAN 2.4G"},
      {"f0:2f:74:5e:c1:90", "192.168.1.10", "DESKTOP-K3T9A2B", "Ethernet"},
      {"da:a1:19:4f:22:7e", "192.168.1.12", "Pixel-8", "WLAN 5G"},
      {"9c:5a:8a:03:6e:11", "192.168.1.14", "", "WLAN 2.4G"},
  };
  s.leases = {
      {"3c:22:fb:8a:41:0d", "192.168.1.5", "Mariam's iPhone", "SSID5", 80312},
      {"a4:83:e7:19:b2:6c", "192.168.1.7", "Living-Room-AppleTV", "SSID1", 61244},
      {"f0:2f:74:5e:c1:90", "192.168.1.10", "DESKTOP-K3T9A2B", "LAN2", 85011},
      {"da:a1:19:4f:22:7e", "192.168.1.12", "Pixel-8", "SSID5", 42877},
      {"9c:5a:8a:03:6e:11", "192.168.1.14", "", "SSID1", 12093},
      {"b8:27:eb:d4:10:3a", "0.0.0.0", "raspberrypi", "", 0},
  };

  // The ISP supplies DNS, so both manual servers hold 0.0.0.0.
  s.lan.dns_from_isp = true;
  s.lan.dns_server1 = "0.0.0.0";
  s.lan.dns_server2 = "0.0.0.0";
  // The binding reuses the Ethernet desktop's MAC and address from the device list.
  s.bindings = {{"IGD.LD1.DHCPBIND1", "Desktop", "f0:2f:74:5e:c1:90", "192.168.1.10"}};
  s.dns_hosts = {{"DEV.DNS.HOST1", "nas.home", "192.168.1.20"}};

  s.dsl = {
      {"Status", "Up"},
      {"Module_type", "VDSL2"},
      {"CurrentProfile", "17a"},
      {"Downstream_current_rate", "51234"},
      {"Upstream_current_rate", "10240"},
      {"Downstream_max_rate", "68420"},
      {"Upstream_max_rate", "17530"},
      {"Downstream_noise_margin", "87"},
      {"Upstream_noise_margin", "64"},
      {"Downstream_attenuation", "142"},
      {"Upstream_attenuation", "98"},
      {"Downstream_power", "135"},
      {"Upstream_power", "72"},
      {"Showtime_start", "273645"},
      {"DownCrc_errors", "12"},
      {"UpCrc_errors", "3"},
      {"Fec_errors", "4821"},
      {"Link_retrain", "2"},
  };

  s.firmware.serial_number = "ZTEEH6A4RC12345";
  s.firmware.hardware_version = "V6.0";
  s.firmware.software_version = "V6.0.10P6N7_WE";
  s.firmware.boot_version = "V6.0.10P1N1";

  s.sntp.servers = {"time.windows.com", "pool.ntp.org", "", "", ""};
  s.sntp.zone_index = 27;

  // One policy per access point, all "Disabled", even though AP1 already has a MAC rule below.
  s.mac_policies = {{"DEV.WIFI.AP1", "Disabled"},
                    {"DEV.WIFI.AP2", "Disabled"},
                    {"DEV.WIFI.AP5", "Disabled"},
                    {"DEV.WIFI.AP6", "Disabled"}};
  s.mac_rules = {{"DEV.WIFI.AP1.ACL1", "Old tablet", "DEV.WIFI.AP1", "00:1a:2b:3c:4d:5e"}};

  // The window runs from 22:30 to 06:00, so its end lies before its start and it crosses midnight;
  // child_mac is the device at 192.168.1.12.
  ParentalRule bedtime;
  bedtime.inst_id = "IGD.PARENTCTRL1";
  bedtime.child_mac = "da:a1:19:4f:22:7e";
  bedtime.week = "1111100";
  bedtime.name = "School nights";
  bedtime.start_hour = 22;
  bedtime.start_minute = 30;
  bedtime.end_hour = 6;
  bedtime.end_minute = 0;
  s.parental_rules = {bedtime};

  PortForwardRule nas;
  nas.inst_id = "IGD.WD1.WCD1.WCIP1.FWPM1";
  nas.alias = "NAS web";
  nas.protocol = "TCP";
  // The forward's internal client is the address of the DNS host entry above; the external port
  // 8443 maps to internal port 443, each range a single port.
  nas.internal_client = "192.168.1.20";
  nas.external_start = nas.external_end = 8443;
  nas.internal_start = nas.internal_end = 443;
  s.port_forwards = {nas};
  return s;
}

}  // namespace quorvel::sim::h188a
