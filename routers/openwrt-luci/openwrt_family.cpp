/*
 * Assembles the OpenWrt adapter. build_operations fills the family's operation table with the
 * session's sign-in methods, identify_router and the ops functions. operations() hands out one
 * shared copy of that table, and descriptor() gives the registry row whose factory builds a
 * FamilyAdapter of this family for a gateway address.
 */
#include "routers/openwrt-luci/openwrt_family.hpp"

#include "routers/openwrt-luci/ops/device_ops.hpp"
#include "routers/openwrt-luci/ops/system_ops.hpp"
#include "routers/openwrt-luci/session/router_identity.hpp"

namespace quorvel::router::openwrt {
namespace {

FamilyOperations<LuciSession> build_operations() {
  FamilyOperations<LuciSession> table;
  // The session's member functions are wrapped in lambdas to match the table's signatures; the
  // free functions already take a LuciSession& and go in as they are.
  table.authenticate = [](LuciSession& session, const std::string& username,
                          const std::string& password, const ProgressCallback& onProgress) {
    session.authenticate(username, password, onProgress);
  };
  table.isAuthenticated = [](LuciSession& session) { return session.isAuthenticated(); };
  table.logout = [](LuciSession& session) { session.logout(); };
  table.detectRouter = identify_router;
  table.getConnectedDevices = ops::getConnectedDevices;
  table.getDhcpLeases = ops::getDhcpLeases;
  table.getFirmwareInfo = ops::getFirmwareInfo;
  table.rebootRouter = ops::rebootRouter;
  return table;
}

}  // namespace

const FamilyOperations<LuciSession>& OpenWrtFamily::operations() {
  // A function-local static is built on the first call only, and the language runs that
  // initialisation once even when threads race to it; later calls share the same table.
  static const FamilyOperations<LuciSession> table = build_operations();
  return table;
}

AdapterDescriptor descriptor() {
  return AdapterDescriptor{kAdapterId,
                           "OpenWrt",
                           "OpenWrt / LuCI (routers running OpenWrt firmware)",
                           "OpenWrt",
                           {"powered by luci", "luci-static", "<title>openwrt"},
                           [](const std::string& gatewayIp, const AdapterContext& context) {
                             return make_family_adapter<OpenWrtFamily>(gatewayIp, context);
                           }};
}

}  // namespace quorvel::router::openwrt
