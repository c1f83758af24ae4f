/*
 * Lists connected devices from LuCI's sys.net.arptable call, and the lease list reuses that
 * result.
 */
#include "routers/openwrt-luci/ops/device_ops.hpp"

#include "routers/contract/adapter_errors.hpp"
#include "routers/openwrt-luci/data/arp_table.hpp"

namespace quorvel::router::openwrt::ops {

std::vector<ConnectedDevice> getConnectedDevices(LuciSession& session) {
  // Taken before the try, so a signed-out session raises NotAuthenticatedException instead of the
  // wrapped read failure.
  const std::string token = session.require_token();
  Json table;
  try {
    table = session.call(token, "sys", "net.arptable", Json::array());
  } catch (const std::exception& error) {
    throw AuthenticationFailedException(std::string("Failed to read ARP table: ") + error.what());
  }
  return read_arp_table(table);
}

std::vector<ConnectedDevice> getDhcpLeases(LuciSession& session) {
  return getConnectedDevices(session);
}

}  // namespace quorvel::router::openwrt::ops
