#pragma once

#include <functional>

#include "host/core/command_registry.hpp"
#include "host/shell/shell_services.hpp"

namespace quorvel {

// Registers every command of the Host, the shell services and the router engine. Each module
// keeps its own shared state alive for the life of the process. Answers what to call when the
// process is about to end: it closes every router session, which stops their running calls (and
// kills the ping or traceroute they run), so the workers come free at once.
std::function<void()> register_host_commands(CommandRegistry& registry,
                                             const LaunchCommand& launch);

}  // namespace quorvel
