/*
 * Declares H188aAdapter, the RouterAdapter for this gateway, and makeH188aAdapter, its factory.
 * The adapter holds the HTTP state by reference, the host tools by value and one H188aSession.
 * Each data operation goes to an ops function given session_; ping and traceroute go to ops
 * functions given tools_. session() exposes the session, so other code can work on the same
 * signed-in state.
 */
#pragma once

#include <memory>
#include <string>

#include "routers/contract/adapter_context.hpp"
#include "routers/contract/router_adapter.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"

namespace quorvel::router::h188a {

// The registry identifier of the ZTE ZXHN H188A V6.0.
inline constexpr const char* kAdapterId = "zte-h188a-v6";

// The ZTE ZXHN H188A V6.0 (WE's VDSL gateway). Sign-in, sign-out and identity live here; every
// data operation runs in the session's serial queue with session recovery (see ops/).
class H188aAdapter final : public RouterAdapter {
 public:
  // Takes the HTTP state and tools from context and builds the session over the same HTTP state.
  H188aAdapter(const std::string& gatewayIp, const AdapterContext& context);

  // The reference points into the adapter and is valid only while the adapter lives.
  [[nodiscard]] H188aSession& session() { return session_; }

  void authenticate(const std::string& username, const std::string& password,
                    const ProgressCallback& onProgress) override;
  bool isAuthenticated() override;
  void logout() override;
  RouterInfo detectRouter() override;

  std::vector<WifiNetwork> getAllWifiNetworks() override;
  WifiNetwork getWifiInfo() override;
  void changeWifiPassword(const std::string& password, std::optional<Band> band) override;
  void changeWifiSsid(const std::string& ssid) override;
  void setWifiBandEnabled(Band band, bool enabled) override;
  void setSsidHidden(Band band, bool hidden) override;
  void setSsidEnabled(const std::string& apInstId, bool enabled) override;
  WlanAdvanced getWlanAdvanced() override;
  void setWlanAdvanced(const WlanAdvanced& settings) override;
  WpsConfig getWpsConfig() override;
  void setWpsEnabled(bool enabled) override;
  void startWpsPbc() override;
  void generateWpsPin() override;

  std::vector<ConnectedDevice> getConnectedDevices() override;
  std::vector<ConnectedDevice> getDhcpLeases() override;
  LanIpv4Config getLanIpv4Config() override;
  void setLanIpv4Config(const LanIpv4Config& config) override;
  std::vector<DhcpBinding> getDhcpBindings() override;
  void addDhcpBinding(const DhcpBinding& binding) override;
  void removeDhcpBinding(const std::string& mac) override;

  DslInfo getDslInfo() override;
  FirmwareInfo getFirmwareInfo() override;
  void rebootRouter() override;
  int getIdleTimeout() override;
  void setIdleTimeout(int minutes) override;
  SntpConfig getSntpConfig() override;
  void setSntpConfig(const SntpConfig& config) override;
  void changeAdminPassword(const std::string& oldPassword, const std::string& newPassword) override;
  // Like tracerouteHost, this is answered from tools_ rather than the router session.
  std::string pingHost(const std::string& target, CancelSignal signal) override;
  std::string tracerouteHost(const std::string& target, CancelSignal signal) override;

  MacFilterState getMacFilter() override;
  void addMacFilterEntry(const MacFilterEntry& entry) override;
  void editMacFilterEntry(const std::string& mac, const MacFilterEntry& entry) override;
  void removeMacFilterEntry(const std::string& mac) override;
  void setMacFilterPolicy(Band band, MacFilterPolicy policy) override;
  std::vector<ParentalEntry> getParentalControls() override;
  void addParentalEntry(const ParentalEntry& entry) override;
  void editParentalEntry(const ParentalEntry& entry) override;
  void removeParentalEntry(const std::string& id) override;
  void addDohBlockRule(const std::string& targetMac, const std::optional<std::string>& label,
                       const std::vector<std::string>& extraHosts) override;

  DnsConfig getDnsConfig() override;
  void setDnsConfig(const DnsConfig& config) override;
  std::vector<DnsHostMapping> getDnsHostMappings() override;
  void addDnsHostMapping(const NewDnsHostMapping& mapping) override;
  void removeDnsHostMapping(const std::string& id) override;
  std::vector<PortForwardRule> getPortForwardRules() override;
  void addPortForwardRule(const PortForwardRule& rule) override;
  void editPortForwardRule(const PortForwardRule& rule) override;
  void removePortForwardRule(const std::string& id) override;
  DmzConfig getDmzConfig() override;
  void setDmzConfig(const DmzConfig& config) override;
  bool getUpnpEnabled() override;
  void setUpnpEnabled(bool enabled) override;
  bool getIpv6Enabled() override;
  void setIpv6Enabled(bool enabled) override;

 private:
  // A reference, so the HttpState in the context must outlive the adapter. detectRouter passes it
  // to identifyRouter.
  http::HttpState& http_;
  // Only pingHost and tracerouteHost use these; no other operation reads them.
  HostTools tools_;
  // Holds the sign-in state that authenticate, logout and every router data operation share. It is
  // declared after http_, but it is built from context.http, so it does not depend on member
  // order.
  H188aSession session_;
};

// The registry's factory: a new, signed-out adapter for the router at gatewayIp.
std::unique_ptr<RouterAdapter> makeH188aAdapter(const std::string& gatewayIp,
                                                const AdapterContext& context);

}  // namespace quorvel::router::h188a
