#pragma once

#include <memory>

#include "host/core/command_registry.hpp"
#include "routers/engine/router_engine.hpp"

namespace quorvel::router {

// `router_open`, `router_call`, `router_cancel`, `router_close`, and the registry's
// `router_models` and `router_probe_page`. The registered commands keep the engine alive for the
// life of the process.
void register_router_engine_commands(CommandRegistry& registry,
                                     std::shared_ptr<RouterEngine> engine);

}  // namespace quorvel::router
