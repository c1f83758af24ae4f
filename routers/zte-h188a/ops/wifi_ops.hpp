#pragma once

#include <optional>
#include <string>
#include <vector>

#include "routers/contract/records.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"

namespace quorvel::router::h188a::ops {

// The Wi-Fi operations of the H188A. Like every operation in ops/, each runs inside the family's
// serial queue with session recovery (h188a_family.hpp), so none queues itself.

std::vector<WifiNetwork> getAllWifiNetworks(H188aSession& session);
// The primary network of getAllWifiNetworks, or the empty record when the router has none.
WifiNetwork getWifiInfo(H188aSession& session);
void changeWifiSsid(H188aSession& session, const std::string& ssid);
void changeWifiPassword(H188aSession& session, const std::string& password,
                        std::optional<Band> band);
void setSsidEnabled(H188aSession& session, const std::string& apInstId, bool enabled);
void setSsidHidden(H188aSession& session, Band band, bool hidden);
void setWifiBandEnabled(H188aSession& session, Band band, bool enabled);

}  // namespace quorvel::router::h188a::ops
