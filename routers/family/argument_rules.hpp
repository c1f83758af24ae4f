#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "routers/contract/operation_list.hpp"

namespace quorvel::router {

// The rules that hold for every router, checked once in front of every family's operations, so a
// value no radio or network could take is refused the same way whatever the model and before
// anything is sent. Each throws OperationFailedException of kind invalidValue naming the field.
namespace rules {

// 1 to 32 characters, and at most 32 bytes: an 802.11 network name is 32 octets on the air.
void wifi_name(const std::string& ssid);
// 8 to 63 characters (a WPA passphrase).
void wifi_passphrase(const std::string& passphrase);
// Six pairs of hex digits joined by ":" or "-". An empty address is left to the family, which
// has its own words for a missing one.
void mac_address(std::string_view field, const std::string& mac);
// A dotted IPv4 address; empty is left to the family as above.
void ipv4_address(std::string_view field, const std::string& address);
void optional_ipv4_address(std::string_view field, const std::optional<std::string>& address);

}  // namespace rules

// The contract-wide checks of one operation's arguments; operations without rules pass.
template <OperationId id, class... Arguments>
void check_arguments(const Arguments&... arguments) {
  using enum OperationId;
  const auto first = [](const auto& head, const auto&...) -> const auto& {
    return head;
  };
  if constexpr (id == changeWifiSsid) {
    rules::wifi_name(arguments...);
  } else if constexpr (id == changeWifiPassword) {
    rules::wifi_passphrase(first(arguments...));
  } else if constexpr (id == removeDhcpBinding || id == removeMacFilterEntry) {
    rules::mac_address("mac", arguments...);
  } else if constexpr (id == addDhcpBinding) {
    const auto& binding = first(arguments...);
    rules::mac_address("mac", binding.mac);
    rules::ipv4_address("ip", binding.ip);
  } else if constexpr (id == addMacFilterEntry) {
    rules::mac_address("mac", first(arguments...).mac);
  } else if constexpr (id == editMacFilterEntry) {
    const auto check = [](const std::string& mac, const auto& entry) {
      rules::mac_address("mac", mac);
      rules::mac_address("mac", entry.mac);
    };
    check(arguments...);
  } else if constexpr (id == addParentalEntry || id == editParentalEntry) {
    rules::mac_address("targetMac", first(arguments...).targetMac);
  } else if constexpr (id == addDohBlockRule) {
    rules::mac_address("targetMac", first(arguments...));
  } else if constexpr (id == setLanIpv4Config) {
    const auto& config = first(arguments...);
    rules::ipv4_address("gatewayIp", config.gatewayIp);
    rules::ipv4_address("subnetMask", config.subnetMask);
    rules::ipv4_address("dhcpStart", config.dhcpStart);
    rules::ipv4_address("dhcpEnd", config.dhcpEnd);
  } else if constexpr (id == setDnsConfig) {
    const auto& config = first(arguments...);
    rules::optional_ipv4_address("primary", config.primary);
    rules::optional_ipv4_address("secondary", config.secondary);
  } else if constexpr (id == addDnsHostMapping) {
    rules::ipv4_address("ip", first(arguments...).ip);
  } else if constexpr (id == addPortForwardRule || id == editPortForwardRule) {
    rules::ipv4_address("internalHost", first(arguments...).internalHost);
  } else if constexpr (id == setDmzConfig) {
    rules::ipv4_address("internalClient", first(arguments...).internalClient);
  }
}

}  // namespace quorvel::router
