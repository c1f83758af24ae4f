#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "routers/contract/adapter_errors.hpp"
#include "routers/contract/router_adapter.hpp"
#include "routers/family/argument_rules.hpp"
#include "routers/family/family_operations.hpp"

namespace quorvel::router {

// The defaults a family inherits and may hide with its own static members.
struct FamilyDefaults {
  // How one operation runs: the family's queue and recovery policy go here, once, instead of in
  // every operation. By default an operation simply runs.
  template <class Session, class Run>
  static decltype(auto) run(Session&, OperationId, Run&& operation) {
    return std::forward<Run>(operation)();
  }

  // The answer to an operation the family does not implement.
  template <class Session>
  [[noreturn]] static void missing(Session&, OperationId id) {
    throw CapabilityNotSupportedException(std::string(operation_name(id)));
  }
};

// A router family: its session type (built from a FamilyContext plus whatever the registry row
// adds), its table of operations, and its run/missing policies (FamilyDefaults gives both).
template <class Family>
concept RouterFamily = requires(typename Family::Session& session) {
  { Family::operations() } -> std::same_as<const FamilyOperations<typename Family::Session>&>;
  Family::missing(session, OperationId::getWifiInfo);
};

// The adapter of any family: an operation the family lacks is answered as missing (saying "not
// supported" is truer than finding fault with a value); any other first checks the rules that
// hold for every router, then runs the family's entry under the family's policy.
template <RouterFamily Family>
class FamilyAdapter final : public RouterAdapter {
 public:
  using Session = typename Family::Session;

  // `sessionArguments` follow the context into the session's constructor (a scaffold's identity).
  template <class... SessionArguments>
  FamilyAdapter(std::string_view gatewayIp, const AdapterContext& context,
                SessionArguments&&... sessionArguments)
      : RouterAdapter(gatewayIp),
        session_(FamilyContext{context.http, context.tools, [this] { return this->gatewayIp(); }},
                 std::forward<SessionArguments>(sessionArguments)...) {}

  [[nodiscard]] Session& session() { return session_; }

#define QUORVEL_FAMILY_OPERATION(name, Result, parameters, arguments, names, required) \
  Result name parameters override {                                                    \
    const auto& implementation_ = Family::operations().name;                           \
    if (!implementation_) answer_missing(OperationId::name);                           \
    check_arguments<OperationId::name>(QUORVEL_UNPARENTHESIZE arguments);              \
    return Family::run(session_, OperationId::name, [&]() -> Result {                  \
      return implementation_(session_ QUORVEL_COMMA_ARGUMENTS arguments);              \
    });                                                                                \
  }
  QUORVEL_ENUMERATE_CONTRACT_OPERATIONS(QUORVEL_FAMILY_OPERATION)
#undef QUORVEL_FAMILY_OPERATION

 private:
  [[noreturn]] void answer_missing(OperationId id) {
    // No model offers a configuration backup yet; every adapter says so in the same words.
    if (id == OperationId::backupConfig) throw CapabilityNotSupportedException("backupConfig");
    Family::missing(session_, id);
    throw CapabilityNotSupportedException(std::string(operation_name(id)));
  }

  Session session_;
};

// The registry's factory for a family: a new, signed-out adapter for the router at `gatewayIp`.
template <RouterFamily Family, class... SessionArguments>
std::unique_ptr<RouterAdapter> make_family_adapter(const std::string& gatewayIp,
                                                   const AdapterContext& context,
                                                   SessionArguments&&... sessionArguments) {
  return std::make_unique<FamilyAdapter<Family>>(
      gatewayIp, context, std::forward<SessionArguments>(sessionArguments)...);
}

}  // namespace quorvel::router
