#pragma once

#include <string_view>
#include <vector>

#include "host/core/json.hpp"
#include "routers/registry/adapter_descriptor.hpp"

namespace quorvel::router {

// Every model the console knows, in table order: the order of detection and of model lists; the
// first row is the default model. Constant for the life of the process.
const std::vector<AdapterDescriptor>& adapter_table();

// The row of `id`, or null for an id the table does not know (a stored choice from an older
// table, say).
const AdapterDescriptor* find_descriptor(std::string_view id);

// The rows as the interface lists them: id, vendor, model and shortName, in table order.
Json adapter_rows_json();

}  // namespace quorvel::router
