// The adapter's data operations: each hands over to its implementation in ops/, which validates
// its arguments and runs in the session's queue with session recovery.
#include "routers/zte-h188a/h188a_adapter.hpp"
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

namespace quorvel::router::h188a {

// Each body passes session_ first and returns the ops result unchanged. build_operations in
// h188a_family.cpp binds these same ops functions into the family table. An operation added or
// re-signed here must therefore be changed there as well. Nothing here catches, so any failure an
// ops function throws reaches the caller as it is.
std::vector<WifiNetwork> H188aAdapter::getAllWifiNetworks() {
  return ops::getAllWifiNetworks(session_);
}
WifiNetwork H188aAdapter::getWifiInfo() {
  return ops::getWifiInfo(session_);
}
// The band is passed on as given, an empty optional included. What an absent band means is decided
// by ops::changeWifiPassword, not here.
void H188aAdapter::changeWifiPassword(const std::string& password, std::optional<Band> band) {
  ops::changeWifiPassword(session_, password, band);
}
void H188aAdapter::changeWifiSsid(const std::string& ssid) {
  ops::changeWifiSsid(session_, ssid);
}
void H188aAdapter::setWifiBandEnabled(Band band, bool enabled) {
  ops::setWifiBandEnabled(session_, band, enabled);
}
void H188aAdapter::setSsidHidden(Band band, bool hidden) {
  ops::setSsidHidden(session_, band, hidden);
}
// apInstId is passed on as text; the adapter neither parses nor checks it.
void H188aAdapter::setSsidEnabled(const std::string& apInstId, bool enabled) {
  ops::setSsidEnabled(session_, apInstId, enabled);
}
WlanAdvanced H188aAdapter::getWlanAdvanced() {
  return ops::getWlanAdvanced(session_);
}
void H188aAdapter::setWlanAdvanced(const WlanAdvanced& settings) {
  ops::setWlanAdvanced(session_, settings);
}
WpsConfig H188aAdapter::getWpsConfig() {
  return ops::getWpsConfig(session_);
}
void H188aAdapter::setWpsEnabled(bool enabled) {
  ops::setWpsEnabled(session_, enabled);
}
void H188aAdapter::startWpsPbc() {
  ops::startWpsPbc(session_);
}
void H188aAdapter::generateWpsPin() {
  ops::generateWpsPin(session_);
}

// Devices, leases, LAN addressing and DHCP bindings all work on the same session, so they share
// its sign-in state.
std::vector<ConnectedDevice> H188aAdapter::getConnectedDevices() {
  return ops::getConnectedDevices(session_);
}
std::vector<ConnectedDevice> H188aAdapter::getDhcpLeases() {
  return ops::getDhcpLeases(session_);
}
LanIpv4Config H188aAdapter::getLanIpv4Config() {
  return ops::getLanIpv4Config(session_);
}
void H188aAdapter::setLanIpv4Config(const LanIpv4Config& config) {
  ops::setLanIpv4Config(session_, config);
}
std::vector<DhcpBinding> H188aAdapter::getDhcpBindings() {
  return ops::getDhcpBindings(session_);
}
void H188aAdapter::addDhcpBinding(const DhcpBinding& binding) {
  ops::addDhcpBinding(session_, binding);
}
void H188aAdapter::removeDhcpBinding(const std::string& mac) {
  ops::removeDhcpBinding(session_, mac);
}

// The line, firmware, reboot, idle-timeout and SNTP operations keep no state in the adapter. Each
// result comes only from the ops call.
DslInfo H188aAdapter::getDslInfo() {
  return ops::getDslInfo(session_);
}
FirmwareInfo H188aAdapter::getFirmwareInfo() {
  return ops::getFirmwareInfo(session_);
}
void H188aAdapter::rebootRouter() {
  ops::rebootRouter(session_);
}
int H188aAdapter::getIdleTimeout() {
  return ops::getIdleTimeout(session_);
}
void H188aAdapter::setIdleTimeout(int minutes) {
  ops::setIdleTimeout(session_, minutes);
}
SntpConfig H188aAdapter::getSntpConfig() {
  return ops::getSntpConfig(session_);
}
void H188aAdapter::setSntpConfig(const SntpConfig& config) {
  ops::setSntpConfig(session_, config);
}
// Both passwords are forwarded as given; the adapter does not compare them or check their form.
void H188aAdapter::changeAdminPassword(const std::string& oldPassword,
                                       const std::string& newPassword) {
  ops::changeAdminPassword(session_, oldPassword, newPassword);
}
// Unlike every other operation, this one takes tools_ instead of session_, so it never touches the
// router's session. The cancel signal is passed straight through.
std::string H188aAdapter::pingHost(const std::string& target, CancelSignal signal) {
  return ops::pingHost(tools_, target, signal);
}
// The same shape as pingHost: the host tools, the target and the cancel signal go to ops, and the
// output comes back as text.
std::string H188aAdapter::tracerouteHost(const std::string& target, CancelSignal signal) {
  return ops::tracerouteHost(tools_, target, signal);
}

// From here on, the MAC filter and parental-control operations follow the same pattern as the
// groups above, each bound to session_.
MacFilterState H188aAdapter::getMacFilter() {
  return ops::getMacFilter(session_);
}
void H188aAdapter::addMacFilterEntry(const MacFilterEntry& entry) {
  ops::addMacFilterEntry(session_, entry);
}
void H188aAdapter::editMacFilterEntry(const std::string& mac, const MacFilterEntry& entry) {
  ops::editMacFilterEntry(session_, mac, entry);
}
void H188aAdapter::removeMacFilterEntry(const std::string& mac) {
  ops::removeMacFilterEntry(session_, mac);
}
void H188aAdapter::setMacFilterPolicy(Band band, MacFilterPolicy policy) {
  ops::setMacFilterPolicy(session_, band, policy);
}
std::vector<ParentalEntry> H188aAdapter::getParentalControls() {
  return ops::getParentalControls(session_);
}
void H188aAdapter::addParentalEntry(const ParentalEntry& entry) {
  ops::addParentalEntry(session_, entry);
}
void H188aAdapter::editParentalEntry(const ParentalEntry& entry) {
  ops::editParentalEntry(session_, entry);
}
void H188aAdapter::removeParentalEntry(const std::string& id) {
  ops::removeParentalEntry(session_, id);
}
// The label may be absent and extraHosts may be empty; both are forwarded untouched, and ops
// decides what they mean.
void H188aAdapter::addDohBlockRule(const std::string& targetMac,
                                   const std::optional<std::string>& label,
                                   const std::vector<std::string>& extraHosts) {
  ops::addDohBlockRule(session_, targetMac, label, extraHosts);
}

// The DNS, port-forwarding, DMZ, UPnP and IPv6 operations close the list; each is also present in
// the family table.
DnsConfig H188aAdapter::getDnsConfig() {
  return ops::getDnsConfig(session_);
}
void H188aAdapter::setDnsConfig(const DnsConfig& config) {
  ops::setDnsConfig(session_, config);
}
std::vector<DnsHostMapping> H188aAdapter::getDnsHostMappings() {
  return ops::getDnsHostMappings(session_);
}
void H188aAdapter::addDnsHostMapping(const NewDnsHostMapping& mapping) {
  ops::addDnsHostMapping(session_, mapping);
}
void H188aAdapter::removeDnsHostMapping(const std::string& id) {
  ops::removeDnsHostMapping(session_, id);
}
std::vector<PortForwardRule> H188aAdapter::getPortForwardRules() {
  return ops::getPortForwardRules(session_);
}
void H188aAdapter::addPortForwardRule(const PortForwardRule& rule) {
  ops::addPortForwardRule(session_, rule);
}
void H188aAdapter::editPortForwardRule(const PortForwardRule& rule) {
  ops::editPortForwardRule(session_, rule);
}
void H188aAdapter::removePortForwardRule(const std::string& id) {
  ops::removePortForwardRule(session_, id);
}
DmzConfig H188aAdapter::getDmzConfig() {
  return ops::getDmzConfig(session_);
}
void H188aAdapter::setDmzConfig(const DmzConfig& config) {
  ops::setDmzConfig(session_, config);
}
bool H188aAdapter::getUpnpEnabled() {
  return ops::getUpnpEnabled(session_);
}
void H188aAdapter::setUpnpEnabled(bool enabled) {
  ops::setUpnpEnabled(session_, enabled);
}
// The bool comes straight from ops::getIpv6Enabled; the adapter stores no copy of it.
bool H188aAdapter::getIpv6Enabled() {
  return ops::getIpv6Enabled(session_);
}
void H188aAdapter::setIpv6Enabled(bool enabled) {
  ops::setIpv6Enabled(session_, enabled);
}

}  // namespace quorvel::router::h188a
