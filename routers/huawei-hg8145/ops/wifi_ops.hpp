#pragma once

#include <optional>
#include <string>
#include <vector>

#include "routers/contract/records.hpp"
#include "routers/huawei-hg8145/session/hg8145_session.hpp"

// The HG8145's Wi-Fi: the networks read from the information page with keys from the form
// pages, and every write through one form that rewrites both primary SSIDs and both radios.
namespace quorvel::router::hg8145::ops {

std::vector<WifiNetwork> getAllWifiNetworks(Hg8145Session& session);
WifiNetwork getWifiInfo(Hg8145Session& session);
void changeWifiPassword(Hg8145Session& session, const std::string& password,
                        const std::optional<Band>& band);
void changeWifiSsid(Hg8145Session& session, const std::string& ssid);
void setWifiBandEnabled(Hg8145Session& session, Band band, bool enabled);
void setSsidHidden(Hg8145Session& session, Band band, bool hidden);
void setSsidEnabled(Hg8145Session& session, const std::string& apInstId, bool enabled);

// The values one write changes; the rest are taken from the router's current networks.
struct WifiChanges {
  std::optional<std::string> ssid24, ssid5;
  std::optional<std::string> key24, key5;
  std::optional<bool> enabled24, enabled5;
  std::optional<bool> hidden24, hidden5;
};
void save_wifi_master(Hg8145Session& session, const WifiChanges& changes);

}  // namespace quorvel::router::hg8145::ops
