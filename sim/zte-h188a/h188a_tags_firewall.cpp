// Wireless MAC filter, parental rules, port forwarding, DMZ, UPnP and IPv6.
#include <algorithm>

#include "sim/zte-h188a/h188a_tags.hpp"
#include "sim/zte-h188a/h188a_validate.hpp"

namespace quorvel::sim::h188a {

namespace {

// The limit is counted per access point, so rules on other interfaces do not count towards it.
constexpr size_t kMaxMacRulesPerAp = 32;
constexpr size_t kMaxParentalRules = 32;
// Every post is checked across the slots URL0 to URL49; URLCnt says how many of them, from the
// front, are in use.
constexpr size_t kUrlSlots = 50;
constexpr size_t kMaxPortForwards = 32;

// Booleans go out as the router's "1"/"0" strings.
std::string flag(bool on) {
  return on ? "1" : "0";
}

// Returns end() when no entry has that inst_id; with duplicate ids the first one wins.
template <typename Entry>
typename std::vector<Entry>::iterator find_id(std::vector<Entry>& entries, const std::string& id) {
  return std::find_if(entries.begin(), entries.end(),
                      [&](const Entry& e) { return e.inst_id == id; });
}

// ---- MAC filter ------------------------------------------------------------------------------

std::vector<XmlObject> read_mac_policies(const H188aState& s, const FormPairs&) {
  // Each policy's instance id is the id of the access point it belongs to, not an id of its own.
  XmlObject policies{"OBJ_ACLPOLICY_ID", {}};
  for (const auto& p : s.mac_policies) {
    policies.instances.push_back({{"_InstID", p.ap_inst_id}, {"ACLPolicy", p.policy}});
  }
  return {policies};
}

// All rows are checked before any is changed, so a refusal midway leaves every policy as it was.
PostOutcome post_mac_policies(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  if (field(f, "IF_ACTION") != "Apply") return PostOutcome::unknown_action(field(f, "IF_ACTION"));
  // _InstNum must lie between 1 and the number of policies held; rows are then read as
  // _InstID_0/ACLPolicy_0 up to index count-1.
  const auto count = parse_int(field(f, "_InstNum"), 1, static_cast<long>(s.mac_policies.size()));
  if (!count) return PostOutcome::invalid("_InstNum");
  std::vector<std::pair<MacFilterPolicy*, std::string>> changes;
  for (long i = 0; i < *count; ++i) {
    const std::string id_name = "_InstID_" + std::to_string(i);
    const std::string policy_name = "ACLPolicy_" + std::to_string(i);
    const std::string ap = field(f, id_name);
    const auto it = std::find_if(s.mac_policies.begin(), s.mac_policies.end(),
                                 [&](const MacFilterPolicy& p) { return p.ap_inst_id == ap; });
    if (it == s.mac_policies.end()) return PostOutcome::not_found(id_name);
    const std::string policy = field(f, policy_name);
    if (policy != "Allow" && policy != "Ban" && policy != "Disabled") {
      return PostOutcome::invalid(policy_name);
    }
    // The pointers into mac_policies stay valid until the apply loop because nothing is added or
    // removed in between. If two rows name the same access point, the later row's policy is the
    // one left.
    changes.emplace_back(&*it, policy);
  }
  for (auto& [entry, policy] : changes) entry->policy = policy;
  return PostOutcome::ok();
}

std::vector<XmlObject> read_mac_rules(const H188aState& s, const FormPairs&) {
  XmlObject rules{"OBJ_ACLCFG_ID", {}};
  for (const auto& r : s.mac_rules) {
    rules.instances.push_back(with_prefix("OBJ_ACLCFG_ID.", {{"_OBJ_InstID", r.inst_id},
                                                             {"Name", r.name},
                                                             {"Interface", r.interface_id},
                                                             {"MACAddress", r.mac}}));
  }
  return {rules};
}

// Delete needs only an existing id. Add and Edit validate the interface, MAC and name before
// looking at the id, so a bad field is reported ahead of a bad id.
PostOutcome post_mac_rule(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  const std::string action = field(f, "IF_ACTION");
  const std::string id = field(f, "OBJ_ACLCFG_ID._OBJ_InstID");
  if (action == "Delete") {
    const auto it = find_id(s.mac_rules, id);
    if (it == s.mac_rules.end()) return PostOutcome::not_found("OBJ_ACLCFG_ID._OBJ_InstID");
    s.mac_rules.erase(it);
    return PostOutcome::ok();
  }
  if (action != "Add" && action != "Edit") return PostOutcome::unknown_action(action);
  const std::string interface_id = field(f, "OBJ_ACLCFG_ID.Interface");
  if (s.find_access_point(interface_id) == nullptr) {
    return PostOutcome::invalid("OBJ_ACLCFG_ID.Interface");
  }
  // The MAC is stored lowercased and existing ones are lowercased before comparing, so the same
  // address in upper or lower case counts as one entry.
  const std::string mac = lower(field(f, "OBJ_ACLCFG_ID.MACAddress"));
  if (!is_unicast_mac(mac)) return PostOutcome::invalid("OBJ_ACLCFG_ID.MACAddress");
  const std::string name = field(f, "OBJ_ACLCFG_ID.Name");
  if (!is_plain_text(name, 64)) return PostOutcome::invalid("OBJ_ACLCFG_ID.Name");

  auto target = s.mac_rules.end();
  if (action == "Edit") {
    target = find_id(s.mac_rules, id);
    if (target == s.mac_rules.end()) return PostOutcome::not_found("OBJ_ACLCFG_ID._OBJ_InstID");
  } else if (id != "-1") {
    return PostOutcome::invalid("OBJ_ACLCFG_ID._OBJ_InstID");
  }
  // Counts the other rules on the same interface and refuses a MAC already listed there. The
  // edited rule is skipped, so re-saving it unchanged does not conflict with itself; the same MAC
  // may still appear on different access points.
  size_t on_interface = 0;
  for (auto it = s.mac_rules.begin(); it != s.mac_rules.end(); ++it) {
    if (it == target || it->interface_id != interface_id) continue;
    ++on_interface;
    if (lower(it->mac) == mac) return PostOutcome::conflict("OBJ_ACLCFG_ID.MACAddress");
  }
  // An Edit replaces the fields in place and keeps its inst_id, even when the interface changes.
  if (target != s.mac_rules.end()) {
    target->name = name;
    target->interface_id = interface_id;
    target->mac = mac;
    return PostOutcome::ok();
  }
  // Only an Add reaches the limit: with 32 other rules already on the access point, a 33rd is
  // refused.
  if (on_interface >= kMaxMacRulesPerAp) return PostOutcome::full("OBJ_ACLCFG_ID");
  // Ids are numbered per interface, e.g. with DEV.WIFI.AP1.ACL1 and DEV.WIFI.AP1.ACL3 present, the
  // new rule becomes DEV.WIFI.AP1.ACL4.
  s.mac_rules.push_back(
      {next_instance_id(s.mac_rules, interface_id + ".ACL"), name, interface_id, mac});
  return PostOutcome::ok();
}

// ---- Parental rules --------------------------------------------------------------------------

std::vector<XmlObject> read_parental(const H188aState& s, const FormPairs&) {
  XmlObject rules{"OBJ_PARENTCTRL_ID", {}};
  for (const auto& r : s.parental_rules) {
    // URLCnt is derived from the list and is followed by one URL<n> key per entry, the same shape
    // a post must send.
    Params p = {{"_InstID", r.inst_id},
                {"Enable", flag(r.enabled)},
                {"ChildId", r.child_mac},
                {"Week", r.week},
                {"Name", r.name},
                {"StartHour", std::to_string(r.start_hour)},
                {"StartMin", std::to_string(r.start_minute)},
                {"EndHour", std::to_string(r.end_hour)},
                {"EndMin", std::to_string(r.end_minute)},
                {"FilterMode", r.filter_mode},
                {"URLCnt", std::to_string(r.urls.size())}};
    for (size_t i = 0; i < r.urls.size(); ++i) p.emplace_back("URL" + std::to_string(i), r.urls[i]);
    rules.instances.push_back(std::move(p));
  }
  return {rules};
}

// Accepts 1 to 128 characters made of letters, digits and . - _ / :, so anything with a space, ?
// or = is refused.
bool is_url_entry(const std::string& text) {
  return !text.empty() && text.size() <= 128 && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' ||
           c == '/' || c == ':';
  });
}

