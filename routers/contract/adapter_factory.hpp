#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "routers/contract/adapter_context.hpp"
#include "routers/contract/router_adapter.hpp"

namespace quorvel::router {

// Makes a new, signed-out adapter of one model for the router at `gatewayIp`.
using AdapterFactory = std::function<std::unique_ptr<RouterAdapter>(const std::string& gatewayIp,
                                                                    const AdapterContext& context)>;

// Factories keyed by registry identifier (`zte-h188a-v6`, …).
using AdapterFactoryTable = std::map<std::string, AdapterFactory, std::less<>>;

}  // namespace quorvel::router
