#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "routers/contract/records.hpp"
#include "routers/huawei-hg8145/data/router_pages.hpp"

namespace quorvel::router::hg8145 {

// How long each page read is reused. The Wi-Fi page serves three screens at once; the keys may
// take five page loads to find; the device list is slow on a full LAN.
inline constexpr std::chrono::milliseconds kWlanPageTtl{5000};
inline constexpr std::chrono::milliseconds kPskTtl{60000};
inline constexpr std::chrono::milliseconds kLanDevicesTtl{15000};

// A value with the time its read began, reused while younger than its lifetime.
template <class T>
struct Timed {
  std::optional<T> value;
  std::chrono::steady_clock::time_point at;

  [[nodiscard]] std::optional<T> fresh(std::chrono::milliseconds ttl) const {
    if (value && std::chrono::steady_clock::now() - at < ttl) return value;
    return std::nullopt;
  }
  void keep(T fetched, std::chrono::steady_clock::time_point started) {
    value = std::move(fetched);
    at = started;
  }
};

// The adapter's page caches. Two overlapping reads may both fetch; the later keeps its answer.
// The identity caches live as long as the adapter: the router's model does not change under it.
struct PageCache {
  std::mutex mutex;  // guards every member
  Timed<std::string> wlanPage;
  Timed<std::map<std::string, std::string>> pskBySlot;
  Timed<std::vector<ConnectedDevice>> lanDevices;
  std::optional<DeviceInfo> devInfo;
  std::optional<std::map<std::string, std::string>> indexVars;

  // After a Wi-Fi write: the next read must see the router's new state.
  void forget_wifi() {
    std::lock_guard lock(mutex);
    wlanPage = {};
    pskBySlot = {};
  }
};

}  // namespace quorvel::router::hg8145