// The rule is built in a local copy and stored only once every field has passed, so a refused post
// changes nothing.
PostOutcome post_parental(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  const std::string action = field(f, "IF_ACTION");
  const std::string id = field(f, "_InstID");
  if (action == "Delete") {
    const auto it = find_id(s.parental_rules, id);
    if (it == s.parental_rules.end()) return PostOutcome::not_found("_InstID");
    s.parental_rules.erase(it);
    return PostOutcome::ok();
  }
  if (action != "Add" && action != "Edit") return PostOutcome::unknown_action(action);

  ParentalRule rule;
  const auto enabled = parse_flag(field(f, "Enable"));
  if (!enabled) return PostOutcome::invalid("Enable");
  rule.enabled = *enabled;
  rule.child_mac = lower(field(f, "ChildId"));
  if (!is_unicast_mac(rule.child_mac)) return PostOutcome::invalid("ChildId");
  rule.week = field(f, "Week");
  // Week must be exactly seven characters, each 0 or 1, one per day.
  if (rule.week.size() != 7 || rule.week.find_first_not_of("01") != std::string::npos) {
    return PostOutcome::invalid("Week");
  }
  rule.name = field(f, "Name");
  if (!is_plain_text(rule.name, 64)) return PostOutcome::invalid("Name");
  struct TimeField {
    const char* name;
    long max;
    int* target;
  };
  // Each field is parsed against its own upper bound, 23 for hours and 59 for minutes, and is
  // written straight into the local rule.
  for (const TimeField& t :
       {TimeField{"StartHour", 23, &rule.start_hour}, TimeField{"StartMin", 59, &rule.start_minute},
        TimeField{"EndHour", 23, &rule.end_hour}, TimeField{"EndMin", 59, &rule.end_minute}}) {
    const auto value = parse_int(field(f, t.name), 0, t.max);
    if (!value) return PostOutcome::invalid(t.name);
    *t.target = static_cast<int>(*value);
  }
  rule.filter_mode = field(f, "FilterMode");
  if (rule.filter_mode != "Allowed" && rule.filter_mode != "NotAllowed" &&
      rule.filter_mode != "UrlBlackList" && rule.filter_mode != "UrlWhiteList") {
    return PostOutcome::invalid("FilterMode");
  }
  const auto url_count = parse_int(field(f, "URLCnt"), 0, static_cast<long>(kUrlSlots));
  if (!url_count) return PostOutcome::invalid("URLCnt");
  // All 50 slots are inspected. With URLCnt 2, URL0 and URL1 must be valid entries and URL2 to
  // URL49 must be absent or empty; otherwise the first offending slot is named.
  for (size_t i = 0; i < kUrlSlots; ++i) {
    const std::string name = "URL" + std::to_string(i);
    const std::string url = field(f, name);
    const bool in_use = i < static_cast<size_t>(*url_count);
    if (in_use ? !is_url_entry(url) : !url.empty()) return PostOutcome::invalid(name);
    if (in_use) rule.urls.push_back(url);
  }

  // Edit overwrites the whole rule under the posted id; the table limit is not checked because the
  // count does not change.
  if (action == "Edit") {
    const auto it = find_id(s.parental_rules, id);
    if (it == s.parental_rules.end()) return PostOutcome::not_found("_InstID");
    rule.inst_id = id;
    *it = rule;
    return PostOutcome::ok();
  }
  // An Add must send "-1" and is refused once 32 rules exist. The new id continues the numbering,
  // e.g. IGD.PARENTCTRL3 follows IGD.PARENTCTRL2.
  if (id != "-1") return PostOutcome::invalid("_InstID");
  if (s.parental_rules.size() >= kMaxParentalRules) return PostOutcome::full("_InstID");
  rule.inst_id = next_instance_id(s.parental_rules, "IGD.PARENTCTRL");
  s.parental_rules.push_back(rule);
  return PostOutcome::ok();
}

