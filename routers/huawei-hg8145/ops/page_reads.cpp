/*
 * Fetches the pages that several operations share and caches their parsed results in the session's
 * PageCache, guarded by its mutex. Each cached read checks the cache under the lock, fetches and
 * parses without holding it, then stores the result with the time the fetch started. Two callers
 * on a cold cache may therefore both fetch. The Wi-Fi page, the keys and the LAN list expire by
 * age. Device information and index variables stay once read, and DHCP leases are fetched on every
 * call.
 */
#include "routers/huawei-hg8145/ops/page_reads.hpp"

#include <ctime>

#include "host/core/log.hpp"
#include "routers/huawei-hg8145/data/device_lists.hpp"
#include "routers/huawei-hg8145/data/login_answers.hpp"
#include "routers/huawei-hg8145/data/wifi_page.hpp"

namespace quorvel::router::hg8145::ops {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kPageTimeoutMs = 6000;
constexpr std::uint64_t kWlanPageTimeoutMs = 8000;
constexpr std::uint64_t kIndexTimeoutMs = 5000;

std::int64_t now_seconds() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

RouterRequest page_get(Hg8145Session& session, std::string path, std::uint64_t timeoutMs) {
  return {"GET",
          std::move(path),
          {{"Accept", "text/html, */*"}, {"Referer", session.url("/index.asp")}},
          std::nullopt,
          timeoutMs};
}

// The device lists answer a post with an empty body.
RouterRequest list_post(Hg8145Session& session, std::string path) {
  // Unlike page_get, this sends an empty body rather than none.
  return {"POST",
          std::move(path),
          {{"Accept", "text/html, */*"},
           {"Content-Type", "application/x-www-form-urlencoded"},
           {"Referer", session.url("/index.asp")}},
          std::string(),
          kPageTimeoutMs};
}

}  // namespace

std::optional<std::string> fetch_ont_token(Hg8145Session& session, const std::string& path) {
  const auto answer = session.auth_fetch(page_get(session, path, kPageTimeoutMs));
  // A failed or empty answer gives no token rather than an error.
  if (answer.status != 200 || answer.body.empty()) return std::nullopt;
  return parse_ont_token(answer.body);
}

std::string fetch_wlan_info_page(Hg8145Session& session) {
  PageCache& cache = session.cache();
  {
    std::lock_guard lock(cache.mutex);
    // A fresh cached page is returned as a copy while the lock is held.
    if (auto page = cache.wlanPage.fresh(kWlanPageTtl)) return *page;
  }
  // The time is taken before the request, so the stored page's age counts from when the fetch
  // began.
  const auto started = Clock::now();
  std::string page = session.read_page(
      page_get(session, "/html/amp/wlaninfo/wlaninfo.asp", kWlanPageTimeoutMs), "Wi-Fi networks");
  std::lock_guard lock(cache.mutex);
  cache.wlanPage.keep(page, started);
  return page;
}

std::map<std::string, std::string> fetch_psk_by_slot(Hg8145Session& session) {
  PageCache& cache = session.cache();
  {
    std::lock_guard lock(cache.mutex);
    if (auto keys = cache.pskBySlot.fresh(kPskTtl)) return *keys;
  }
  const auto started = Clock::now();
  // Firmware versions keep the plain keys on different pages; the first step that gives any wins.
  static const std::vector<std::vector<std::string>> steps{
      {kWifiFormPage},
      {"/html/amp/wlanbasic/WlanBasic.asp?2G", "/html/amp/wlanbasic/WlanBasic.asp?5G"},
      {"/html/amp/common/wlan_extended.asp"},
      {"/html/bbsp/wlan/wlanbasic.asp"},
  };
  std::map<std::string, std::string> keys;
  for (const auto& step : steps) {
    for (const auto& path : step) {
      const auto answer = session.auth_fetch(page_get(session, path, kPageTimeoutMs));
      // A page that fails or comes back empty is skipped, not treated as an error.
      if (answer.status != 200 || answer.body.empty()) continue;
      // A later page's key for the same instance overwrites an earlier one.
      for (auto& [instance, key] : parse_psk_keys(answer.body)) keys[instance] = std::move(key);
    }
    if (!keys.empty()) break;
  }
  if (keys.empty())
    log::warn("[HG8145] PSK plaintext fetch \u2014 all candidate pages came back empty.");
  std::lock_guard lock(cache.mutex);
  // An empty result is stored as well, so the four-step search is not repeated on every call
  // within the cache lifetime.
  cache.pskBySlot.keep(keys, started);
  return keys;
}

std::vector<ConnectedDevice> fetch_lan_device_list(Hg8145Session& session) {
  PageCache& cache = session.cache();
  {
    std::lock_guard lock(cache.mutex);
    if (auto devices = cache.lanDevices.fresh(kLanDevicesTtl)) return *devices;
  }
  const auto started = Clock::now();
  const std::string page = session.read_page(
      list_post(session, "/html/bbsp/common/GetLanUserDevInfo.asp"), "connected devices");
  // Each parsed row is stamped with the current wall-clock time in seconds.
  auto devices = parse_lan_devices(page, now_seconds());
  log::debug("[HG8145] LAN device fields: " + first_record_fields(page, "USERDevice") + " (" +
             std::to_string(devices.size()) + " rows)");
  std::lock_guard lock(cache.mutex);
  cache.lanDevices.keep(devices, started);
  return devices;
}

std::vector<ConnectedDevice> fetch_dhcp_lease_list(Hg8145Session& session) {
  const auto answer =
      session.auth_fetch(list_post(session, "/html/bbsp/common/GetLanUserDhcpInfo.asp"));
  // Status 0 means no answer at all and is the only case that throws. A non-200 status or the
  // login page means the firmware lacks the list, which gives an empty result.
  if (answer.status == 0) {
    throw OperationFailedException(FailureKind::failed, "DHCP leases: the router did not answer");
  }
  if (answer.status != 200 || is_login_page(answer.body)) return {};
  return parse_dhcp_leases(answer.body, now_seconds());
}

DeviceInfo fetch_device_info(Hg8145Session& session) {
  PageCache& cache = session.cache();
  {
    std::lock_guard lock(cache.mutex);
    // Once set, devInfo is reused for the rest of the session.
    if (cache.devInfo) return *cache.devInfo;
  }
  const std::string page =
      session.read_page(page_get(session, "/html/ssmp/deviceinfo/deviceinfo.asp", kPageTimeoutMs),
                        "device information");
  const auto info = parse_device_info(page);
  // A page without the record returns empty fields and leaves the cache unset, so the next call
  // reads the page again.
  if (!info) return {};
  std::lock_guard lock(cache.mutex);
  cache.devInfo = info;
  return *info;
}

std::map<std::string, std::string> fetch_index_vars(Hg8145Session& session) {
  PageCache& cache = session.cache();
  {
    std::lock_guard lock(cache.mutex);
    if (cache.indexVars) return *cache.indexVars;
  }
  const auto answer = session.auth_fetch(
      {"GET", "/index.asp", {{"Accept", "text/html, */*"}}, std::nullopt, kIndexTimeoutMs});
  if (answer.status != 200 || answer.body.empty() || is_login_page(answer.body)) return {};
  auto vars = parse_index_vars(answer.body);
  std::lock_guard lock(cache.mutex);
  cache.indexVars = vars;
  return vars;
}

}  // namespace quorvel::router::hg8145::ops
