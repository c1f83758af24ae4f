/*
 * Builds ConnectedDevice lists from two router answers: the access-device table and the DHCP
 * host-info table. Each reader drops entries that lack the fields it needs. Each reader marks
 * every entry it keeps as online, and each guesses the connection type from a text field.
 */
#include "routers/zte-h188a/ops/device_ops.hpp"

#include "routers/common/entities.hpp"
#include "routers/zte-h188a/data/xml_answer.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"

namespace quorvel::router::h188a::ops {

namespace {

// Wi-Fi is tested first, and that order matters. "WLAN" contains "LAN", so testing Ethernet first
// would turn every wireless client into ethernet. "ETH0" gives ethernet, and a blank type gives
// unknown.
ConnectionType access_type_of(const Params& device) {
  const std::string access = upper_ascii(first_non_empty(
      device, {"_LuQUID_AccessType", "AccessType", "_LuQUID_LinkType", "LinkType"}));
  if (contains(access, "WLAN") || contains(access, "WIFI")) return ConnectionType::wifi;
  if (contains(access, "ETH") || contains(access, "LAN")) return ConnectionType::ethernet;
  return ConnectionType::unknown;
}

}  // namespace

// Only a missing MAC drops an entry, so the IP may be empty. Unlike the lease reader, this one
// does not entity-decode the hostname.
std::vector<ConnectedDevice> read_connected_devices(std::string_view answer) {
  std::vector<ConnectedDevice> devices;
  for (const auto& params : parse_instances(answer)) {
    ConnectedDevice device;
    device.mac = first_non_empty(params, {"_LuQUID_MACAddress", "MACAddress", "MAC"});
    if (device.mac.empty()) continue;
    device.ip = first_non_empty(params, {"_LuQUID_IPAddress", "IPAddress", "IP"});
    const std::string hostname = first_non_empty(params, {"_LuQUID_HostName", "HostName", "Name"});
    if (!hostname.empty()) device.hostname = hostname;
    device.connectionType = access_type_of(params);
    device.isOnline = true;
    devices.push_back(std::move(device));
  }
  return devices;
}

std::vector<ConnectedDevice> read_dhcp_leases(std::string_view answer) {
  std::vector<ConnectedDevice> leases;
  for (const auto& raw : parse_instances(answer)) {
    const Params params = strip_prefix(raw, "OBJ_DHCPHOSTINFO_ID.");
    ConnectedDevice lease;
    lease.mac = first_non_empty(params, {"MACAddr", "MACAddress"});
    lease.ip = first_non_empty(params, {"IPAddr", "IPAddress"});
    if (lease.mac.empty() || lease.ip.empty()) continue;
    const std::string port = value_or(params, "PhyPortName", "");
    // The match is case-sensitive on the raw port name. For example, "SSID1" gives wifi, "LAN2"
    // gives ethernet, and an empty name gives unknown.
    lease.connectionType = port.starts_with("SSID") ? ConnectionType::wifi
                           : port.empty()           ? ConnectionType::unknown
                                                    : ConnectionType::ethernet;
    const std::string hostname = value_or(params, "HostName", "");
    if (!hostname.empty()) lease.hostname = decode_entities(hostname);
    lease.isOnline = true;
    leases.push_back(std::move(lease));
  }
  return leases;
}

std::vector<ConnectedDevice> getConnectedDevices(H188aSession& session) {
  // The router's own page spells the parameter this way.
  return read_connected_devices(
      session.fetch_admin_data("accessdev_data", FetchOptions{"hiddenData", "DeveiceType=ALL"}));
}

// Leases prime the LAN section before fetching, as the reservation reads do. getConnectedDevices
// fetches without priming.
std::vector<ConnectedDevice> getDhcpLeases(H188aSession& session) {
  (void)session.prime_menu_section("lanMgrIpv4");
  return read_dhcp_leases(session.fetch_admin_data("dhcp4s_dhcphostinfo_m.lua"));
}

}  // namespace quorvel::router::h188a::ops
