/*
 * Pairs each contract record with a compile-time tuple of entries that give a member's contract
 * name and where to find it, and walks that tuple to visit members in list order. A Field entry
 * reads and writes a stored member through a member pointer. A DerivedField entry can only read,
 * through a const getter. The factory functions build these entries, so each RecordFields
 * specialisation can list them in a deduced std::tuple. for_each_field is the walker and holds a
 * static_assert: it counts a record's stored members by trying brace initialisation with more and
 * more placeholders, then requires the list to name that many stored members, none of them twice.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "routers/contract/records.hpp"

// Each contract record's members, listed once, in the order they travel. The JSON writer and
// reader walk these lists, the contract dump describes them for the interface's drift check, and
// a build-time count keeps every list as long as its structure, so a member added to a record
// without its entry here fails the build instead of silently staying off the wire.
namespace quorvel::router {

// One stored member: its contract name and where it lives in the record.
template <class Record, class Member>
struct Field {
  using record_type = Record;
  using member_type = Member;

  // The key this member goes by when it travels and in the contract dump; every list below uses
  // the C++ member's own name.
  std::string_view name;
  // A pointer to data member, so one entry serves every record instance; same_member compares
  // these pointers to find an entry listed twice.
  Member Record::*member;
  // A caller may leave the member out when it sends the record (a router-chosen id when adding);
  // the record's default then stands. Absent and required otherwise.
  bool absent_keeps_default = false;

  // Both overloads return references into the record, so a reader can assign straight into the
  // member and a writer reads it without a copy.
  [[nodiscard]] const Member& get(const Record& record) const { return record.*member; }
  [[nodiscard]] Member& get(Record& record) const { return record.*member; }
};

// A member the record computes from its stored ones (MacFilterState's `policy`): written out so
// the interface can read it, never read back since the stored member already says it.
template <class Record, class Value>
struct DerivedField {
  using record_type = Record;
  using member_type = Value;

  std::string_view name;
  // A pointer to a const member function that returns by value; with no member pointer, a
  // DerivedField never takes part in the duplicate check.
  Value (Record::*getter)() const;

  // Calls the getter on each visit, so the value reflects the stored members at that moment; there
  // is no non-const get, so nothing can write through it.
  [[nodiscard]] Value get(const Record& record) const { return (record.*getter)(); }
};

// Record and Member are deduced from the member pointer, so field("ssid", &WifiNetwork::ssid)
// yields a Field for WifiNetwork typed like ssid.
template <class Record, class Member>
constexpr Field<Record, Member> field(std::string_view name, Member Record::*member) {
  // Aggregate initialisation in declaration order: name, member, then absent_keeps_default.
  return {name, member, false};
}

// Like field but sets absent_keeps_default; the lists below use it only for the id of
// ParentalEntry and of PortForwardRule.
template <class Record, class Member>
constexpr Field<Record, Member> field_or_default(std::string_view name, Member Record::*member) {
  return {name, member, true};
}

// Value is deduced from the getter's return type, so the written value has whatever type the
// getter returns.
template <class Record, class Value>
constexpr DerivedField<Record, Value> derived(std::string_view name,
                                              Value (Record::*getter)() const) {
  return {name, getter};
}

namespace detail {
// contract_type_name uses this trait and is_optional to recognise lists and optionals and recurse
// into their value_type; each matches only the exact std::vector<T> or std::optional<T> form.
template <class T>
struct is_vector : std::false_type {};
template <class T>
struct is_vector<std::vector<T>> : std::true_type {};
template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};
}  // namespace detail

// Marks DerivedField entries by type, so the length count and the duplicate check can leave
// computed members out.
template <class F>
constexpr bool kIsDerivedField = false;
template <class Record, class Value>
constexpr bool kIsDerivedField<DerivedField<Record, Value>> = true;

// Specialised once per record: `name` is the record's contract name, `fields` its member list.
template <class Record>
struct RecordFields;

// Any type whose RecordFields specialisation provides both name and fields satisfies this;
// contract_type_name relies on it to give a record its contract name.
template <class T>
concept ContractRecord = requires {
  { RecordFields<T>::name } -> std::convertible_to<std::string_view>;
  RecordFields<T>::fields;
};

// In every specialisation, the entry order is the order the members travel in.
template <>
struct RecordFields<AdapterMeta> {
  static constexpr std::string_view name = "AdapterMeta";
  static constexpr std::tuple fields{
      field("adapterId", &AdapterMeta::adapterId),
      field("vendor", &AdapterMeta::vendor),
      field("model", &AdapterMeta::model),
  };
};

template <>
struct RecordFields<RouterCapabilities> {
  static constexpr std::string_view name = "RouterCapabilities";
  static constexpr std::tuple fields{
      field("readWifi", &RouterCapabilities::readWifi),
      field("changeWifiPassword", &RouterCapabilities::changeWifiPassword),
      field("changeWifiSsid", &RouterCapabilities::changeWifiSsid),
      field("listDevices", &RouterCapabilities::listDevices),
      field("reboot", &RouterCapabilities::reboot),
      field("readDsl", &RouterCapabilities::readDsl),
      field("supportedSections", &RouterCapabilities::supportedSections),
  };
};

template <>
struct RecordFields<RouterInfo> {
  static constexpr std::string_view name = "RouterInfo";
  // capabilities holds a whole record, which contract_type_name names as RouterCapabilities.
  static constexpr std::tuple fields{
      field("gatewayIp", &RouterInfo::gatewayIp),
      field("manufacturer", &RouterInfo::manufacturer),
      field("model", &RouterInfo::model),
      field("firmwareVersion", &RouterInfo::firmwareVersion),
      field("isp", &RouterInfo::isp),
      field("capabilities", &RouterInfo::capabilities),
  };
};

template <>
struct RecordFields<WifiNetwork> {
  static constexpr std::string_view name = "WifiNetwork";
  static constexpr std::tuple fields{
      field("ssid", &WifiNetwork::ssid),         field("password", &WifiNetwork::password),
      field("band", &WifiNetwork::band),         field("enabled", &WifiNetwork::enabled),
      field("security", &WifiNetwork::security), field("apInstId", &WifiNetwork::apInstId),
      field("hidden", &WifiNetwork::hidden),
  };
};

template <>
struct RecordFields<ConnectedDevice> {
  static constexpr std::string_view name = "ConnectedDevice";
  static constexpr std::tuple fields{
      field("mac", &ConnectedDevice::mac),
      field("ip", &ConnectedDevice::ip),
      field("hostname", &ConnectedDevice::hostname),
      field("friendlyName", &ConnectedDevice::friendlyName),
      field("connectionType", &ConnectedDevice::connectionType),
      field("isOnline", &ConnectedDevice::isOnline),
      field("lastSeen", &ConnectedDevice::lastSeen),
  };
};

template <>
struct RecordFields<DslInfo> {
  static constexpr std::string_view name = "DslInfo";
  static constexpr std::tuple fields{
      field("lineStatus", &DslInfo::lineStatus),
      field("downstreamMbps", &DslInfo::downstreamMbps),
      field("upstreamMbps", &DslInfo::upstreamMbps),
      field("downstreamMaxMbps", &DslInfo::downstreamMaxMbps),
      field("upstreamMaxMbps", &DslInfo::upstreamMaxMbps),
      field("snrMargin", &DslInfo::snrMargin),
      field("snrMarginUp", &DslInfo::snrMarginUp),
      field("attenuationDown", &DslInfo::attenuationDown),
      field("attenuationUp", &DslInfo::attenuationUp),
      field("powerDown", &DslInfo::powerDown),
      field("powerUp", &DslInfo::powerUp),
      field("crcErrorsDown", &DslInfo::crcErrorsDown),
      field("crcErrorsUp", &DslInfo::crcErrorsUp),
      field("fecErrors", &DslInfo::fecErrors),
      field("linkRetrains", &DslInfo::linkRetrains),
      field("uptime", &DslInfo::uptime),
      field("mode", &DslInfo::mode),
      field("profile", &DslInfo::profile),
  };
};

template <>
struct RecordFields<FirmwareInfo> {
  static constexpr std::string_view name = "FirmwareInfo";
  static constexpr std::tuple fields{
      field("deviceType", &FirmwareInfo::deviceType),
      field("serialNumber", &FirmwareInfo::serialNumber),
      field("hardwareVersion", &FirmwareInfo::hardwareVersion),
      field("softwareVersion", &FirmwareInfo::softwareVersion),
      field("bootVersion", &FirmwareInfo::bootVersion),
  };
};

template <>
struct RecordFields<MacFilterEntry> {
  static constexpr std::string_view name = "MacFilterEntry";
  static constexpr std::tuple fields{
      field("mac", &MacFilterEntry::mac),
      field("alias", &MacFilterEntry::alias),
      field("band", &MacFilterEntry::band),
  };
};

template <>
struct RecordFields<MacFilterState> {
  static constexpr std::string_view name = "MacFilterState";
  // Four entries, but the length check skips the derived policy entry, so only three stored
  // members count against MacFilterState's length.
  static constexpr std::tuple fields{
      field("policy24", &MacFilterState::policy24),
      field("policy5", &MacFilterState::policy5),
      derived("policy", &MacFilterState::policy),
      field("devices", &MacFilterState::devices),
  };
};

template <>
struct RecordFields<ParentalEntry> {
  static constexpr std::string_view name = "ParentalEntry";
  // Only id may be left out when a caller sends this record, which keeps the record's default; the
  // other six entries are required.
  static constexpr std::tuple fields{
      field_or_default("id", &ParentalEntry::id),
      field("targetMac", &ParentalEntry::targetMac),
      field("daysOfWeek", &ParentalEntry::daysOfWeek),
      field("startTime", &ParentalEntry::startTime),
      field("endTime", &ParentalEntry::endTime),
      field("action", &ParentalEntry::action),
      field("label", &ParentalEntry::label),
  };
};

template <>
struct RecordFields<DnsConfig> {
  static constexpr std::string_view name = "DnsConfig";
  static constexpr std::tuple fields{
      field("useIsp", &DnsConfig::useIsp),
      field("primary", &DnsConfig::primary),
      field("secondary", &DnsConfig::secondary),
  };
};

template <>
struct RecordFields<PortForwardRule> {
  static constexpr std::string_view name = "PortForwardRule";
  // As with ParentalEntry, only id may be absent on input; the other eight entries are required.
  static constexpr std::tuple fields{
      field_or_default("id", &PortForwardRule::id),
      field("name", &PortForwardRule::name),
      field("enabled", &PortForwardRule::enabled),
      field("protocol", &PortForwardRule::protocol),
      field("externalStart", &PortForwardRule::externalStart),
      field("externalEnd", &PortForwardRule::externalEnd),
      field("internalStart", &PortForwardRule::internalStart),
      field("internalEnd", &PortForwardRule::internalEnd),
      field("internalHost", &PortForwardRule::internalHost),
  };
};

template <>
struct RecordFields<WlanAdvanced> {
  static constexpr std::string_view name = "WlanAdvanced";
  static constexpr std::tuple fields{
      field("channel24", &WlanAdvanced::channel24),
      field("channel5", &WlanAdvanced::channel5),
      field("bandwidth24", &WlanAdvanced::bandwidth24),
      field("bandwidth5", &WlanAdvanced::bandwidth5),
      field("bandSteering", &WlanAdvanced::bandSteering),
  };
};

template <>
struct RecordFields<WpsConfig> {
  static constexpr std::string_view name = "WpsConfig";
  static constexpr std::tuple fields{
      field("enabled", &WpsConfig::enabled),
      field("pin", &WpsConfig::pin),
      field("lastSession", &WpsConfig::lastSession),
  };
};

template <>
struct RecordFields<LanIpv4Config> {
  static constexpr std::string_view name = "LanIpv4Config";
  static constexpr std::tuple fields{
      field("gatewayIp", &LanIpv4Config::gatewayIp),
      field("subnetMask", &LanIpv4Config::subnetMask),
      field("dhcpEnabled", &LanIpv4Config::dhcpEnabled),
      field("dhcpStart", &LanIpv4Config::dhcpStart),
      field("dhcpEnd", &LanIpv4Config::dhcpEnd),
      field("leaseSeconds", &LanIpv4Config::leaseSeconds),
  };
};

template <>
struct RecordFields<DhcpBinding> {
  static constexpr std::string_view name = "DhcpBinding";
  static constexpr std::tuple fields{
      field("mac", &DhcpBinding::mac),
      field("ip", &DhcpBinding::ip),
      field("alias", &DhcpBinding::alias),
  };
};

template <>
struct RecordFields<DnsHostMapping> {
  static constexpr std::string_view name = "DnsHostMapping";
  // Unlike ParentalEntry and PortForwardRule, id is required here; addDnsHostMapping takes
  // NewDnsHostMapping, which has no id at all.
  static constexpr std::tuple fields{
      field("id", &DnsHostMapping::id),
      field("hostname", &DnsHostMapping::hostname),
      field("ip", &DnsHostMapping::ip),
  };
};

template <>
struct RecordFields<NewDnsHostMapping> {
  static constexpr std::string_view name = "NewDnsHostMapping";
  static constexpr std::tuple fields{
      field("hostname", &NewDnsHostMapping::hostname),
      field("ip", &NewDnsHostMapping::ip),
  };
};

template <>
struct RecordFields<SntpConfig> {
  static constexpr std::string_view name = "SntpConfig";
  static constexpr std::tuple fields{
      field("currentLocalTime", &SntpConfig::currentLocalTime),
      field("zoneIndex", &SntpConfig::zoneIndex),
      field("ntpServers", &SntpConfig::ntpServers),
      field("pollIntervalSec", &SntpConfig::pollIntervalSec),
      field("dscp", &SntpConfig::dscp),
      field("daylightSaving", &SntpConfig::daylightSaving),
  };
};

template <>
struct RecordFields<DmzConfig> {
  static constexpr std::string_view name = "DmzConfig";
  static constexpr std::tuple fields{
      field("enabled", &DmzConfig::enabled),
      field("internalClient", &DmzConfig::internalClient),
  };
};

// ---- The build-time length check ---------------------------------------------------------------

namespace detail {

// Converts to any member type, so a record's brace initialisation tells how many members it has.
struct AnyMember {
  template <class T>
  operator T() const;  // never defined: only used in unevaluated checks
};

template <class Record, std::size_t... I>
constexpr bool brace_initialisable(std::index_sequence<I...>) {
  return requires {
    Record{(static_cast<void>(I), AnyMember{})...};
  };
}

// The number of stored members of an aggregate: the most initialisers its braces accept.
template <class Record, std::size_t N = 0>
constexpr std::size_t stored_member_count() {
  // Tries N+1 initialisers. For a record with three stored members, one, two and three succeed and
  // four is rejected, so the recursion stops and returns 3.
  if constexpr (brace_initialisable<Record>(std::make_index_sequence<N + 1>{})) {
    return stored_member_count<Record, N + 1>();
  } else {
    return N;
  }
}

template <ContractRecord Record>
constexpr std::size_t listed_member_count() {
  // Counts by entry type alone: each Field adds one and each DerivedField adds zero, so
  // MacFilterState's four entries count as three.
  return std::apply(
      [](const auto&... each) {
        return (std::size_t{0} + ... + (kIsDerivedField<std::decay_t<decltype(each)>> ? 0 : 1));
      },
      RecordFields<Record>::fields);
}

template <class A, class B>
constexpr bool same_member(const A& a, const B& b) {
  // Entries of different types, or derived entries, cannot name the same stored member; entries of
  // the same Field type compare their member pointers.
  if constexpr (std::is_same_v<A, B> && !kIsDerivedField<A>) {
    return a.member == b.member;
  } else {
    return false;
  }
}

// How many entries of the list name the same stored member as entry I (itself included).
template <class Record, std::size_t I, std::size_t... J>
constexpr std::size_t entries_naming_member_of(std::index_sequence<J...>) {
  // Binds a reference to the static constexpr tuple, so std::get on it stays a constant expression
  // inside the fold.
  constexpr const auto& fields = RecordFields<Record>::fields;
  return (std::size_t{0} + ... + (same_member(std::get<I>(fields), std::get<J>(fields)) ? 1 : 0));
}

// No stored member listed twice, which would let the count pass with another one left out.
template <class Record, std::size_t... I>
constexpr bool lists_each_member_once(std::index_sequence<I...> all) {
  // A count above one for any entry fails the whole check. For example, listing ssid twice and
  // dropping password keeps WifiNetwork at seven entries, but gives ssid a count of two.
  return ((entries_naming_member_of<Record, I>(all) <= 1) && ...);
}

// Both conditions must hold: the non-derived entry count equals the brace-initialisation count,
// and no stored member appears twice.
template <ContractRecord Record>
constexpr bool lists_every_member =
    listed_member_count<Record>() == stored_member_count<Record>() &&
    lists_each_member_once<Record>(
        std::make_index_sequence<std::tuple_size_v<decltype(RecordFields<Record>::fields)>>{});

}  // namespace detail

// Calls `visit(field)` for each entry of a record's list, in order. Every record that travels
// is walked through here, so this is where its list is held to the record's length.
template <ContractRecord Record, class Visit>
constexpr void for_each_field(Visit&& visit) {
  // Evaluated on each instantiation, so the first walk of a record whose list falls short stops
  // the build with this message.
  static_assert(detail::lists_every_member<Record>,
                "a member of this record is missing from its list in record_fields.hpp");
  // The comma fold calls visit on the entries left to right, in the list's order; visit must
  // accept every entry type in the tuple, Field and DerivedField alike.
  std::apply([&visit](const auto&... each) { (visit(each), ...); }, RecordFields<Record>::fields);
}

}  // namespace quorvel::router
