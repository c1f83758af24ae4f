#include "routers/zte-h188a/ops/device_ops.hpp"

#include "routers/common/entities.hpp"
#include "routers/zte-h188a/data/xml_answer.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"

namespace quorvel::router::h188a::ops {

namespace {

ConnectionType accessTypeOf(const Params& device) {
  const std::string access = upperAscii(
      firstNonEmpty(device, {"_LuQUID_AccessType", "AccessType", "_LuQUID_LinkType", "LinkType"}));
  if (contains(access, "WLAN") || contains(access, "WIFI")) return ConnectionType::wifi;
  if (contains(access, "ETH") || contains(access, "LAN")) return ConnectionType::ethernet;
  return ConnectionType::unknown;
}

}  // namespace

std::vector<ConnectedDevice> readConnectedDevices(std::string_view answer) {
  std::vector<ConnectedDevice> devices;
  for (const auto& params : parseInstances(answer)) {
    ConnectedDevice device;
    device.mac = firstNonEmpty(params, {"_LuQUID_MACAddress", "MACAddress", "MAC"});
    if (device.mac.empty()) continue;
    device.ip = firstNonEmpty(params, {"_LuQUID_IPAddress", "IPAddress", "IP"});
    const std::string hostname = firstNonEmpty(params, {"_LuQUID_HostName", "HostName", "Name"});
    if (!hostname.empty()) device.hostname = hostname;
    device.connectionType = accessTypeOf(params);
    device.isOnline = true;
    devices.push_back(std::move(device));
  }
  return devices;
}

std::vector<ConnectedDevice> readDhcpLeases(std::string_view answer) {
  std::vector<ConnectedDevice> leases;
  for (const auto& raw : parseInstances(answer)) {
    const Params params = stripPrefix(raw, "OBJ_DHCPHOSTINFO_ID.");
    ConnectedDevice lease;
    lease.mac = firstNonEmpty(params, {"MACAddr", "MACAddress"});
    lease.ip = firstNonEmpty(params, {"IPAddr", "IPAddress"});
    if (lease.mac.empty() || lease.ip.empty()) continue;
    const std::string port = valueOr(params, "PhyPortName", "");
    lease.connectionType = port.starts_with("SSID") ? ConnectionType::wifi
                           : port.empty()           ? ConnectionType::unknown
                                                    : ConnectionType::ethernet;
    const std::string hostname = valueOr(params, "HostName", "");
    if (!hostname.empty()) lease.hostname = decode_entities(hostname);
    lease.isOnline = true;
    leases.push_back(std::move(lease));
  }
  return leases;
}

std::vector<ConnectedDevice> getConnectedDevices(H188aSession& session) {
  // The router's own page spells the parameter this way.
  return readConnectedDevices(
      session.fetchAdminData("accessdev_data", FetchOptions{"hiddenData", "DeveiceType=ALL"}));
}

std::vector<ConnectedDevice> getDhcpLeases(H188aSession& session) {
  (void)session.primeMenuSection("lanMgrIpv4");
  return readDhcpLeases(session.fetchAdminData("dhcp4s_dhcphostinfo_m.lua"));
}

}  // namespace quorvel::router::h188a::ops
