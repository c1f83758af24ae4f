#pragma once

#include <nlohmann/json.hpp>

namespace quorvel {

// Insertion-ordered so that records leave the Host with their members in the documented order.
using Json = nlohmann::ordered_json;

}  // namespace quorvel
