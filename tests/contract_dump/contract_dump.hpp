#pragma once

#include <string>

#include "host/core/json.hpp"

// The adapter contract as the C++ side declares it, in one JSON document: the operations with
// their argument and result types, the records with their members, the value sets, and the error
// names. The interface keeps a copy (ui/platform/router/contract.generated.json) and checks its
// own types against it, so the two sides cannot drift apart unnoticed.
namespace quorvel::router {

[[nodiscard]] Json contract_dump();

// The document as it is committed: two-space indentation and a final newline.
[[nodiscard]] std::string contract_dump_text();

}  // namespace quorvel::router
