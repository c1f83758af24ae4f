#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The neighbour that packets for an address are handed to: the address itself when it is on a
// directly attached network, else the gateway of the route that carries it.
struct NextHop {
  std::string address;
  std::string device;
};

// The next hop for an IPv4 address in a kernel routing table in the format of /proc/net/route:
// the usable route with the longest matching prefix (the lowest metric among equals). Nothing
// when no route carries the address or the address is not dotted IPv4.
std::optional<NextHop> next_hop_from_route_table(std::string_view table, std::string_view address);

// The hardware address (lower case, colon separated) that a neighbour table in the format of
// /proc/net/arp holds for `address`, preferring the entry on `device` when one is named. Only
// complete entries count: one still being resolved, or resolved to nothing, has no address yet.
std::optional<std::string> neighbour_mac_from_arp_table(std::string_view table,
                                                        std::string_view address,
                                                        std::string_view device = {});

// The hardware address of the box that this computer hands packets for `address` to, from the
// kernel's routing and neighbour tables: the router itself when it is on-link, else the gateway
// in front of it. Nothing for a loopback address (this computer has no neighbour there), for
// anything that is not dotted IPv4, and when the neighbour has not been resolved.
std::optional<std::string> neighbour_mac(std::string_view address);

}  // namespace quorvel
