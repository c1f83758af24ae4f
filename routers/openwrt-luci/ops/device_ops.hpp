#pragma once

#include <vector>

#include "routers/contract/records.hpp"
#include "routers/openwrt-luci/session/luci_session.hpp"

namespace quorvel::router::openwrt::ops {

// The devices in the router's ARP table; OpenWrt's RPC has no lease list of its own, so the
// leases are the same list.
std::vector<ConnectedDevice> getConnectedDevices(LuciSession& session);
std::vector<ConnectedDevice> getDhcpLeases(LuciSession& session);

}  // namespace quorvel::router::openwrt::ops
