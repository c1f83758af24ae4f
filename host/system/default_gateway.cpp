/*
 * Picks the default route's gateway out of the kernel routing table text.
 */
#include "host/system/default_gateway.hpp"

#include "host/system/route_table.hpp"

namespace quorvel {

std::optional<std::string> default_gateway_from_route_table(std::string_view table) {
  std::optional<std::string> best;
  std::uint32_t best_metric = 0;
  for (const auto& route : route_entries(table)) {
    // A default route has a zero destination and mask and a real gateway.
    if (route.destination != 0 || route.mask != 0 || route.gateway == 0) continue;
    if ((route.flags & (kRouteUp | kRouteGateway)) != (kRouteUp | kRouteGateway)) continue;
    // Only a strictly lower metric replaces the best so far, so on a tie the earlier line wins.
    if (best && route.metric >= best_metric) continue;
    best = ipv4_text(route.gateway);
    best_metric = route.metric;
  }
  return best;
}

std::optional<std::string> default_gateway() {
  const auto table = read_kernel_table("/proc/net/route");
  // An unreadable table comes back empty, which gives no gateway.
  if (table.empty()) return std::nullopt;
  return default_gateway_from_route_table(table);
}

}  // namespace quorvel
