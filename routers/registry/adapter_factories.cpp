#include "routers/registry/adapter_factories.hpp"

namespace quorvel::router {

// Each adapter family adds one entry per registry id it serves, e.g.
//   {"zte-h188a-v6", [](const std::string& gatewayIp, const AdapterContext& context) { … }},
// and links its library to quorvel_router_registry in CMakeLists.txt.
AdapterFactoryTable builtin_adapter_factories() {
  return AdapterFactoryTable{};
}

}  // namespace quorvel::router
