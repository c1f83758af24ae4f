/*
 * Builds the connected-device list from three reads that run side by side. The Wi-Fi page and the
 * DHCP leases are read on async tasks while the LAN device list is read on the calling thread.
 * Records are merged by MAC, with the first record kept and its gaps filled from later ones. A
 * device is then marked wireless if the radios list its MAC, and stations that appear in neither
 * list are appended as online Wi-Fi devices.
 */
#include "routers/huawei-hg8145/ops/device_ops.hpp"

#include <algorithm>
#include <ctime>
#include <future>
#include <set>

#include "host/core/log.hpp"
#include "routers/huawei-hg8145/data/wifi_page.hpp"
#include "routers/huawei-hg8145/ops/page_reads.hpp"

namespace quorvel::router::hg8145::ops {
namespace {

void fill_missing(ConnectedDevice& kept, const ConnectedDevice& later) {
  // Only empty fields are filled; values already kept are never replaced.
  if (kept.ip.empty()) kept.ip = later.ip;
  if (!kept.hostname || kept.hostname->empty()) kept.hostname = later.hostname;
  if (!kept.friendlyName || kept.friendlyName->empty()) kept.friendlyName = later.friendlyName;
}

}  // namespace

std::vector<ConnectedDevice> getConnectedDevices(Hg8145Session& session) {
  auto wifi_page =
      std::async(std::launch::async, [&session] { return fetch_wlan_info_page(session); });
  auto leases =
      std::async(std::launch::async, [&session] { return fetch_dhcp_lease_list(session); });
  std::vector<ConnectedDevice> lan;
  try {
    lan = fetch_lan_device_list(session);
  } catch (...) {
    // Both tasks are waited for before the LAN error propagates, so neither read is still running
    // when this call leaves.
    wifi_page.wait();
    leases.wait();
    throw;
  }
  // The radios' station lists are the surest sign of a wireless device; a firmware without them
  // still has the device list's own port.
  std::string page;
  try {
    page = wifi_page.get();
  } catch (const OperationFailedException&) {
    leases.wait();
    throw;
  }
  const auto wireless_list = parse_wireless_macs(page);
  const std::set<std::string> wireless(wireless_list.begin(), wireless_list.end());
  log::debug("[HG8145] wifi-MAC set size = " + std::to_string(wireless.size()));

  std::vector<ConnectedDevice> merged;
  const auto merge = [&merged](const std::vector<ConnectedDevice>& devices) {
    for (const auto& device : devices) {
      const auto kept = std::find_if(merged.begin(), merged.end(),
                                     [&](const ConnectedDevice& d) { return d.mac == device.mac; });
      if (kept == merged.end()) {
        merged.push_back(device);
      } else {
        fill_missing(*kept, device);
      }
    }
  };
  // The LAN list is merged first, so its fields win and leases only fill gaps. For example, a LAN
  // record without an IP takes the lease's IP for the same MAC.
  merge(lan);
  merge(leases.get());

  for (auto& device : merged) {
    // Any device not reported as ethernet becomes Wi-Fi, as does any listed station. Only an
    // ethernet device missing from the station list stays ethernet.
    if (wireless.contains(device.mac) || device.connectionType != ConnectionType::ethernet) {
      device.connectionType = ConnectionType::wifi;
    }
  }
  const auto now = static_cast<std::int64_t>(std::time(nullptr));
  // The loop walks the list rather than the set, so a station listed twice is appended once: on
  // the second pass it is already in merged.
  for (const auto& mac : wireless_list) {
    const bool listed = std::any_of(merged.begin(), merged.end(),
                                    [&](const ConnectedDevice& d) { return d.mac == mac; });
    if (listed) continue;
    ConnectedDevice station;
    station.mac = mac;
    station.connectionType = ConnectionType::wifi;
    station.isOnline = true;
    station.lastSeen = now;
    merged.push_back(std::move(station));
  }
  return merged;
}

std::vector<ConnectedDevice> getDhcpLeases(Hg8145Session& session) {
  // This shares the LAN device list read and its cache.
  return fetch_lan_device_list(session);
}

}  // namespace quorvel::router::hg8145::ops