// ---- Port forwarding -------------------------------------------------------------------------

std::vector<XmlObject> read_port_forwards(const H188aState& s, const FormPairs&) {
  XmlObject rules{"OBJ_FWPM_ID", {}};
  for (const auto& r : s.port_forwards) {
    rules.instances.push_back(
        with_prefix("OBJ_FWPM_ID.", {{"_OBJ_InstID", r.inst_id},
                                     {"Enable", flag(r.enabled)},
                                     {"Alias", r.alias},
                                     {"Protocol", r.protocol},
                                     {"RemoteHost", r.remote_host},
                                     {"RemoteHostEndRange", r.remote_host_end},
                                     {"InternalClient", r.internal_client},
                                     {"ExternalPort", std::to_string(r.external_start)},
                                     {"ExternalPortEndRange", std::to_string(r.external_end)},
                                     {"InternalPort", std::to_string(r.internal_start)},
                                     {"InternalPortEndRange", std::to_string(r.internal_end)}}));
  }
  return {rules};
}

// "TCP And UDP" overlaps with either single protocol, while TCP and UDP do not overlap each other.
bool protocols_overlap(const std::string& a, const std::string& b) {
  return a == b || a == "TCP And UDP" || b == "TCP And UDP";
}

// True only for a parseable IPv4 address that is_lan_host accepts for the router's LAN address and
// mask, and that is not the router's own address. An unparseable LAN address is taken as 0 and an
// unparseable mask as 0xffffff00.
bool lan_client(const H188aState& s, const std::string& text) {
  const auto ip = parse_ipv4(text);
  const auto lan_ip = parse_ipv4(s.lan.ip_address).value_or(0);
  const auto mask = parse_ipv4(s.lan.subnet_mask).value_or(0xffffff00);
  return ip && is_lan_host(*ip, lan_ip, mask) && *ip != lan_ip;
}

