/*
 * Turns the HG8145's script-built device lists into ConnectedDevice records. parse_script_records
 * gives each `new USERDevice(...)` or `new DHCPInfo(...)` call as named fields, and records whose
 * MAC fails is_mac_address are dropped. The remaining records get an upper-case MAC, an IP, a
 * connection type, a name and the caller's timestamp. Names pass through clean_device_name, which
 * drops the dashes and placeholder words the router writes in place of a name. first_record_fields
 * lists a list's field names for logging.
 */
#include "routers/huawei-hg8145/data/device_lists.hpp"

#include <array>
#include <cctype>

#include "host/core/ascii.hpp"
#include "routers/common/regex.hpp"
#include "routers/huawei-hg8145/data/page_script.hpp"

namespace quorvel::router::hg8145 {
namespace {

// Upper-casing is ASCII only; it is used for MACs and for case-blind comparison of router words.
std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// How a LAN device record says the device is attached: the port type first, then the port.
ConnectionType lan_connection(const ScriptRecord& record) {
  // PortType decides first. For example, "wlan" gives wifi and "LAN2" gives ethernet, while a bare
  // "LAN" falls through to the Port field.
  const std::string portType = upper_ascii(field_of(record, "PortType"));
  if (portType == "WIFI" || portType == "WLAN" || portType == "WIRELESS") {
    return ConnectionType::wifi;
  }
  if (portType == "ETHERNET" || (portType.starts_with("LAN") && portType.size() > 3 &&
                                 std::isdigit(static_cast<unsigned char>(portType[3])) != 0)) {
    return ConnectionType::ethernet;
  }
  const std::string port = upper_ascii(field_of(record, "Port"));
  // "SSID1" and the like mean wifi. "LAN0" is kept out of ethernet and, like any port not
  // recognised, ends as wifi.
  if (port.starts_with("SSID")) return ConnectionType::wifi;
  if (port.starts_with("LAN") && port != "LAN0") return ConnectionType::ethernet;
  // This is the default when neither field settles the type.
  return ConnectionType::wifi;
}

}  // namespace

bool is_mac_address(std::string_view text) {
  static const Regex mac(R"(^[0-9A-Fa-f]{2}(?::[0-9A-Fa-f]{2}){5}$)");
  return mac.contains(text);
}

bool is_ipv4_address(std::string_view text) {
  static const Regex ipv4(R"(^\d{1,3}(?:\.\d{1,3}){3}$)");
  return ipv4.contains(text);
}

std::optional<std::string> clean_device_name(std::string_view name) {
  // The name is trimmed first, so "  --  " and " dhcp " are both treated as placeholders.
  const std::string_view trimmed = trim(name);
  static constexpr std::array<std::string_view, 4> kDashes{"", "--", "\u2014", "-"};
  for (const auto dash : kDashes) {
    if (trimmed == dash) return std::nullopt;
  }
  static constexpr std::array<std::string_view, 9> kPlaceholders{
      "DHCP", "STATIC", "MANUAL", "AUTO", "NONE", "IPV4", "IPV6", "UNKNOWN", "N/A"};
  // Placeholders match in any case, so "Unknown" and "n/a" both give none.
  const std::string upper = upper_ascii(trimmed);
  for (const auto placeholder : kPlaceholders) {
    if (upper == placeholder) return std::nullopt;
  }
  return std::string(trimmed);
}

std::vector<ConnectedDevice> parse_lan_devices(std::string_view page, std::int64_t now) {
  std::vector<ConnectedDevice> devices;
  for (const auto& record : parse_script_records(page, "USERDevice")) {
    const std::string mac = field_of(record, "MacAddr");
    if (!is_mac_address(mac)) continue;
    ConnectedDevice device;
    device.mac = upper_ascii(mac);
    device.ip = field_of(record, "IpAddr");
    device.connectionType = lan_connection(record);
    // A status that mentions offline or inactive, in any case, marks the device offline. An empty
    // status counts as online.
    const std::string status = lower_ascii(field_of(record, "DevStatus"));
    device.isOnline =
        status.find("offline") == std::string::npos && status.find("inactive") == std::string::npos;
    const auto alias = clean_device_name(field_of(record, "UserDevAlias"));
    const auto host = clean_device_name(field_of(record, "HostName"));
    const auto type = clean_device_name(field_of(record, "DevType"));
    // Names are preferred in this order: alias, then host name, then device type. For example, no
    // alias and HostName "phone" gives "phone".
    device.hostname = alias ? alias : host ? host : type;
    // friendlyName is set only when the alias differs from the host name, so an alias equal to the
    // host name is not repeated.
    if (alias && alias != host) device.friendlyName = alias;
    device.lastSeen = now;
    devices.push_back(std::move(device));
  }
  return devices;
}

std::vector<ConnectedDevice> parse_dhcp_leases(std::string_view page, std::int64_t now) {
  std::vector<ConnectedDevice> leases;
  for (const auto& record : parse_script_records(page, "DHCPInfo")) {
    const std::string mac = field_of(record, "mac");
    if (!is_mac_address(mac)) continue;
    ConnectedDevice lease;
    lease.mac = upper_ascii(mac);
    lease.ip = field_of(record, "ip");
    // A lease is wired when its interface type is "802.3" or contains "eth" or "lan" in any case.
    // Anything else, including an empty value, counts as wifi.
    const std::string interface = lower_ascii(field_of(record, "interfacetype"));
    lease.connectionType = interface == "802.3" || interface.find("eth") != std::string::npos ||
                                   interface.find("lan") != std::string::npos
                               ? ConnectionType::ethernet
                               : ConnectionType::wifi;
    const auto name = clean_device_name(field_of(record, "name"));
    lease.hostname = name ? name : clean_device_name(field_of(record, "devtype"));
    // Lease records carry no status field, so every lease is taken as online.
    lease.isOnline = true;
    lease.lastSeen = now;
    leases.push_back(std::move(lease));
  }
  return leases;
}

std::string first_record_fields(std::string_view page, std::string_view name) {
  const auto records = parse_script_records(page, name);
  std::string fields;
  if (records.empty()) return fields;
  // Field names follow the parameter order of the list's function declaration; for example,
  // parameters a and b give "a,b".
  for (const auto& [field, value] : records.front()) {
    (void)value;
    if (!fields.empty()) fields += ",";
    fields += field;
  }
  return fields;
}

}  // namespace quorvel::router::hg8145
