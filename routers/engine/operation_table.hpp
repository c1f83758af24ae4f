#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/json.hpp"
#include "routers/contract/cancel_signal.hpp"
#include "routers/contract/router_adapter.hpp"

namespace quorvel::router {

// One contract operation bound to its decoded arguments: runs it on an adapter and answers the
// result in its JSON form (null for operations that return nothing).
using BoundCall = std::function<Json(RouterAdapter& adapter, const CancelSignal& signal)>;

struct Operation {
  std::string_view name;
  std::size_t required;                          // leading arguments that must be given
  std::size_t accepted;                          // every argument, trailing optional ones included
  std::vector<std::string_view> argument_names;  // contract order
  // The argument and result types in the interface's words ("string", "Band?", "WifiNetwork[]",
  // "AbortSignal"; "void" for no result), which the interface's types are checked against.
  std::vector<std::string> argument_types;  // contract order
  std::string result_type;
  // Decodes the argument array (contract order; trailing optional arguments may be left out or
  // null) and binds it. Throws ArgumentError naming the operation and the argument.
  std::function<BoundCall(const Json& args)> bind;
};

// Every operation of the adapter contract, by its contract name, plus "setGatewayIp" for the
// settable address.
const std::vector<Operation>& contract_operations();

// None for a name that is not a contract operation.
const Operation* find_operation(std::string_view name);

}  // namespace quorvel::router