PostOutcome post_port_forward(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  const std::string action = field(f, "IF_ACTION");
  const std::string id = field(f, "OBJ_FWPM_ID._OBJ_InstID");
  if (action == "Delete") {
    const auto it = find_id(s.port_forwards, id);
    if (it == s.port_forwards.end()) return PostOutcome::not_found("OBJ_FWPM_ID._OBJ_InstID");
    s.port_forwards.erase(it);
    return PostOutcome::ok();
  }
  if (action != "Add" && action != "Edit") return PostOutcome::unknown_action(action);

  PortForwardRule rule;
  const auto enabled = parse_flag(field(f, "OBJ_FWPM_ID.Enable"));
  if (!enabled) return PostOutcome::invalid("OBJ_FWPM_ID.Enable");
  rule.enabled = *enabled;
  rule.alias = field(f, "OBJ_FWPM_ID.Alias");
  if (!is_plain_text(rule.alias, 64)) return PostOutcome::invalid("OBJ_FWPM_ID.Alias");
  rule.protocol = field(f, "OBJ_FWPM_ID.Protocol");
  if (rule.protocol != "TCP" && rule.protocol != "UDP" && rule.protocol != "TCP And UDP") {
    return PostOutcome::invalid("OBJ_FWPM_ID.Protocol");
  }
  rule.remote_host = field(f, "OBJ_FWPM_ID.RemoteHost");
  // The remote host fields need only parse as IPv4 addresses, such as the default 0.0.0.0.
  if (!parse_ipv4(rule.remote_host)) return PostOutcome::invalid("OBJ_FWPM_ID.RemoteHost");
  rule.remote_host_end = field(f, "OBJ_FWPM_ID.RemoteHostEndRange");
  if (!parse_ipv4(rule.remote_host_end)) {
    return PostOutcome::invalid("OBJ_FWPM_ID.RemoteHostEndRange");
  }
  rule.internal_client = field(f, "OBJ_FWPM_ID.InternalClient");
  if (!lan_client(s, rule.internal_client))
    return PostOutcome::invalid("OBJ_FWPM_ID.InternalClient");
  struct PortField {
    const char* name;
    int* target;
  };
  // Every port must lie within 1..65535, and each range end must not be below its start, so 8080
  // to 8080 is a single port.
  for (const PortField& p : {PortField{"OBJ_FWPM_ID.ExternalPort", &rule.external_start},
                             PortField{"OBJ_FWPM_ID.ExternalPortEndRange", &rule.external_end},
                             PortField{"OBJ_FWPM_ID.InternalPort", &rule.internal_start},
                             PortField{"OBJ_FWPM_ID.InternalPortEndRange", &rule.internal_end}}) {
    const auto port = parse_int(field(f, p.name), 1, 65535);
    if (!port) return PostOutcome::invalid(p.name);
    *p.target = static_cast<int>(*port);
  }
  if (rule.external_end < rule.external_start) {
    return PostOutcome::invalid("OBJ_FWPM_ID.ExternalPortEndRange");
  }
  if (rule.internal_end < rule.internal_start) {
    return PostOutcome::invalid("OBJ_FWPM_ID.InternalPortEndRange");
  }

  auto target = s.port_forwards.end();
  if (action == "Edit") {
    target = find_id(s.port_forwards, id);
    if (target == s.port_forwards.end()) return PostOutcome::not_found("OBJ_FWPM_ID._OBJ_InstID");
  } else if (id != "-1") {
    return PostOutcome::invalid("OBJ_FWPM_ID._OBJ_InstID");
  }
  // Conflicts are checked only on external ranges: two rules collide when their protocols overlap
  // and their inclusive ranges share a port. With an existing TCP rule for 80 to 90, a new "TCP
  // And UDP" rule for 85 is refused, but a UDP rule for 85 is accepted. The rule being edited is
  // skipped.
  for (auto it = s.port_forwards.begin(); it != s.port_forwards.end(); ++it) {
    const bool overlaps = it != target && protocols_overlap(it->protocol, rule.protocol) &&
                          it->external_start <= rule.external_end &&
                          rule.external_start <= it->external_end;
    if (overlaps) return PostOutcome::conflict("OBJ_FWPM_ID.ExternalPort");
  }
  // Edit replaces the whole rule but keeps its existing id.
  if (target != s.port_forwards.end()) {
    rule.inst_id = id;
    *target = rule;
    return PostOutcome::ok();
  }
  // An Add is refused once 32 rules exist; the new id extends the IGD.WD1.WCD1.WCIP1.FWPM
  // numbering.
  if (s.port_forwards.size() >= kMaxPortForwards) return PostOutcome::full("OBJ_FWPM_ID");
  rule.inst_id = next_instance_id(s.port_forwards, "IGD.WD1.WCD1.WCIP1.FWPM");
  s.port_forwards.push_back(rule);
  return PostOutcome::ok();
}

