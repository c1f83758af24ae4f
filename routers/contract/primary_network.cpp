/*
 * Picks the primary Wi-Fi network with two ordered searches over the list, falling back to its
 * first entry.
 */
#include "routers/contract/primary_network.hpp"

#include <algorithm>

namespace quorvel::router {

std::optional<WifiNetwork> choose_primary_network(const std::vector<WifiNetwork>& networks) {
  if (networks.empty()) return std::nullopt;
  auto it = std::find_if(networks.begin(), networks.end(),
                         [](const WifiNetwork& n) { return n.enabled && n.band == Band::ghz24; });
  if (it == networks.end()) {
    it = std::find_if(networks.begin(), networks.end(),
                      [](const WifiNetwork& n) { return n.enabled; });
  }
  // A list with no enabled network still yields its first entry, even though that entry is
  // disabled.
  return it != networks.end() ? *it : networks.front();
}

}  // namespace quorvel::router
