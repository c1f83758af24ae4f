/*
 * Declares the device-listing operations that run over a session, plus pure readers that turn an
 * answer already fetched into ConnectedDevice records.
 */
#pragma once

#include <string_view>
#include <vector>

#include "routers/contract/records.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"

namespace quorvel::router::h188a::ops {

std::vector<ConnectedDevice> getConnectedDevices(H188aSession& session);
std::vector<ConnectedDevice> getDhcpLeases(H188aSession& session);

// Pure halves.
[[nodiscard]] std::vector<ConnectedDevice> read_connected_devices(std::string_view answer);
[[nodiscard]] std::vector<ConnectedDevice> read_dhcp_leases(std::string_view answer);

}  // namespace quorvel::router::h188a::ops
