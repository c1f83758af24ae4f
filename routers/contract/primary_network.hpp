#pragma once

#include <optional>
#include <vector>

#include "routers/contract/records.hpp"

namespace quorvel::router {

// The network getWifiInfo answers and changeWifiSsid renames, unless a model has its own rule:
// the first enabled 2.4 GHz network, else the first enabled one, else the first of the list.
// None for an empty list.
std::optional<WifiNetwork> choose_primary_network(const std::vector<WifiNetwork>& networks);

}  // namespace quorvel::router
