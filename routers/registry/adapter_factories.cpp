#include "routers/registry/adapter_factories.hpp"

#include "routers/zte-h188a/h188a_adapter.hpp"

namespace quorvel::router {

// Each adapter family adds one entry per registry id it serves, e.g.
//   {"zte-h188a-v6", [](const std::string& gatewayIp, const AdapterContext& context) { … }},
// and links its library to quorvel_router_registry in CMakeLists.txt.
AdapterFactoryTable builtin_adapter_factories() {
  return AdapterFactoryTable{
      {h188a::kAdapterId, &h188a::makeH188aAdapter},
  };
}

}  // namespace quorvel::router
