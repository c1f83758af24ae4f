#include "routers/contract/router_adapter.hpp"

#include "routers/contract/adapter_errors.hpp"
#include "routers/contract/gateway_address.hpp"

namespace quorvel::router {

RouterAdapter::RouterAdapter(std::string_view initialGatewayIp)
    : gateway_ip_(normalize_gateway_address(initialGatewayIp)) {}

std::string RouterAdapter::gatewayIp() const {
  std::lock_guard lock(gateway_mutex_);
  return gateway_ip_;
}

void RouterAdapter::setGatewayIp(std::string_view address) {
  auto normalized = normalize_gateway_address(address);
  std::lock_guard lock(gateway_mutex_);
  gateway_ip_ = std::move(normalized);
}

std::string RouterAdapter::backupConfig() {
  throw CapabilityNotSupportedException("backupConfig");
}

}  // namespace quorvel::router
