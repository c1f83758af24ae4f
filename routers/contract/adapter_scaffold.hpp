#pragma once

#include "routers/contract/adapter_errors.hpp"
#include "routers/contract/router_adapter.hpp"

namespace quorvel::router {

// The base of partial adapters: it knows the model's identity and starts at "192.168.1.1".
// `isAuthenticated` answers false and `logout` does nothing; every other operation calls
// `bail()` until the derived adapter overrides it.
class AdapterScaffold : public RouterAdapter {
 public:
  static constexpr const char* kDefaultGatewayIp = "192.168.1.1";

  explicit AdapterScaffold(AdapterMeta meta)
      : RouterAdapter(kDefaultGatewayIp), meta_(std::move(meta)) {}

  [[nodiscard]] const AdapterMeta& meta() const { return meta_; }

  // Fails with AdapterNotImplementedException built from this adapter's identity.
  [[noreturn]] void bail() const { throw AdapterNotImplementedException(meta_); }

  void authenticate(const std::string&, const std::string&, const ProgressCallback&) override {
    bail();
  }
  bool isAuthenticated() override { return false; }
  void logout() override {}
  RouterInfo detectRouter() override { bail(); }

  std::vector<WifiNetwork> getAllWifiNetworks() override { bail(); }
  WifiNetwork getWifiInfo() override { bail(); }
  void changeWifiPassword(const std::string&, std::optional<Band>) override { bail(); }
  void changeWifiSsid(const std::string&) override { bail(); }
  void setWifiBandEnabled(Band, bool) override { bail(); }
  void setSsidHidden(Band, bool) override { bail(); }
  void setSsidEnabled(const std::string&, bool) override { bail(); }
  WlanAdvanced getWlanAdvanced() override { bail(); }
  void setWlanAdvanced(const WlanAdvanced&) override { bail(); }
  WpsConfig getWpsConfig() override { bail(); }
  void setWpsEnabled(bool) override { bail(); }
  void startWpsPbc() override { bail(); }
  void generateWpsPin() override { bail(); }

  std::vector<ConnectedDevice> getConnectedDevices() override { bail(); }
  std::vector<ConnectedDevice> getDhcpLeases() override { bail(); }
  LanIpv4Config getLanIpv4Config() override { bail(); }
  void setLanIpv4Config(const LanIpv4Config&) override { bail(); }
  std::vector<DhcpBinding> getDhcpBindings() override { bail(); }
  void addDhcpBinding(const DhcpBinding&) override { bail(); }
  void removeDhcpBinding(const std::string&) override { bail(); }

  DslInfo getDslInfo() override { bail(); }
  FirmwareInfo getFirmwareInfo() override { bail(); }
  void rebootRouter() override { bail(); }
  int getIdleTimeout() override { bail(); }
  void setIdleTimeout(int) override { bail(); }
  SntpConfig getSntpConfig() override { bail(); }
  void setSntpConfig(const SntpConfig&) override { bail(); }
  void changeAdminPassword(const std::string&, const std::string&) override { bail(); }
  std::string pingHost(const std::string&, CancelSignal) override { bail(); }
  std::string tracerouteHost(const std::string&, CancelSignal) override { bail(); }

  MacFilterState getMacFilter() override { bail(); }
  void addMacFilterEntry(const MacFilterEntry&) override { bail(); }
  void editMacFilterEntry(const std::string&, const MacFilterEntry&) override { bail(); }
  void removeMacFilterEntry(const std::string&) override { bail(); }
  void setMacFilterPolicy(Band, MacFilterPolicy) override { bail(); }
  std::vector<ParentalEntry> getParentalControls() override { bail(); }
  void addParentalEntry(const ParentalEntry&) override { bail(); }
  void editParentalEntry(const ParentalEntry&) override { bail(); }
  void removeParentalEntry(const std::string&) override { bail(); }
  void addDohBlockRule(const std::string&, const std::optional<std::string>&,
                       const std::vector<std::string>&) override {
    bail();
  }

  DnsConfig getDnsConfig() override { bail(); }
  void setDnsConfig(const DnsConfig&) override { bail(); }
  std::vector<DnsHostMapping> getDnsHostMappings() override { bail(); }
  void addDnsHostMapping(const NewDnsHostMapping&) override { bail(); }
  void removeDnsHostMapping(const std::string&) override { bail(); }
  std::vector<PortForwardRule> getPortForwardRules() override { bail(); }
  void addPortForwardRule(const PortForwardRule&) override { bail(); }
  void editPortForwardRule(const PortForwardRule&) override { bail(); }
  void removePortForwardRule(const std::string&) override { bail(); }
  DmzConfig getDmzConfig() override { bail(); }
  void setDmzConfig(const DmzConfig&) override { bail(); }
  bool getUpnpEnabled() override { bail(); }
  void setUpnpEnabled(bool) override { bail(); }
  bool getIpv6Enabled() override { bail(); }
  void setIpv6Enabled(bool) override { bail(); }

 private:
  AdapterMeta meta_;
};

}  // namespace quorvel::router
