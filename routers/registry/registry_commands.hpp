#pragma once

#include "host/core/command_registry.hpp"

namespace quorvel::http {
class HttpState;
}

namespace quorvel::router {

// `router_models` (the registry rows for model lists) and `router_probe_page` (detection of the
// model at `host`, its pages fetched through `http`, which must outlive the registry).
void register_router_registry_commands(CommandRegistry& registry, http::HttpState& http);

}  // namespace quorvel::router
