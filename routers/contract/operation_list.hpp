#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "routers/contract/cancel_signal.hpp"
#include "routers/contract/records.hpp"
#include "routers/contract/value_sets.hpp"

// The adapter contract's operations, listed once. Everything that has to name every operation —
// the adapter interface, a family's operation table, the adapter that runs a family, the router
// engine's decoders and the contract dump the interface is checked against — expands this list
// instead of repeating it, so an operation added here exists everywhere or the build fails.
//
// X(name, Result, (parameters), (arguments), ({"argument names"}), required)
//   name        the contract's operation name, also the C++ member name
//   Result      the result type (void for "nothing")
//   parameters  the parameter list as the adapter interface declares it
//   arguments   the same parameters' names, for forwarding
//   names       the argument names the engine uses in its refusals (a record argument goes by its
//               record name)
//   required    how many leading arguments a caller must give; the rest are optional
#define QUORVEL_ENUMERATE_CONTRACT_OPERATIONS(X)                                                   \
  /* Session and identity. */                                                                      \
  X(authenticate, void,                                                                            \
    (const std::string& username, const std::string& password,                                     \
     const ProgressCallback& onProgress),                                                          \
    (username, password, onProgress), ({"username", "password", "onProgress"}), 2)                 \
  X(isAuthenticated, bool, (), (), ({}), 0)                                                        \
  X(logout, void, (), (), ({}), 0)                                                                 \
  X(detectRouter, RouterInfo, (), (), ({}), 0)                                                     \
  /* Wi-Fi. */                                                                                     \
  X(getAllWifiNetworks, std::vector<WifiNetwork>, (), (), ({}), 0)                                 \
  X(getWifiInfo, WifiNetwork, (), (), ({}), 0)                                                     \
  X(changeWifiPassword, void, (const std::string& password, std::optional<Band> band),             \
    (password, band), ({"password", "band"}), 1)                                                   \
  X(changeWifiSsid, void, (const std::string& ssid), (ssid), ({"ssid"}), 1)                        \
  X(setWifiBandEnabled, void, (Band band, bool enabled), (band, enabled), ({"band", "enabled"}),   \
    2)                                                                                             \
  X(setSsidHidden, void, (Band band, bool hidden), (band, hidden), ({"band", "hidden"}), 2)        \
  X(setSsidEnabled, void, (const std::string& apInstId, bool enabled), (apInstId, enabled),        \
    ({"apInstId", "enabled"}), 2)                                                                  \
  X(getWlanAdvanced, WlanAdvanced, (), (), ({}), 0)                                                \
  X(setWlanAdvanced, void, (const WlanAdvanced& settings), (settings), ({"WlanAdvanced"}), 1)      \
  X(getWpsConfig, WpsConfig, (), (), ({}), 0)                                                      \
  X(setWpsEnabled, void, (bool enabled), (enabled), ({"enabled"}), 1)                              \
  X(startWpsPbc, void, (), (), ({}), 0)                                                            \
  X(generateWpsPin, void, (), (), ({}), 0)                                                         \
  /* Devices and LAN. */                                                                           \
  X(getConnectedDevices, std::vector<ConnectedDevice>, (), (), ({}), 0)                            \
  X(getDhcpLeases, std::vector<ConnectedDevice>, (), (), ({}), 0)                                  \
  X(getLanIpv4Config, LanIpv4Config, (), (), ({}), 0)                                              \
  X(setLanIpv4Config, void, (const LanIpv4Config& config), (config), ({"LanIpv4Config"}), 1)       \
  X(getDhcpBindings, std::vector<DhcpBinding>, (), (), ({}), 0)                                    \
  X(addDhcpBinding, void, (const DhcpBinding& binding), (binding), ({"DhcpBinding"}), 1)           \
  X(removeDhcpBinding, void, (const std::string& mac), (mac), ({"mac"}), 1)                        \
  /* Line, system and tools. */                                                                    \
  X(getDslInfo, DslInfo, (), (), ({}), 0)                                                          \
  X(getFirmwareInfo, FirmwareInfo, (), (), ({}), 0)                                                \
  X(rebootRouter, void, (), (), ({}), 0)                                                           \
  X(getIdleTimeout, int, (), (), ({}), 0)                                                          \
  X(setIdleTimeout, void, (int minutes), (minutes), ({"minutes"}), 1)                              \
  X(getSntpConfig, SntpConfig, (), (), ({}), 0)                                                    \
  X(setSntpConfig, void, (const SntpConfig& config), (config), ({"SntpConfig"}), 1)                \
  X(changeAdminPassword, void, (const std::string& oldPassword, const std::string& newPassword),   \
    (oldPassword, newPassword), ({"oldPassword", "newPassword"}), 2)                               \
  X(pingHost, std::string, (const std::string& target, CancelSignal signal), (target, signal),     \
    ({"target", "signal"}), 1)                                                                     \
  X(tracerouteHost, std::string, (const std::string& target, CancelSignal signal),                 \
    (target, signal), ({"target", "signal"}), 1)                                                   \
  X(backupConfig, std::string, (), (), ({}), 0)                                                    \
  /* Filters and parental control. */                                                              \
  X(getMacFilter, MacFilterState, (), (), ({}), 0)                                                 \
  X(addMacFilterEntry, void, (const MacFilterEntry& entry), (entry), ({"MacFilterEntry"}), 1)      \
  X(editMacFilterEntry, void, (const std::string& mac, const MacFilterEntry& entry), (mac, entry), \
    ({"mac", "MacFilterEntry"}), 2)                                                                \
  X(removeMacFilterEntry, void, (const std::string& mac), (mac), ({"mac"}), 1)                     \
  X(setMacFilterPolicy, void, (Band band, MacFilterPolicy policy), (band, policy),                 \
    ({"band", "policy"}), 2)                                                                       \
  X(getParentalControls, std::vector<ParentalEntry>, (), (), ({}), 0)                              \
  X(addParentalEntry, void, (const ParentalEntry& entry), (entry), ({"ParentalEntry"}), 1)         \
  X(editParentalEntry, void, (const ParentalEntry& entry), (entry), ({"ParentalEntry"}), 1)        \
  X(removeParentalEntry, void, (const std::string& id), (id), ({"id"}), 1)                         \
  X(addDohBlockRule, void,                                                                         \
    (const std::string& targetMac, const std::optional<std::string>& label,                        \
     const std::vector<std::string>& extraHosts),                                                  \
    (targetMac, label, extraHosts), ({"targetMac", "label", "extraHosts"}), 1)                     \
  /* Network services. */                                                                          \
  X(getDnsConfig, DnsConfig, (), (), ({}), 0)                                                      \
  X(setDnsConfig, void, (const DnsConfig& config), (config), ({"DnsConfig"}), 1)                   \
  X(getDnsHostMappings, std::vector<DnsHostMapping>, (), (), ({}), 0)                              \
  X(addDnsHostMapping, void, (const NewDnsHostMapping& mapping), (mapping), ({"mapping"}), 1)      \
  X(removeDnsHostMapping, void, (const std::string& id), (id), ({"id"}), 1)                        \
  X(getPortForwardRules, std::vector<PortForwardRule>, (), (), ({}), 0)                            \
  X(addPortForwardRule, void, (const PortForwardRule& rule), (rule), ({"PortForwardRule"}), 1)     \
  X(editPortForwardRule, void, (const PortForwardRule& rule), (rule), ({"PortForwardRule"}), 1)    \
  X(removePortForwardRule, void, (const std::string& id), (id), ({"id"}), 1)                       \
  X(getDmzConfig, DmzConfig, (), (), ({}), 0)                                                      \
  X(setDmzConfig, void, (const DmzConfig& config), (config), ({"DmzConfig"}), 1)                   \
  X(getUpnpEnabled, bool, (), (), ({}), 0)                                                         \
  X(setUpnpEnabled, void, (bool enabled), (enabled), ({"enabled"}), 1)                             \
  X(getIpv6Enabled, bool, (), (), ({}), 0)                                                         \
  X(setIpv6Enabled, void, (bool enabled), (enabled), ({"enabled"}), 1)

// Removes the parentheses around an argument list: QUORVEL_UNPARENTHESIZE (a, b) → a, b.
#define QUORVEL_UNPARENTHESIZE(...) __VA_ARGS__
// The same with a leading comma when the list is not empty, for appending to other arguments:
// f(session QUORVEL_COMMA_ARGUMENTS (a, b)) → f(session, a, b); an empty list adds nothing.
#define QUORVEL_COMMA_ARGUMENTS(...) __VA_OPT__(, ) __VA_ARGS__

namespace quorvel::router {

// Receives the sign-in states in the order they occur; never called after a failure.
using ProgressCallback = std::function<void(AuthProgress)>;

// One identifier per contract operation, in the list's order.
enum class OperationId {
#define QUORVEL_OPERATION_ID(name, Result, parameters, arguments, names, required) name,
  QUORVEL_ENUMERATE_CONTRACT_OPERATIONS(QUORVEL_OPERATION_ID)
#undef QUORVEL_OPERATION_ID
};

// The contract name of an operation ("getWifiInfo").
[[nodiscard]] std::string_view operation_name(OperationId id);

}  // namespace quorvel::router
