// Connected devices, DHCP leases, LAN and DHCP server, reservations and local DNS names.
#include <algorithm>

#include "sim/zte-h188a/h188a_tags.hpp"
#include "sim/zte-h188a/h188a_validate.hpp"

namespace quorvel::sim::h188a {

namespace {

// Capacity limits on reservations and local DNS names; post_binding and post_dns_host test them
// only after format and conflict checks, so a duplicate is reported as a conflict even when the
// list is already full.
constexpr size_t kMaxBindings = 32;
constexpr size_t kMaxDnsHosts = 32;

// Booleans go out as the "1"/"0" text that the forms also send back and parse_flag reads.
std::string flag(bool on) {
  return on ? "1" : "0";
}

// Prefix test: rfind anchored at position 0 matches only when access_type begins with "WLAN", so
// any other access type counts as wired.
bool is_wifi(const AccessDevice& d) {
  return d.access_type.rfind("WLAN", 0) == 0;
}

// The device list is asked for by kind; the page always asks for ALL.
std::vector<XmlObject> read_access_devices(const H188aState& s, const FormPairs& query) {
  // A kind other than "ALL", "WLAN" or "LAN" (including an absent field) matches no device and
  // yields an empty OBJ_ACCESSDEV_ID object.
  const std::string kind = field(query, "DeveiceType");
  XmlObject devices{"OBJ_ACCESSDEV_ID", {}};
  int index = 0;
  for (const auto& d : s.devices) {
    // The index advances before the filter, so instance ids follow each device's position in
    // s.devices. With kind "WLAN" and only the third device on Wi-Fi, the single entry is still
    // DEV.HOST3.
    ++index;
    const bool wanted =
        kind == "ALL" || (kind == "WLAN" && is_wifi(d)) || (kind == "LAN" && !is_wifi(d));
    if (!wanted) continue;
    devices.instances.push_back({{"_InstID", "DEV.HOST" + std::to_string(index)},
                                 {"MACAddress", d.mac},
                                 {"IPAddress", d.ip},
                                 {"HostName", d.hostname},
                                 {"AccessType", d.access_type}});
  }
  // Always one object, even with no instances, so the page gets the object name either way.
  return {devices};
}

std::vector<XmlObject> read_leases(const H188aState& s, const FormPairs&) {
  XmlObject leases{"OBJ_DHCPHOSTINFO_ID", {}};
  int index = 0;
  for (const auto& l : s.leases) {
    // Lease instances are numbered from 1 in list order and every key gets the object-name prefix.
    // ExpiredTime is the remaining seconds as plain decimal text.
    leases.instances.push_back(with_prefix(
        "OBJ_DHCPHOSTINFO_ID.", {{"_OBJ_InstID", "IGD.LD1.HOSTINFO" + std::to_string(++index)},
                                 {"MACAddr", l.mac},
                                 {"IPAddr", l.ip},
                                 {"HostName", l.hostname},
                                 {"PhyPortName", l.port_name},
                                 {"ExpiredTime", std::to_string(l.expires_in_seconds)}}));
  }
  return {leases};
}

std::vector<XmlObject> read_lan(const H188aState& s, const FormPairs&) {
  const LanSettings& l = s.lan;
  // IPRouters repeats the LAN address, so the gateway handed out is always the router itself and
  // has no setting of its own.
  return {{"OBJ_DHCPBASICCFG_ID",
           {{{"_InstID", "IGD"},
             {"IPAddr", l.ip_address},
             {"SubMask", l.subnet_mask},
             {"ServerEnable", flag(l.dhcp_server_enabled)},
             {"MinAddress", l.pool_start},
             {"MaxAddress", l.pool_end},
             {"IPRouters", l.ip_address},
             {"DNSServer1", l.dns_server1},
             {"DNSServer2", l.dns_server2},
             {"LeaseTime", std::to_string(l.lease_seconds)},
             {"DnsServerSource", l.dns_from_isp ? "1" : "0"}}}}};
}

std::optional<std::string> dns_server(const std::string& text) {
  if (text.empty() || text == "0.0.0.0") return text;
  const auto address = parse_ipv4(text);
  if (!address) return std::nullopt;
  return text;
}

PostOutcome post_lan(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  // Every check below runs before any field is written, so a rejected form leaves s.lan exactly as
  // it was, and the outcome names the first field that failed.
  if (field(f, "IF_ACTION") != "Apply") return PostOutcome::unknown_action(field(f, "IF_ACTION"));
  if (field(f, "_InstID") != "IGD") return PostOutcome::not_found("_InstID");
  const auto ip = parse_ipv4(field(f, "IPAddr"));
  if (!ip) return PostOutcome::invalid("IPAddr");
  if (!is_lan_netmask(field(f, "SubMask"))) return PostOutcome::invalid("SubMask");
  const uint32_t mask = *parse_ipv4(field(f, "SubMask"));
  // The mask was already checked by is_lan_netmask, so dereferencing its parse is sound. The
  // router address is then tested against its own subnet by is_lan_host.
  if (!is_lan_host(*ip, *ip, mask)) return PostOutcome::invalid("IPAddr");
  const auto start = parse_ipv4(field(f, "MinAddress"));
  if (!start || !is_lan_host(*start, *ip, mask) || *start == *ip) {
    return PostOutcome::invalid("MinAddress");
  }
  const auto end = parse_ipv4(field(f, "MaxAddress"));
  if (!end || !is_lan_host(*end, *ip, mask) || *end == *ip || *end < *start) {
    return PostOutcome::invalid("MaxAddress");
  }
  // Lease time is bounded by parse_int to 60 through 604800 seconds, from one minute to one week.
  const auto lease = parse_int(field(f, "LeaseTime"), 60, 604800);
  if (!lease) return PostOutcome::invalid("LeaseTime");
  // ServerEnable is optional: when it is absent the current setting is kept, and when it is
  // present it must parse as a flag.
  std::optional<bool> server_enable = s.lan.dhcp_server_enabled;
  if (form_value(f, "ServerEnable")) server_enable = parse_flag(field(f, "ServerEnable"));
  if (!server_enable) return PostOutcome::invalid("ServerEnable");
  const auto from_isp = parse_flag(field(f, "DnsServerSource"));
  if (!from_isp) return PostOutcome::invalid("DnsServerSource");
  const auto dns1 = dns_server(field(f, "DNSServer1"));
  if (!dns1) return PostOutcome::invalid("DNSServer1");
  const auto dns2 = dns_server(field(f, "DNSServer2"));
  if (!dns2) return PostOutcome::invalid("DNSServer2");
  const auto usable = [](const std::string& t) { return !t.empty() && t != "0.0.0.0"; };
  // With DNS not taken from the ISP, at least one manual server must be a real address. The
  // failure is reported against DNSServer1 even if both are blank.
  if (!*from_isp && !usable(*dns1) && !usable(*dns2)) return PostOutcome::invalid("DNSServer1");

  LanSettings& l = s.lan;
  // Addresses are stored through format_ipv4 in canonical text, while the mask is stored as
  // submitted because is_lan_netmask has already accepted that text.
  l.ip_address = format_ipv4(*ip);
  l.subnet_mask = field(f, "SubMask");
  l.dhcp_server_enabled = *server_enable;
  l.pool_start = format_ipv4(*start);
  l.pool_end = format_ipv4(*end);
  l.lease_seconds = *lease;
  l.dns_from_isp = *from_isp;
  l.dns_server1 = *dns1;
  l.dns_server2 = *dns2;
  return PostOutcome::ok();
}

std::vector<XmlObject> read_bindings(const H188aState& s, const FormPairs&) {
  XmlObject bindings{"OBJ_DHCPBIND_ID", {}};
  for (const auto& b : s.bindings) {
    bindings.instances.push_back(with_prefix(
        "OBJ_DHCPBIND_ID.",
        {{"_OBJ_InstID", b.inst_id}, {"Name", b.name}, {"MACAddr", b.mac}, {"IPAddr", b.ip}}));
  }
  return {bindings};
}

// Delete and Add share one instance-id field. Delete looks it up; Add requires the "-1"
// placeholder and then builds a new entry with a fresh id.
PostOutcome post_binding(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  const std::string action = field(f, "IF_ACTION");
  const std::string id = field(f, "OBJ_DHCPBIND_ID._OBJ_InstID");
  if (action == "Delete") {
    const auto it = std::find_if(s.bindings.begin(), s.bindings.end(),
                                 [&](const DhcpBinding& b) { return b.inst_id == id; });
    // An id that matches no reservation reports not_found and leaves the list unchanged.
    if (it == s.bindings.end()) return PostOutcome::not_found("OBJ_DHCPBIND_ID._OBJ_InstID");
    s.bindings.erase(it);
    return PostOutcome::ok();
  }
  if (action != "Add") return PostOutcome::unknown_action(action);
  if (id != "-1") return PostOutcome::invalid("OBJ_DHCPBIND_ID._OBJ_InstID");
  const std::string name = field(f, "OBJ_DHCPBIND_ID.Name");
  if (!is_plain_text(name, 64)) return PostOutcome::invalid("OBJ_DHCPBIND_ID.Name");
  // The MAC is lowercased before validation and before it is stored, so duplicate checks and the
  // stored form compare case-insensitively.
  const std::string mac = lower(field(f, "OBJ_DHCPBIND_ID.MACAddr"));
  if (!is_unicast_mac(mac)) return PostOutcome::invalid("OBJ_DHCPBIND_ID.MACAddr");
  const auto ip = parse_ipv4(field(f, "OBJ_DHCPBIND_ID.IPAddr"));
  // The reservation is checked against the LAN settings as stored now. If those do not parse, the
  // fallbacks (address 0, a /24 mask) are used for the subnet test.
  const auto lan_ip = parse_ipv4(s.lan.ip_address).value_or(0);
  const auto mask = parse_ipv4(s.lan.subnet_mask).value_or(0xffffff00);
  if (!ip || !is_lan_host(*ip, lan_ip, mask) || *ip == lan_ip) {
    return PostOutcome::invalid("OBJ_DHCPBIND_ID.IPAddr");
  }
  // A MAC that is already reserved wins over an IP clash, because each entry is tested for MAC
  // first. IPs are compared as canonical text.
  for (const auto& b : s.bindings) {
    if (lower(b.mac) == mac) return PostOutcome::conflict("OBJ_DHCPBIND_ID.MACAddr");
    if (b.ip == format_ipv4(*ip)) return PostOutcome::conflict("OBJ_DHCPBIND_ID.IPAddr");
  }
  if (s.bindings.size() >= kMaxBindings) return PostOutcome::full("OBJ_DHCPBIND_ID");
  // next_instance_id issues a fresh IGD.LD1.DHCPBIND id, so ids of deleted entries are not carried
  // in the form and a new entry never reuses a placeholder.
  s.bindings.push_back(
      {next_instance_id(s.bindings, "IGD.LD1.DHCPBIND"), name, mac, format_ipv4(*ip)});
  return PostOutcome::ok();
}

std::vector<XmlObject> read_dns_hosts(const H188aState& s, const FormPairs&) {
  XmlObject hosts{"OBJ_DNSHOSTNAME_ID", {}};
  for (const auto& h : s.dns_hosts) {
    hosts.instances.push_back(
        {{"_InstID", h.inst_id}, {"HostName", h.hostname}, {"IPAddress", h.ip}});
  }
  return {hosts};
}

PostOutcome post_dns_host(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  const std::string action = field(f, "IF_ACTION");
  // OBJID is checked before the action is read, so a Delete without OBJID=DNS is refused too.
  if (field(f, "OBJID") != "DNS") return PostOutcome::invalid("OBJID");
  const std::string id = field(f, "_InstID");
  if (action == "Delete") {
    const auto it = std::find_if(s.dns_hosts.begin(), s.dns_hosts.end(),
                                 [&](const DnsHostEntry& h) { return h.inst_id == id; });
    if (it == s.dns_hosts.end()) return PostOutcome::not_found("_InstID");
    s.dns_hosts.erase(it);
    return PostOutcome::ok();
  }
  if (action != "Add") return PostOutcome::unknown_action(action);
  if (id != "-1") return PostOutcome::invalid("_InstID");
  const std::string hostname = field(f, "HostName");
  if (!is_hostname(hostname)) return PostOutcome::invalid("HostName");
  const auto ip = parse_ipv4(field(f, "IPAddress"));
  if (!ip || *ip == 0) return PostOutcome::invalid("IPAddress");
  // Names clash case-insensitively, but the new entry keeps the spelling it was submitted with.
  for (const auto& h : s.dns_hosts) {
    if (lower(h.hostname) == lower(hostname)) return PostOutcome::conflict("HostName");
  }
  // The full outcome is reported against HostName, the field the page highlights.
  if (s.dns_hosts.size() >= kMaxDnsHosts) return PostOutcome::full("HostName");
  s.dns_hosts.push_back(
      {next_instance_id(s.dns_hosts, "DEV.DNS.HOST"), hostname, format_ipv4(*ip)});
  return PostOutcome::ok();
}

}  // namespace

// Handlers are keyed by tag kind and page script. A null second function marks a page as
// read-only, and any write to it has no poster here.
std::vector<TagHandler> lan_tag_handlers() {
  return {
      {"hiddenData", "accessdev_data", read_access_devices, nullptr},
      {"menuData", "dhcp4s_dhcphostinfo_m.lua", read_leases, nullptr},
      {"menuData", "dhcp4s_dhcpbasiccfg_lua.lua", read_lan, post_lan},
      {"menuData", "dhcp4s_dhcpbinding_m.lua", read_bindings, post_binding},
      {"menuData", "dns_hostname_lua.lua", read_dns_hosts, post_dns_host},
  };
}

}  // namespace quorvel::sim::h188a
