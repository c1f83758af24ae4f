#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "routers/contract/cancel_signal.hpp"
#include "routers/contract/records.hpp"
#include "routers/contract/value_sets.hpp"

namespace quorvel::router {

// Receives the sign-in states in the order they occur; never called after a failure.
using ProgressCallback = std::function<void(AuthProgress)>;

// Everything the console asks of a router model. One instance belongs to one router address and
// one sign-in. Operations block the calling worker thread until the router has answered; they
// fail with an AdapterException (or the few plain errors the models name), or let a BridgeError
// from the HTTP bridge pass. Operations of one adapter may be called concurrently: each adapter
// guards its own state and serialises where its model needs it.
//
// Member names are the contract's operation names, so `getWifiInfo` here is the "getWifiInfo"
// that the interface sends to the router engine.
class RouterAdapter {
 public:
  virtual ~RouterAdapter() = default;
  RouterAdapter(const RouterAdapter&) = delete;
  RouterAdapter& operator=(const RouterAdapter&) = delete;

  // The router's address, without scheme and trailing "/". The setter normalises.
  [[nodiscard]] std::string gatewayIp() const;
  void setGatewayIp(std::string_view address);

  // Session and identity.
  virtual void authenticate(const std::string& username, const std::string& password,
                            const ProgressCallback& onProgress) = 0;
  virtual bool isAuthenticated() = 0;
  virtual void logout() = 0;
  virtual RouterInfo detectRouter() = 0;

  // Wi-Fi.
  virtual std::vector<WifiNetwork> getAllWifiNetworks() = 0;
  virtual WifiNetwork getWifiInfo() = 0;
  virtual void changeWifiPassword(const std::string& password, std::optional<Band> band) = 0;
  virtual void changeWifiSsid(const std::string& ssid) = 0;
  virtual void setWifiBandEnabled(Band band, bool enabled) = 0;
  virtual void setSsidHidden(Band band, bool hidden) = 0;
  virtual void setSsidEnabled(const std::string& apInstId, bool enabled) = 0;
  virtual WlanAdvanced getWlanAdvanced() = 0;
  virtual void setWlanAdvanced(const WlanAdvanced& settings) = 0;
  virtual WpsConfig getWpsConfig() = 0;
  virtual void setWpsEnabled(bool enabled) = 0;
  virtual void startWpsPbc() = 0;
  virtual void generateWpsPin() = 0;

  // Devices and LAN.
  virtual std::vector<ConnectedDevice> getConnectedDevices() = 0;
  virtual std::vector<ConnectedDevice> getDhcpLeases() = 0;
  virtual LanIpv4Config getLanIpv4Config() = 0;
  virtual void setLanIpv4Config(const LanIpv4Config& config) = 0;
  virtual std::vector<DhcpBinding> getDhcpBindings() = 0;
  virtual void addDhcpBinding(const DhcpBinding& binding) = 0;
  virtual void removeDhcpBinding(const std::string& mac) = 0;

  // Line, system and tools.
  virtual DslInfo getDslInfo() = 0;
  virtual FirmwareInfo getFirmwareInfo() = 0;
  virtual void rebootRouter() = 0;
  virtual int getIdleTimeout() = 0;
  virtual void setIdleTimeout(int minutes) = 0;
  virtual SntpConfig getSntpConfig() = 0;
  virtual void setSntpConfig(const SntpConfig& config) = 0;
  virtual void changeAdminPassword(const std::string& oldPassword,
                                   const std::string& newPassword) = 0;
  virtual std::string pingHost(const std::string& target, CancelSignal signal) = 0;
  virtual std::string tracerouteHost(const std::string& target, CancelSignal signal) = 0;
  // Reserved: no model offers it, so the default fails with CapabilityNotSupportedException.
  virtual std::string backupConfig();

  // Filters and parental control.
  virtual MacFilterState getMacFilter() = 0;
  virtual void addMacFilterEntry(const MacFilterEntry& entry) = 0;
  virtual void editMacFilterEntry(const std::string& mac, const MacFilterEntry& entry) = 0;
  virtual void removeMacFilterEntry(const std::string& mac) = 0;
  virtual void setMacFilterPolicy(Band band, MacFilterPolicy policy) = 0;
  virtual std::vector<ParentalEntry> getParentalControls() = 0;
  virtual void addParentalEntry(const ParentalEntry& entry) = 0;
  virtual void editParentalEntry(const ParentalEntry& entry) = 0;
  virtual void removeParentalEntry(const std::string& id) = 0;
  virtual void addDohBlockRule(const std::string& targetMac,
                               const std::optional<std::string>& label,
                               const std::vector<std::string>& extraHosts) = 0;

  // Network services.
  virtual DnsConfig getDnsConfig() = 0;
  virtual void setDnsConfig(const DnsConfig& config) = 0;
  virtual std::vector<DnsHostMapping> getDnsHostMappings() = 0;
  virtual void addDnsHostMapping(const NewDnsHostMapping& mapping) = 0;
  virtual void removeDnsHostMapping(const std::string& id) = 0;
  virtual std::vector<PortForwardRule> getPortForwardRules() = 0;
  virtual void addPortForwardRule(const PortForwardRule& rule) = 0;
  virtual void editPortForwardRule(const PortForwardRule& rule) = 0;
  virtual void removePortForwardRule(const std::string& id) = 0;
  virtual DmzConfig getDmzConfig() = 0;
  virtual void setDmzConfig(const DmzConfig& config) = 0;
  virtual bool getUpnpEnabled() = 0;
  virtual void setUpnpEnabled(bool enabled) = 0;
  virtual bool getIpv6Enabled() = 0;
  virtual void setIpv6Enabled(bool enabled) = 0;

 protected:
  // `initialGatewayIp` is stored normalised; the ZTE H188A starts with none.
  explicit RouterAdapter(std::string_view initialGatewayIp = {});

 private:
  mutable std::mutex gateway_mutex_;
  std::string gateway_ip_;
};

}  // namespace quorvel::router
