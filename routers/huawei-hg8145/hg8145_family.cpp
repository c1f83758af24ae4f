/*
 * Assembles the HG8145 operation table once and derives from it both the sections it offers and
 * the registry row whose factory builds a family adapter. operations() holds the table as a
 * function-local static. build_operations fills the session, Wi-Fi, device and system entries, and
 * detectRouter is added afterwards because it needs the finished table. Sections are offered in
 * the model's own order, filtered to those the table's operations can serve.
 */
#include "routers/huawei-hg8145/hg8145_family.hpp"

#include <algorithm>

#include "routers/family/section_operations.hpp"
#include "routers/huawei-hg8145/ops/device_ops.hpp"
#include "routers/huawei-hg8145/ops/wifi_ops.hpp"

namespace quorvel::router::hg8145 {
namespace {

FamilyOperations<Hg8145Session> build_operations() {
  FamilyOperations<Hg8145Session> table;
  // Session and identity.
  table.authenticate = [](Hg8145Session& session, const std::string& username,
                          const std::string& password, const ProgressCallback& onProgress) {
    // Sign-in is delegated entirely to the session, which also reports progress through
    // onProgress.
    session.authenticate(username, password, onProgress);
  };
  table.isAuthenticated = [](Hg8145Session& session) { return session.isAuthenticated(); };
  table.logout = [](Hg8145Session& session) { session.logout(); };
  // Wi-Fi.
  table.getAllWifiNetworks = ops::getAllWifiNetworks;
  table.getWifiInfo = ops::getWifiInfo;
  table.changeWifiPassword = ops::changeWifiPassword;
  table.changeWifiSsid = ops::changeWifiSsid;
  table.setWifiBandEnabled = ops::setWifiBandEnabled;
  table.setSsidHidden = ops::setSsidHidden;
  table.setSsidEnabled = ops::setSsidEnabled;
  // Devices.
  table.getConnectedDevices = ops::getConnectedDevices;
  table.getDhcpLeases = ops::getDhcpLeases;
  // Line and system.
  table.getDslInfo = ops::getDslInfo;
  table.getFirmwareInfo = ops::getFirmwareInfo;
  table.rebootRouter = ops::rebootRouter;
  table.getIdleTimeout = ops::getIdleTimeout;
  return table;
}

// The model's sections that this family can serve now: a section whose screen would find an
// operation missing is not offered.
std::vector<Section> offered_sections(const FamilyOperations<Hg8145Session>& table) {
  const auto implemented = table.implemented();
  const auto served = sections_served_by(implemented);
  std::vector<Section> offered;
  // Iterating hg8145_sections() keeps the model's order. Sections served by the table but absent
  // from that list are not offered.
  for (const Section section : ops::hg8145_sections()) {
    if (std::find(served.begin(), served.end(), section) != served.end()) {
      offered.push_back(section);
    }
  }
  return offered;
}

}  // namespace

const FamilyOperations<Hg8145Session>& Hg8145Family::operations() {
  // The lambda runs once, on the first call; the language makes that initialization thread-safe.
  static const FamilyOperations<Hg8145Session> table = [] {
    auto built = build_operations();
    // Identity reports the sections, which follow from the table itself.
    built.detectRouter = [](Hg8145Session& session) {
      // The offered sections are computed on the first detection and reused afterwards.
      static const std::vector<Section> offered = offered_sections(Hg8145Family::operations());
      return ops::detectRouter(session, offered);
    };
    return built;
  }();
  return table;
}

AdapterDescriptor descriptor() {
  return AdapterDescriptor{kAdapterId,
                           "Huawei",
                           "EchoLife HG8145 / HG8145V5 (fiber)",
                           "EchoLife HG8145",
                           {"hg8145", PagePattern::all({"/asp/", "huawei"})},
                           [](const std::string& gatewayIp, const AdapterContext& context) {
                             // The factory builds a FamilyAdapter over this family for the given
                             // gateway address.
                             return make_family_adapter<Hg8145Family>(gatewayIp, context);
                           }};
}

}  // namespace quorvel::router::hg8145
