/*
 * Defines the contract's closed value sets and converts each value to and from the exact text it
 * has in records and arguments. Each enumeration has a ValueSet specialisation that gives its
 * interface type name, the label a refusal uses, and one text per enumerator in declaration order.
 * to_text and from_text both depend on that order, so adding or moving an enumerator means editing
 * its names array in the same way.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quorvel::router {

// The contract's value sets. Enumerators carry the exact text that travels in records and
// arguments, so `ghz24` is "ghz24" everywhere.

enum class Band { ghz24, ghz5 };
// Unlike Band, this set adds `both`, for MAC filter entries that apply to either radio.
enum class FilterBand { ghz24, ghz5, both };
enum class Security { open, wep, wpa, wpa2, wpa3, mixed };
enum class ConnectionType { wifi, ethernet, unknown };
enum class MacFilterPolicy { allow, deny, off };
enum class ParentalAction { allow, block };
enum class PortProtocol { tcp, udp, both };
// The sign-in stages an adapter can report; progress is not streamed back over the command
// channel.
enum class AuthProgress {
  connecting,
  loadingForm,
  verifying,
  submittingCredentials,
  rehydratingSession
};

// The console's sections, in the shell's order.
enum class Section {
  overview,
  devices,
  dsl,
  speedtest,
  dataUsage,
  wifi,
  wlanAdvanced,
  wps,
  lan,
  dns,
  upnp,
  ipv6,
  idleTimeout,
  bindings,
  portforward,
  dmz,
  mac,
  parental,
  admin,
  firmware,
  sntp,
  diag,
  system,
  settings,
};

// Each set's `name` is its type's name in the interface's contract types, `label` the words a
// refusal uses for it, and `names` its texts in the enumeration's order.
template <class E>
struct ValueSet;

template <>
struct ValueSet<Band> {
  static constexpr std::string_view name = "Band";
  static constexpr std::string_view label = "band";
  static constexpr std::array<std::string_view, 2> names{"ghz24", "ghz5"};
};
template <>
struct ValueSet<FilterBand> {
  static constexpr std::string_view name = "FilterBand";
  static constexpr std::string_view label = "filter band";
  static constexpr std::array<std::string_view, 3> names{"ghz24", "ghz5", "both"};
};
template <>
struct ValueSet<Security> {
  static constexpr std::string_view name = "Security";
  static constexpr std::string_view label = "security";
  static constexpr std::array<std::string_view, 6> names{"open", "wep",  "wpa",
                                                         "wpa2", "wpa3", "mixed"};
};
template <>
struct ValueSet<ConnectionType> {
  static constexpr std::string_view name = "ConnectionType";
  static constexpr std::string_view label = "connection type";
  static constexpr std::array<std::string_view, 3> names{"wifi", "ethernet", "unknown"};
};
template <>
struct ValueSet<MacFilterPolicy> {
  static constexpr std::string_view name = "MacFilterPolicy";
  static constexpr std::string_view label = "MAC filter policy";
  static constexpr std::array<std::string_view, 3> names{"allow", "deny", "off"};
};
template <>
struct ValueSet<ParentalAction> {
  static constexpr std::string_view name = "ParentalAction";
  static constexpr std::string_view label = "parental action";
  static constexpr std::array<std::string_view, 2> names{"allow", "block"};
};
template <>
struct ValueSet<PortProtocol> {
  static constexpr std::string_view name = "PortProtocol";
  static constexpr std::string_view label = "port protocol";
  static constexpr std::array<std::string_view, 3> names{"tcp", "udp", "both"};
};
template <>
struct ValueSet<AuthProgress> {
  static constexpr std::string_view name = "AuthProgress";
  static constexpr std::string_view label = "sign-in progress";
  static constexpr std::array<std::string_view, 5> names{
      "connecting", "loadingForm", "verifying", "submittingCredentials", "rehydratingSession"};
};
template <>
struct ValueSet<Section> {
  // The interface calls this set "SectionId", not "Section" as it is named here.
  static constexpr std::string_view name = "SectionId";
  static constexpr std::string_view label = "section";
  // The size 24 must equal the number of Section enumerators, and the texts must follow the shell
  // order above, because to_text indexes this array by enumerator position.
  static constexpr std::array<std::string_view, 24> names{
      "overview",     "devices",  "dsl",         "speedtest", "dataUsage", "wifi",
      "wlanAdvanced", "wps",      "lan",         "dns",       "upnp",      "ipv6",
      "idleTimeout",  "bindings", "portforward", "dmz",       "mac",       "parental",
      "admin",        "firmware", "sntp",        "diag",      "system",    "settings"};
};

// The exact text of a value.
template <class E>
constexpr std::string_view to_text(E value) {
  // For example, Security::wpa2 is the fourth enumerator, so its index 3 selects "wpa2".
  return ValueSet<E>::names[static_cast<std::size_t>(value)];
}

// The value of an exact text (compared case-sensitively), or none.
template <class E>
constexpr std::optional<E> from_text(std::string_view text) {
  // A linear scan that returns the first exact match. "WPA2" therefore gives nullopt for Security,
  // because the comparison is case-sensitive.
  const auto& names = ValueSet<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == text) return static_cast<E>(i);
  }
  return std::nullopt;
}

}  // namespace quorvel::router