// ---- DMZ, UPnP, IPv6 -------------------------------------------------------------------------

constexpr const char* kDmzInstance = "IGD.FWDMZ.FWDMZ1";

// There is always exactly one DMZ instance, under the fixed id.
std::vector<XmlObject> read_dmz(const H188aState& s, const FormPairs&) {
  return {{"OBJ_FWDMZ_ID",
           {with_prefix("OBJ_FWDMZ_ID.", {{"_OBJ_InstID", kDmzInstance},
                                          {"Enable", flag(s.dmz.enabled)},
                                          {"InternalClient", s.dmz.internal_client}})}}};
}

PostOutcome post_dmz(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  if (field(f, "IF_ACTION") != "Apply") return PostOutcome::unknown_action(field(f, "IF_ACTION"));
  // A post for any id other than the fixed instance is refused as not found.
  if (field(f, "OBJ_FWDMZ_ID._OBJ_InstID") != kDmzInstance) {
    return PostOutcome::not_found("OBJ_FWDMZ_ID._OBJ_InstID");
  }
  const auto enabled = parse_flag(field(f, "OBJ_FWDMZ_ID.Enable"));
  if (!enabled) return PostOutcome::invalid("OBJ_FWDMZ_ID.Enable");
  const std::string client = field(f, "OBJ_FWDMZ_ID.InternalClient");
  // Enabling needs a LAN host other than the router. While disabled, the client may be empty or
  // any IPv4 address, and it is stored either way.
  const bool client_ok = *enabled ? lan_client(s, client) : (client.empty() || parse_ipv4(client));
  if (!client_ok) return PostOutcome::invalid("OBJ_FWDMZ_ID.InternalClient");
  s.dmz = {*enabled, client};
  return PostOutcome::ok();
}

