#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/http/http_bridge.hpp"
#include "routers/contract/adapter_context.hpp"
#include "routers/contract/operation_list.hpp"

namespace quorvel::router {

// What a family's session is built from: the Host's shared HTTP clients and tools, and the
// adapter's current address (it may change before sign-in, so it is asked for, not copied).
struct FamilyContext {
  http::HttpState& http;
  HostTools tools;
  std::function<std::string()> gateway;
};

namespace detail {
template <class Session, class Signature>
struct FamilyEntry;
template <class Session, class Result, class... Arguments>
struct FamilyEntry<Session, Result(Arguments...)> {
  using type = std::function<Result(Session&, Arguments...)>;
};
}  // namespace detail

// A family's operations: one slot per contract operation, each a function over the family's own
// session with the operation's arguments. A family fills the slots it implements; an empty slot
// is answered for it (CapabilityNotSupportedException, or the scaffold's not-implemented error).
//
//   FamilyOperations<H188aSession> table;
//   table.getWifiInfo = ops::getWifiInfo;
template <class Session>
struct FamilyOperations {
#define QUORVEL_FAMILY_SLOT(name, Result, parameters, arguments, names, required) \
  typename detail::FamilyEntry<Session, Result parameters>::type name;
  QUORVEL_ENUMERATE_CONTRACT_OPERATIONS(QUORVEL_FAMILY_SLOT)
#undef QUORVEL_FAMILY_SLOT

  // Whether the family implements the operation.
  [[nodiscard]] bool has(OperationId id) const {
    switch (id) {
#define QUORVEL_FAMILY_HAS(name, Result, parameters, arguments, names, required) \
  case OperationId::name:                                                        \
    return static_cast<bool>(name);
      QUORVEL_ENUMERATE_CONTRACT_OPERATIONS(QUORVEL_FAMILY_HAS)
#undef QUORVEL_FAMILY_HAS
    }
    return false;
  }

  // The operations the family implements, in contract order.
  [[nodiscard]] std::vector<OperationId> implemented() const {
    std::vector<OperationId> out;
#define QUORVEL_FAMILY_LIST(name, Result, parameters, arguments, names, required) \
  if (name) out.push_back(OperationId::name);
    QUORVEL_ENUMERATE_CONTRACT_OPERATIONS(QUORVEL_FAMILY_LIST)
#undef QUORVEL_FAMILY_LIST
    return out;
  }
};

}  // namespace quorvel::router
