#pragma once

#include "routers/contract/adapter_factory.hpp"

namespace quorvel::router {

// The factories of every adapter model the console can open, keyed by registry id. The engine
// opens sessions from this table; the registry rows (labels, fingerprints, detection) build on
// the same ids.
AdapterFactoryTable builtin_adapter_factories();

}  // namespace quorvel::router
