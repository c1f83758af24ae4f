#pragma once

#include "host/core/command_registry.hpp"
#include "host/shell/shell_services.hpp"

namespace quorvel {

// Registers every command of the Host, the shell services and the router engine. Each module
// keeps its own shared state alive for the life of the process.
void register_host_commands(CommandRegistry& registry, const LaunchCommand& launch);

}  // namespace quorvel
