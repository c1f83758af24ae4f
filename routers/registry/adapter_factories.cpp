#include "routers/registry/adapter_factories.hpp"

#include "routers/registry/adapter_table.hpp"

namespace quorvel::router {

// Read off the registry rows, so the models the engine opens are exactly the models the
// interface lists and detects. A family replaces its scaffold by naming its factory in its row
// (routers/registry/adapter_table.cpp) and linking its library to quorvel_router_registry.
AdapterFactoryTable builtin_adapter_factories() {
  AdapterFactoryTable factories;
  for (const auto& row : adapter_table()) factories.emplace(row.id, row.factory);
  return factories;
}

}  // namespace quorvel::router
