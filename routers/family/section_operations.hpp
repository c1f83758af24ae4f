#pragma once

#include <span>
#include <vector>

#include "routers/contract/operation_list.hpp"

namespace quorvel::router {

// The operations a section's screen cannot work without. Sections the console serves on its own
// (overview, speed test, data usage, diagnostics with the computer's tools, settings) need none.
[[nodiscard]] std::span<const OperationId> operations_of_section(Section section);

// The sections whose operations are all among `implemented`, in the contract's section order: what
// a family may claim in its capabilities.
[[nodiscard]] std::vector<Section> sections_served_by(std::span<const OperationId> implemented);

}  // namespace quorvel::router
