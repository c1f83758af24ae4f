/*
 * Reads the Wi-Fi networks by fetching the WLAN information page while the keys are fetched on
 * another thread, then parsing both together. Every write goes through save_wifi_master. It reads
 * the current networks and fills every value the caller left unset from them. It then checks the
 * key lengths and posts one token form that rewrites both primary SSIDs and both radios under the
 * form-post lock. Finally it drops the cached Wi-Fi pages and reads them again to confirm each
 * asked value. The public setters only build a WifiChanges and pass it on.
 */
#include "routers/huawei-hg8145/ops/wifi_ops.hpp"

#include <future>

#include "host/core/utf8.hpp"
#include "routers/common/form_encoding.hpp"
#include "routers/huawei-hg8145/data/wifi_page.hpp"
#include "routers/huawei-hg8145/ops/form_post.hpp"
#include "routers/huawei-hg8145/ops/page_reads.hpp"

namespace quorvel::router::hg8145::ops {
namespace {

constexpr std::uint64_t kWifiPostTimeoutMs = 12000;

// The primary SSIDs and radios the form rewrites, and the form handler's own object.
constexpr const char* kWifiPostPath =
    "/html/amp/wlanbasic/set.cgi?m=InternetGatewayDevice.X_HW_DEBUG.AMP.WifiCoverSetWlanBasic"
    "&w0=InternetGatewayDevice.LANDevice.1.WLANConfiguration.1"
    "&w1=InternetGatewayDevice.LANDevice.1.WLANConfiguration.5"
    "&r1=InternetGatewayDevice.LANDevice.1.WiFi.Radio.1"
    "&r2=InternetGatewayDevice.LANDevice.1.WiFi.Radio.2"
    "&psk0=InternetGatewayDevice.LANDevice.1.WLANConfiguration.1.PreSharedKey.1"
    "&psk1=InternetGatewayDevice.LANDevice.1.WLANConfiguration.5.PreSharedKey.1"
    "&RequestFile=html/amp/wlanbasic/simplewificfg.asp";

// Returns the first network of the band in page order, or nullptr when the router shows none.
const WifiNetwork* first_of(const std::vector<WifiNetwork>& networks, Band band) {
  for (const auto& network : networks) {
    if (network.band == band) return &network;
  }
  return nullptr;
}

// An empty key passes unchecked. Any other key is measured with utf8_length: 7 throws, 8 and 63
// pass, 64 throws. The throw happens before anything is posted.
void check_key(const std::string& key, const char* band) {
  if (key.empty()) return;
  const std::size_t length = utf8_length(key);
  if (length < 8 || length > 63) {
    throw AuthenticationFailedException(std::string("HG8145 ") + band +
                                        " PSK must be 8..63 chars (got " + std::to_string(length) +
                                        ")");
  }
}

const char* flag(bool on) {
  return on ? "1" : "0";
}

// Matches on the WLANConfiguration instance derived from apInstId; networks without an apInstId
// never match.
const WifiNetwork* at_instance(const std::vector<WifiNetwork>& networks,
                               const std::string& instance) {
  for (const auto& network : networks) {
    if (network.apInstId && wlan_instance(*network.apInstId) == instance) return &network;
  }
  return nullptr;
}

// What one write asked of one of the two access points the form rewrites.
struct Asked {
  // "1" for the 2.4 GHz access point, "5" for the 5 GHz one, the same as w0 and w1 in
  // kWifiPostPath.
  std::string instance;
  const char* band;
  // An unset field was not asked for by the write and is not checked.
  std::optional<std::string> ssid, key;
  std::optional<bool> enabled, hidden;
};

// The kind refused carries the field's name, so the caller can tell which value the router kept.
OperationFailedException not_taken(const Asked& asked, const std::string& field) {
  return {FailureKind::refused,
          "HG8145 saveWifi: the router did not take the new " + field + " of WLANConfiguration." +
              asked.instance + " (" + asked.band + ")",
          {field, std::nullopt}};
}

// Reads the Wi-Fi pages again, past the caches, and fails unless every value the write asked for
// is what the router now shows. The values the write merely re-sent are not checked: they were
// the adapter's own reading of the router a moment ago.
void confirm_wifi_write(Hg8145Session& session, const WifiChanges& changes,
                        const std::vector<WifiNetwork>& before) {
  std::vector<WifiNetwork> after;
  // A failed re-read is reported as unreadable rather than refused, because the write may still
  // have taken.
  try {
    after = getAllWifiNetworks(session);
  } catch (const OperationFailedException& error) {
    throw OperationFailedException(
        FailureKind::unreadable,
        "HG8145 saveWifi: the change was sent but could not be read back: " + error.message());
  }
  const std::vector<Asked> asked{
      {"1", "ghz24", changes.ssid24, changes.key24, changes.enabled24, changes.hidden24},
      {"5", "ghz5", changes.ssid5, changes.key5, changes.enabled5, changes.hidden5},
  };
  for (const Asked& one : asked) {
    // A router without this access point has nowhere to keep its half of the form.
    if (at_instance(before, one.instance) == nullptr) continue;
    // The access point was present before the post, so its absence now means the page could not be
    // trusted.
    const WifiNetwork* now = at_instance(after, one.instance);
    if (now == nullptr) {
      throw OperationFailedException(FailureKind::unreadable,
                                     "HG8145 saveWifi: WLANConfiguration." + one.instance +
                                         " is missing from the Wi-Fi page after the change");
    }
    if (one.ssid && now->ssid != *one.ssid) throw not_taken(one, "ssid");
    if (one.enabled && now->enabled != *one.enabled) throw not_taken(one, "enabled");
    // A network with no hidden value counts as advertised, the same default the write used.
    if (one.hidden && now->hidden.value_or(false) != *one.hidden) throw not_taken(one, "hidden");
    // An empty key is left to the router; any other must be read back in clear.
    if (one.key && !one.key->empty()) {
      // An empty key on the page means the result cannot be judged, so this is unreadable rather
      // than refused.
      if (now->password.empty()) {
        throw OperationFailedException(FailureKind::unreadable,
                                       "HG8145 saveWifi: the key of WLANConfiguration." +
                                           one.instance + " (" + one.band +
                                           ") could not be read back after the change",
                                       {"password", std::nullopt});
      }
      if (now->password != *one.key) throw not_taken(one, "password");
    }
  }
}

}  // namespace

std::vector<WifiNetwork> getAllWifiNetworks(Hg8145Session& session) {
  // The lambda holds `session` by reference, so the key fetch must finish before this function
  // leaves by any path.
  auto keys = std::async(std::launch::async, [&session] { return fetch_psk_by_slot(session); });
  std::string page;
  try {
    page = fetch_wlan_info_page(session);
  } catch (...) {
    // Waits for the key fetch so it stops using the session before the page error propagates.
    keys.wait();
    throw;
  }
  // keys.get() rethrows any failure of the key fetch.
  return parse_wifi_networks(page, keys.get());
}

// Picks the enabled 2.4 GHz network first, then any enabled network, then the first network even
// if disabled. An empty list throws.
WifiNetwork getWifiInfo(Hg8145Session& session) {
  const auto networks = getAllWifiNetworks(session);
  for (const auto& network : networks) {
    if (network.enabled && network.band == Band::ghz24) return network;
  }
  for (const auto& network : networks) {
    if (network.enabled) return network;
  }
  if (networks.empty()) {
    throw CapabilityNotSupportedException("getWifiInfo: no WLAN slots found on HG8145");
  }
  return networks.front();
}

void save_wifi_master(Hg8145Session& session, const WifiChanges& changes) {
  const auto networks = getAllWifiNetworks(session);
  const WifiNetwork* current24 = first_of(networks, Band::ghz24);
  const WifiNetwork* current5 = first_of(networks, Band::ghz5);

  // Each value is the asked value, else the current network's value, else the 2.4 GHz value for 5
  // GHz, else empty. For example, an asked ssid24 of "Home" with no 5 GHz network gives ssid5
  // "Home".
  const std::string ssid24 = changes.ssid24 ? *changes.ssid24 : current24 ? current24->ssid : "";
  const std::string ssid5 = changes.ssid5 ? *changes.ssid5 : current5 ? current5->ssid : ssid24;
  const std::string key24 = changes.key24 ? *changes.key24 : current24 ? current24->password : "";
  const std::string key5 = changes.key5 ? *changes.key5 : current5 ? current5->password : key24;
  // A band the router does not show is written as enabled and advertised.
  const bool on24 = changes.enabled24.value_or(current24 ? current24->enabled : true);
  const bool on5 = changes.enabled5.value_or(current5 ? current5->enabled : true);
  const bool hidden24 =
      changes.hidden24.value_or(current24 ? current24->hidden.value_or(false) : false);
  const bool hidden5 =
      changes.hidden5.value_or(current5 ? current5->hidden.value_or(false) : false);

  // Checked after filling, so a key re-sent from the router is held to the same 8..63 rule, and an
  // empty key passes.
  check_key(key24, "ghz24");
  check_key(key5, "ghz5");

  // Held through the read-back, so that another write cannot change what this one confirms.
  const auto posting = session.hold_form_posts();
  // "Advertised" is the inverse of hidden; switching an SSID switches its radio with it.
  const std::string adv24 = hidden24 ? "0" : "1";
  const std::string adv5 = hidden5 ? "0" : "1";
  // Each value is sent twice: to the data-model objects (w0/w1, r1/r2, psk0/psk1) and to the
  // handler's own m.* fields. WMM, isolation and the association limit are always 1, 0 and 32.
  const TokenForm form{
      kWifiFormPage,
      kWifiPostPath,
      {
          {"w0.SSID", ssid24},
          {"w0.SSIDAdvertisementEnabled", adv24},
          {"w0.Enable", flag(on24)},
          {"r1.Enable", flag(on24)},
          {"psk0.PreSharedKey", key24},
          {"m.SSID", ssid24},
          {"m.SSIDAdvertisementEnabled", adv24},
          {"m.Enable", flag(on24)},
          {"m.Key", key24},
          {"m.SsidInst", "1"},
          {"m.WMMEnable", "1"},
          {"m.STAIsolation", "0"},
          {"m.MaxAssociateNum", "32"},
          {"w1.SSID", ssid5},
          {"w1.SSIDAdvertisementEnabled", adv5},
          {"w1.Enable", flag(on5)},
          {"r2.Enable", flag(on5)},
          {"psk1.PreSharedKey", key5},
          {"m.SSID5G", ssid5},
          {"m.SSIDAdvertisementEnabled5G", adv5},
          {"m.Enable5G", flag(on5)},
          {"m.Key5G", key5},
          {"m.SsidInst5G", "5"},
          {"m.WMMEnable5G", "1"},
          {"m.STAIsolation5G", "0"},
          {"m.MaxAssociateNum5G", "32"},
      },
      kWifiPostTimeoutMs,
      "HG8145 saveWifi: could not read fresh CSRF token from simplewificfg.asp. Session may have "
      "expired \u2014 log out and back in.",
  };
  // The router answers the form with a page that reloads the form whether it took the values or
  // not (a stale token changes nothing), so only a fresh read of its pages tells.
  (void)post_token_form(session, form);
  // Dropped before the read-back, which would otherwise be served the pages from before the post.
  session.cache().forget_wifi();
  // Passes the pre-post read so that access points the router lacked are skipped.
  confirm_wifi_write(session, changes, networks);
}

void changeWifiPassword(Hg8145Session& session, const std::string& password,
                        const std::optional<Band>& band) {
  WifiChanges changes;
  // With no band given, both keys are set to the same password.
  if (!band || *band == Band::ghz24) changes.key24 = password;
  if (!band || *band == Band::ghz5) changes.key5 = password;
  save_wifi_master(session, changes);
}

void changeWifiSsid(Hg8145Session& session, const std::string& ssid) {
  WifiChanges changes;
  changes.ssid24 = ssid;
  changes.ssid5 = ssid;
  save_wifi_master(session, changes);
}

void setWifiBandEnabled(Hg8145Session& session, Band band, bool enabled) {
  WifiChanges changes;
  (band == Band::ghz24 ? changes.enabled24 : changes.enabled5) = enabled;
  save_wifi_master(session, changes);
}

void setSsidHidden(Hg8145Session& session, Band band, bool hidden) {
  WifiChanges changes;
  (band == Band::ghz24 ? changes.hidden24 : changes.hidden5) = hidden;
  save_wifi_master(session, changes);
}

// Only instances 1 and 5 map to this form; any other throws before a request is made.
void setSsidEnabled(Hg8145Session& session, const std::string& apInstId, bool enabled) {
  const std::string instance = wlan_instance(apInstId);
  WifiChanges changes;
  if (instance == "1") {
    changes.enabled24 = enabled;
  } else if (instance == "5") {
    changes.enabled5 = enabled;
  } else {
    throw CapabilityNotSupportedException(
        "setSsidEnabled: HG8145 primary slot writer covers only WLANConfiguration.1 / .5 (got \"" +
        apInstId + "\"). Guest SSIDs are not yet wired.");
  }
  save_wifi_master(session, changes);
}

}  // namespace quorvel::router::hg8145::ops
