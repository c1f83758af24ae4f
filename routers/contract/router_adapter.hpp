#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "routers/contract/operation_list.hpp"

namespace quorvel::router {

// Everything the console asks of a router model. One instance belongs to one router address and
// one sign-in. Operations block the calling worker thread until the router has answered; they
// fail with an AdapterException (or the few plain errors the models name), or let a BridgeError
// from the HTTP bridge pass. Operations of one adapter may be called concurrently: each adapter
// guards its own state and serialises where its model needs it.
//
// The operations are the contract's list (operation_list.hpp), one pure virtual member each, so
// `getWifiInfo` here is the "getWifiInfo" that the interface sends to the router engine. Router
// families do not derive from this class: they declare a table of their operations and
// FamilyAdapter implements every member once over it.
class RouterAdapter {
 public:
  virtual ~RouterAdapter() = default;
  RouterAdapter(const RouterAdapter&) = delete;
  RouterAdapter& operator=(const RouterAdapter&) = delete;

  // The router's address, without scheme and trailing "/". The setter normalises.
  [[nodiscard]] std::string gatewayIp() const;
  void setGatewayIp(std::string_view address);

#define QUORVEL_DECLARE_OPERATION(name, Result, parameters, arguments, names, required) \
  virtual Result name parameters = 0;
  QUORVEL_ENUMERATE_CONTRACT_OPERATIONS(QUORVEL_DECLARE_OPERATION)
#undef QUORVEL_DECLARE_OPERATION

 protected:
  // `initialGatewayIp` is stored normalised; the ZTE H188A starts with none.
  explicit RouterAdapter(std::string_view initialGatewayIp = {});

 private:
  mutable std::mutex gateway_mutex_;
  std::string gateway_ip_;
};

}  // namespace quorvel::router
