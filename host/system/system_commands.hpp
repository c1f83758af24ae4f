#pragma once

#include "host/core/command_registry.hpp"
#include "host/system/system_tools.hpp"

namespace quorvel {

// `host_probe`, `get_default_gateway`, `system_ping`, `system_traceroute`,
// `system_current_ssid`, `system_wifi_reconnect`, `system_neighbour_mac` and `net_usage`.
void register_system_commands(CommandRegistry& registry, SystemTools tools = {});

}  // namespace quorvel
