/*
 * Holds the router address shared by all adapters and maps operation ids to their contract names.
 * The address is normalised on entry and read or replaced under one mutex, since operations of one
 * adapter may run on several threads at once.
 */
#include "routers/contract/router_adapter.hpp"

#include <array>

#include "routers/contract/gateway_address.hpp"

namespace quorvel::router {

RouterAdapter::RouterAdapter(std::string_view initialGatewayIp)
    : gateway_ip_(normalize_gateway_address(initialGatewayIp)) {}

std::string RouterAdapter::gatewayIp() const {
  std::lock_guard lock(gateway_mutex_);
  return gateway_ip_;
}

void RouterAdapter::setGatewayIp(std::string_view address) {
  // Normalising before taking the lock keeps the mutex held only for the assignment itself.
  auto normalized = normalize_gateway_address(address);
  std::lock_guard lock(gateway_mutex_);
  gateway_ip_ = std::move(normalized);
}

std::string_view operation_name(OperationId id) {
  static constexpr std::array names = {
#define QUORVEL_OPERATION_NAME(name, Result, parameters, arguments, names, required) \
  std::string_view(#name),
      QUORVEL_ENUMERATE_CONTRACT_OPERATIONS(QUORVEL_OPERATION_NAME)
#undef QUORVEL_OPERATION_NAME
  };
  // The names array follows the order in which the operation list enumerates its entries; at()
  // throws std::out_of_range for an id past the end.
  return names.at(static_cast<std::size_t>(id));
}

}  // namespace quorvel::router
