/*
 * Describes the H188A to the adapter registry and builds its table of operations. build_operations
 * fills a FamilyOperations table whose entries all take the H188aSession. Most entries point
 * straight at ops functions, while sign-in, identity and the two host tools are wrapped in lambdas
 * that reach into the session. operations() builds the table once, on its first call, and returns
 * a reference to it. descriptor() pairs the model's identifiers with a factory that builds a
 * family adapter over H188aFamily.
 */
#include "routers/zte-h188a/h188a_family.hpp"

#include "routers/zte-h188a/ops/binding_ops.hpp"
#include "routers/zte-h188a/ops/device_ops.hpp"
#include "routers/zte-h188a/ops/diag_ops.hpp"
#include "routers/zte-h188a/ops/forwarding_ops.hpp"
#include "routers/zte-h188a/ops/lan_ops.hpp"
#include "routers/zte-h188a/ops/mac_filter_ops.hpp"
#include "routers/zte-h188a/ops/parental_ops.hpp"
#include "routers/zte-h188a/ops/radio_ops.hpp"
#include "routers/zte-h188a/ops/system_ops.hpp"
#include "routers/zte-h188a/ops/wifi_ops.hpp"
#include "routers/zte-h188a/session/router_identity.hpp"

namespace quorvel::router::h188a {
namespace {

// H188aAdapter binds the same ops functions in its own member functions, so a new operation has to
// be added both here and there.
FamilyOperations<H188aSession> build_operations() {
  FamilyOperations<H188aSession> table;
  // Session and identity.
  table.authenticate = [](H188aSession& session, const std::string& username,
                          const std::string& password, const ProgressCallback& onProgress) {
    session.authenticate(username, password, onProgress);
  };
  table.isAuthenticated = [](H188aSession& session) { return session.isAuthenticated(); };
  table.logout = [](H188aSession& session) { session.logout(); };
  // The session is asked for the gateway before identification, and its own HTTP state is passed
  // along with it.
  table.detectRouter = [](H188aSession& session) {
    return identify_router(session.http(), session.ensure_gateway());
  };
  // Wi-Fi.
  table.getAllWifiNetworks = ops::getAllWifiNetworks;
  table.getWifiInfo = ops::getWifiInfo;
  table.changeWifiPassword = ops::changeWifiPassword;
  table.changeWifiSsid = ops::changeWifiSsid;
  table.setWifiBandEnabled = ops::setWifiBandEnabled;
  table.setSsidHidden = ops::setSsidHidden;
  table.setSsidEnabled = ops::setSsidEnabled;
  table.getWlanAdvanced = ops::getWlanAdvanced;
  table.setWlanAdvanced = ops::setWlanAdvanced;
  table.getWpsConfig = ops::getWpsConfig;
  table.setWpsEnabled = ops::setWpsEnabled;
  table.startWpsPbc = ops::startWpsPbc;
  table.generateWpsPin = ops::generateWpsPin;
  // Devices and LAN.
  table.getConnectedDevices = ops::getConnectedDevices;
  table.getDhcpLeases = ops::getDhcpLeases;
  table.getLanIpv4Config = ops::getLanIpv4Config;
  table.setLanIpv4Config = ops::setLanIpv4Config;
  table.getDhcpBindings = ops::getDhcpBindings;
  table.addDhcpBinding = ops::addDhcpBinding;
  table.removeDhcpBinding = ops::removeDhcpBinding;
  // Line, system and tools.
  table.getDslInfo = ops::getDslInfo;
  table.getFirmwareInfo = ops::getFirmwareInfo;
  table.rebootRouter = ops::rebootRouter;
  table.getIdleTimeout = ops::getIdleTimeout;
  table.setIdleTimeout = ops::setIdleTimeout;
  table.getSntpConfig = ops::getSntpConfig;
  table.setSntpConfig = ops::setSntpConfig;
  table.changeAdminPassword = ops::changeAdminPassword;
  // The ops diagnostics take only the host tools, so the lambda pulls them out of the session.
  table.pingHost = [](H188aSession& session, const std::string& target, CancelSignal signal) {
    return ops::pingHost(session.tools(), target, signal);
  };
  table.tracerouteHost = [](H188aSession& session, const std::string& target, CancelSignal signal) {
    return ops::tracerouteHost(session.tools(), target, signal);
  };
  // Filters and parental control.
  table.getMacFilter = ops::getMacFilter;
  table.addMacFilterEntry = ops::addMacFilterEntry;
  table.editMacFilterEntry = ops::editMacFilterEntry;
  table.removeMacFilterEntry = ops::removeMacFilterEntry;
  table.setMacFilterPolicy = ops::setMacFilterPolicy;
  table.getParentalControls = ops::getParentalControls;
  table.addParentalEntry = ops::addParentalEntry;
  table.editParentalEntry = ops::editParentalEntry;
  table.removeParentalEntry = ops::removeParentalEntry;
  table.addDohBlockRule = ops::addDohBlockRule;
  // Network services.
  table.getDnsConfig = ops::getDnsConfig;
  table.setDnsConfig = ops::setDnsConfig;
  table.getDnsHostMappings = ops::getDnsHostMappings;
  table.addDnsHostMapping = ops::addDnsHostMapping;
  table.removeDnsHostMapping = ops::removeDnsHostMapping;
  table.getPortForwardRules = ops::getPortForwardRules;
  table.addPortForwardRule = ops::addPortForwardRule;
  table.editPortForwardRule = ops::editPortForwardRule;
  table.removePortForwardRule = ops::removePortForwardRule;
  table.getDmzConfig = ops::getDmzConfig;
  table.setDmzConfig = ops::setDmzConfig;
  table.getUpnpEnabled = ops::getUpnpEnabled;
  table.setUpnpEnabled = ops::setUpnpEnabled;
  table.getIpv6Enabled = ops::getIpv6Enabled;
  table.setIpv6Enabled = ops::setIpv6Enabled;
  return table;
}

}  // namespace

const FamilyOperations<H188aSession>& H188aFamily::operations() {
  // A function-local static is initialised once, and safely across threads as the language
  // guarantees. Every caller therefore shares this one table.
  static const FamilyOperations<H188aSession> table = build_operations();
  return table;
}

AdapterDescriptor descriptor() {
  // kAdapterId ties this descriptor to the identifier declared beside H188aAdapter.
  return AdapterDescriptor{kAdapterId,
                           "ZTE",
                           "ZXHN H188A V6.0",
                           "H188A",
                           {"h188a", "&#72;&#49;&#56;&#56;&#65;"},
                           [](const std::string& gatewayIp, const AdapterContext& context) {
                             // Each call makes a new adapter from the gateway address and context,
                             // all built over the shared operations table.
                             return make_family_adapter<H188aFamily>(gatewayIp, context);
                           }};
}

}  // namespace quorvel::router::h188a
