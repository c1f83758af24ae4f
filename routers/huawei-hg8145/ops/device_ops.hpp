#pragma once

#include <vector>

#include "routers/contract/records.hpp"
#include "routers/huawei-hg8145/session/hg8145_session.hpp"

// The HG8145's devices: the LAN device list and the DHCP leases merged by address, with the
// stations the radios report making a device wireless.
namespace quorvel::router::hg8145::ops {

std::vector<ConnectedDevice> getConnectedDevices(Hg8145Session& session);
std::vector<ConnectedDevice> getDhcpLeases(Hg8145Session& session);

}  // namespace quorvel::router::hg8145::ops
