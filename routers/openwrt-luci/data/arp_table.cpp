/*
 * Turns the rows of LuCI's ARP-table call into connected-device records. read_arp_table walks the
 * list and reads each row's text columns through text_of. It drops rows that lack an IP or a
 * hardware address, and attachment_of tells a cable port from a radio by the interface name.
 */
#include "routers/openwrt-luci/data/arp_table.hpp"

#include <string>

#include "host/core/ascii.hpp"

namespace quorvel::router::openwrt {
namespace {

// A missing column and a cell that is not text both give "", which the caller treats as absent.
std::string text_of(const Json& row, const char* column) {
  const auto cell = row.find(column);
  return cell != row.end() && cell->is_string() ? cell->get<std::string>() : std::string();
}

// The bridge of the LAN ports and the wired ports themselves are cable; every other interface
// (wlan0, phy0-ap0, …) is a radio.
ConnectionType attachment_of(const std::string& interface) {
  // A row with no "Device" column gives "" here and so counts as wifi, while "eth0.2" counts as
  // ethernet.
  return interface == "br-lan" || interface.starts_with("eth") ? ConnectionType::ethernet
                                                               : ConnectionType::wifi;
}

}  // namespace

std::vector<ConnectedDevice> read_arp_table(const Json& result) {
  std::vector<ConnectedDevice> devices;
  if (!result.is_array()) return devices;
  for (const Json& row : result) {
    if (!row.is_object()) continue;
    const std::string ip = text_of(row, "IP address");
    const std::string hardware = text_of(row, "HW address");
    if (ip.empty() || hardware.empty()) continue;
    ConnectedDevice device;
    // Lowercased, so "AA:BB:CC:00:11:22" is stored as "aa:bb:cc:00:11:22".
    device.mac = lower_ascii(hardware);
    device.ip = ip;
    device.connectionType = attachment_of(text_of(row, "Device"));
    // Every row kept counts as online; no state column is read.
    device.isOnline = true;
    devices.push_back(std::move(device));
  }
  return devices;
}

}  // namespace quorvel::router::openwrt
