#include "host/system/neighbour.hpp"

#include <arpa/inet.h>

#include <cctype>
#include <cstdint>
#include <vector>

#include "host/system/route_table.hpp"

namespace quorvel {
namespace {

constexpr unsigned kNeighbourDone = 0x2;  // ATF_COM: the hardware address is known

// The address as the kernel tables write it: its bytes as they lie in memory on this machine.
std::optional<std::uint32_t> ipv4_in_memory_order(std::string_view address) {
  in_addr parsed{};
  if (::inet_pton(AF_INET, std::string(address).c_str(), &parsed) != 1) return std::nullopt;
  return parsed.s_addr;
}

int prefix_length(std::uint32_t in_memory_order_mask) {
  return __builtin_popcount(in_memory_order_mask);
}

// Six pairs of hexadecimal digits separated by colons, not all zero (what an unresolved entry
// shows), in lower case.
std::optional<std::string> hardware_address(std::string_view text) {
  if (text.size() != 17) return std::nullopt;
  std::string out;
  bool all_zero = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i % 3 == 2) {
      if (c != ':') return std::nullopt;
    } else {
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
      if (c != '0') all_zero = false;
    }
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (all_zero) return std::nullopt;
  return out;
}

}  // namespace

std::optional<NextHop> next_hop_from_route_table(std::string_view table, std::string_view address) {
  const auto target = ipv4_in_memory_order(address);
  if (!target) return std::nullopt;
  std::optional<NextHop> best;
  int best_prefix = -1;
  std::uint32_t best_metric = 0;
  for (const auto& route : route_entries(table)) {
    if ((route.flags & kRouteUp) == 0 || (*target & route.mask) != route.destination) continue;
    const int prefix = prefix_length(route.mask);
    if (prefix < best_prefix || (prefix == best_prefix && route.metric >= best_metric)) continue;
    const bool via_gateway = (route.flags & kRouteGateway) != 0 && route.gateway != 0;
    best = NextHop{ipv4_text(via_gateway ? route.gateway : *target), std::string(route.device)};
    best_prefix = prefix;
    best_metric = route.metric;
  }
  return best;
}

std::optional<std::string> neighbour_mac_from_arp_table(std::string_view table,
                                                        std::string_view address,
                                                        std::string_view device) {
  const auto target = ipv4_in_memory_order(address);
  if (!target) return std::nullopt;
  // Columns: IP address, HW type, Flags, HW address, Mask, Device.
  std::optional<std::string> found;
  for (const auto line : table_lines(table)) {
    const auto fields = table_fields(line);
    if (fields.size() < 6) continue;
    const auto entry = ipv4_in_memory_order(fields[0]);
    const auto flags = table_number<unsigned>(fields[2], 16);
    if (!entry || *entry != *target || !flags || (*flags & kNeighbourDone) == 0) continue;
    const auto mac = hardware_address(fields[3]);
    if (!mac) continue;
    if (device.empty() || fields[5] == device) return mac;
    // An entry on another link is the same address elsewhere: used only when the route's own
    // link has none.
    if (!found) found = mac;
  }
  return found;
}

std::optional<std::string> neighbour_mac(std::string_view address) {
  const auto target = ipv4_in_memory_order(address);
  // 127.0.0.0/8 is this computer itself; no box on any link can stand in for it.
  if (!target || (ntohl(*target) >> 24) == 127) return std::nullopt;
  const auto hop = next_hop_from_route_table(read_kernel_table("/proc/net/route"), address);
  if (!hop) return std::nullopt;
  return neighbour_mac_from_arp_table(read_kernel_table("/proc/net/arp"), hop->address,
                                      hop->device);
}

}  // namespace quorvel
