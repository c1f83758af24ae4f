#pragma once

#include <type_traits>

#include "routers/contract/adapter_errors.hpp"
#include "routers/contract/router_adapter.hpp"

namespace quorvel::router {

// The base of partial adapters: it knows the model's identity and starts at "192.168.1.1".
// `isAuthenticated` answers false and `logout` does nothing; `backupConfig` is not supported by
// any model; every other operation calls `bail()` until the derived adapter overrides it.
class AdapterScaffold : public RouterAdapter {
 public:
  static constexpr const char* kDefaultGatewayIp = "192.168.1.1";

  explicit AdapterScaffold(AdapterMeta meta)
      : RouterAdapter(kDefaultGatewayIp), meta_(std::move(meta)) {}

  [[nodiscard]] const AdapterMeta& meta() const { return meta_; }

  // Fails with AdapterNotImplementedException built from this adapter's identity.
  [[noreturn]] void bail() const { throw AdapterNotImplementedException(meta_); }

#define QUORVEL_SCAFFOLD_OPERATION(name, Result, parameters, arguments, names, required) \
  Result name parameters override {                                                      \
    ignore(QUORVEL_UNPARENTHESIZE arguments);                                            \
    return answer<Result>(OperationId::name);                                            \
  }
  QUORVEL_ENUMERATE_CONTRACT_OPERATIONS(QUORVEL_SCAFFOLD_OPERATION)
#undef QUORVEL_SCAFFOLD_OPERATION

 private:
  template <class... Arguments>
  static void ignore(const Arguments&...) {}

  template <class Result>
  Result answer(OperationId id) const {
    if constexpr (std::is_same_v<Result, bool>) {
      if (id == OperationId::isAuthenticated) return false;
    }
    if constexpr (std::is_void_v<Result>) {
      if (id == OperationId::logout) return;
    }
    if (id == OperationId::backupConfig) throw CapabilityNotSupportedException("backupConfig");
    bail();
  }

  AdapterMeta meta_;
};

}  // namespace quorvel::router