// UPnP is a single instance under the id "IGD".
std::vector<XmlObject> read_upnp(const H188aState& s, const FormPairs&) {
  return {{"OBJ_UPNPCONFIG_ID",
           {with_prefix("OBJ_UPNPCONFIG_ID.",
                        {{"_OBJ_InstID", "IGD"}, {"EnableUPnPIGD", flag(s.upnp_enabled)}})}}};
}

PostOutcome post_upnp(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  if (field(f, "IF_ACTION") != "Apply") return PostOutcome::unknown_action(field(f, "IF_ACTION"));
  if (field(f, "OBJ_UPNPCONFIG_ID._OBJ_InstID") != "IGD") {
    return PostOutcome::not_found("OBJ_UPNPCONFIG_ID._OBJ_InstID");
  }
  const auto on = parse_flag(field(f, "OBJ_UPNPCONFIG_ID.EnableUPnPIGD"));
  if (!on) return PostOutcome::invalid("OBJ_UPNPCONFIG_ID.EnableUPnPIGD");
  s.upnp_enabled = *on;
  return PostOutcome::ok();
}

// Status is derived from the flag rather than stored.
std::vector<XmlObject> read_ipv6(const H188aState& s, const FormPairs&) {
  return {{"OBJ_IPV6SWITCH_ID",
           {{{"_InstID", "IGD"},
             {"Enable", flag(s.ipv6_enabled)},
             {"Status", s.ipv6_enabled ? "Enabled" : "Disabled"}}}}};
}

PostOutcome post_ipv6(H188aState& s, const PostContext& ctx) {
  const FormPairs& f = ctx.form;
  if (field(f, "IF_ACTION") != "Apply") return PostOutcome::unknown_action(field(f, "IF_ACTION"));
  if (field(f, "_InstID") != "IGD") return PostOutcome::not_found("_InstID");
  const auto on = parse_flag(field(f, "Enable"));
  if (!on) return PostOutcome::invalid("Enable");
  // The posted Status must agree with Enable, e.g. Enable 1 with Status "Enabled"; a mismatch is
  // refused before anything changes.
  if (field(f, "Status") != (*on ? "Enabled" : "Disabled")) return PostOutcome::invalid("Status");
  s.ipv6_enabled = *on;
  return PostOutcome::ok();
}

}  // namespace

// Each entry binds a menuData tag to its reader and writer. None sets after_read, so reading these
// tags leaves the state untouched.
std::vector<TagHandler> firewall_tag_handlers() {
  return {
      {"menuData", "wlan_macfilteraclpolicy_lua.lua", read_mac_policies, post_mac_policies},
      {"menuData", "wlan_macfilterrule_m.lua", read_mac_rules, post_mac_rule},
      {"menuData", "firewall_parentctrl_lua.lua", read_parental, post_parental},
      {"menuData", "firewall_portforwarding_m.lua", read_port_forwards, post_port_forward},
      {"menuData", "firewall_dmz_m.lua", read_dmz, post_dmz},
      {"menuData", "upnp_upnp_m.lua", read_upnp, post_upnp},
      {"menuData", "devmgr_ipv6switch_lua.lua", read_ipv6, post_ipv6},
  };
}

}  // namespace quorvel::sim::h188a
