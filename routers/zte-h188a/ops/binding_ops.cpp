/*
 * Reads and edits the DHCP server's address reservations and the router's local DNS host names
 * through an H188aSession. Each read primes a menu section, fetches the admin data for a tag, and
 * hands the text to a pure reader, which can therefore be run on saved answers. Each write posts a
 * form through apply_post, naming the same section and tag that its read uses. Removing a
 * reservation first reads the current list to turn a MAC address into the router's instance id.
 * Removing a DNS name takes the id directly.
 */
#include "routers/zte-h188a/ops/binding_ops.hpp"

#include "host/core/ascii.hpp"
#include "routers/common/entities.hpp"
#include "routers/zte-h188a/data/xml_answer.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"

namespace quorvel::router::h188a::ops {

namespace {

constexpr std::string_view kLanSection = "lanMgrIpv4";
constexpr std::string_view kBindingTag = "dhcp4s_dhcpbinding_m.lua";
// Each reservation instance is read after this prefix is stripped, so the readers look up bare
// names such as MACAddr, while the forms spell out the full prefixed names.
constexpr std::string_view kBindingPrefix = "OBJ_DHCPBIND_ID.";
constexpr std::string_view kDnsSection = "dns";
constexpr std::string_view kDnsHostTag = "dns_hostname_lua.lua";

// The get and remove paths share this fetch. The section is primed before the fetch, and the
// result of priming is discarded.
std::string fetch_bindings(H188aSession& session) {
  (void)session.prime_menu_section(kLanSection);
  return session.fetch_admin_data(kBindingTag);
}

}  // namespace

// An entry lacking either a MAC or an IP is dropped. The alias is set only when one of its names
// has a value, and it is entity-decoded first, so an entry with no Name, HostName or Alias keeps
// an empty optional.
std::vector<DhcpBinding> read_dhcp_bindings(std::string_view answer) {
  std::vector<DhcpBinding> bindings;
  for (const auto& raw : parse_instances(answer)) {
    const Params params = strip_prefix(raw, kBindingPrefix);
    DhcpBinding binding;
    binding.mac = first_non_empty(params, {"MACAddr", "MACAddress", "Mac"});
    binding.ip = first_non_empty(params, {"IPAddr", "IPAddress"});
    if (binding.mac.empty() || binding.ip.empty()) continue;
    const std::string alias = first_non_empty(params, {"Name", "HostName", "Alias"});
    if (!alias.empty()) binding.alias = decode_entities(alias);
    bindings.push_back(std::move(binding));
  }
  return bindings;
}

// Matching uses only MACAddr, not the other MAC names the reader accepts. The first matching entry
// whose trimmed _OBJ_InstID is non-empty wins. A match with a blank id is passed over, and the
// search goes on.
std::optional<std::string> find_binding_instance(std::string_view answer, std::string_view mac) {
  for (const auto& raw : parse_instances(answer)) {
    const Params params = strip_prefix(raw, kBindingPrefix);
    if (!equals_ignoring_case(value_or(params, "MACAddr", ""), mac)) continue;
    std::string id(trim(value_or(params, "_OBJ_InstID", "")));
    if (!id.empty()) return id;
  }
  return std::nullopt;
}

std::vector<DhcpBinding> getDhcpBindings(H188aSession& session) {
  return read_dhcp_bindings(fetch_bindings(session));
}

// The MAC is checked before the IP, so when both are blank the error names "mac". The MAC is sent
// lower-cased, a missing alias is sent as an empty Name, and Add sends -1 as the instance id.
void addDhcpBinding(H188aSession& session, const DhcpBinding& binding) {
  if (binding.mac.empty() || binding.ip.empty()) {
    throw OperationFailedException::invalid(binding.mac.empty() ? "mac" : "ip",
                                            "addDhcpBinding: mac and ip required");
  }
  (void)session.apply_post(kLanSection, kBindingTag,
                           {{"IF_ACTION", "Add"},
                            {"OBJ_DHCPBIND_ID._OBJ_InstID", "-1"},
                            {"OBJ_DHCPBIND_ID.Name", binding.alias.value_or("")},
                            {"OBJ_DHCPBIND_ID.MACAddr", lower_ascii(binding.mac)},
                            {"OBJ_DHCPBIND_ID.IPAddr", binding.ip}});
}

// Removal takes two round trips, a fetch and then a post. An unknown MAC throws notFound before
// anything is posted. The Delete form sends blanks for every field except the instance id.
void removeDhcpBinding(H188aSession& session, const std::string& mac) {
  const auto target = find_binding_instance(fetch_bindings(session), mac);
  if (!target)
    throw OperationFailedException(
        FailureKind::notFound, "removeDhcpBinding: no binding for " + mac, {"mac", std::nullopt});
  (void)session.apply_post(kLanSection, kBindingTag,
                           {{"IF_ACTION", "Delete"},
                            {"OBJ_DHCPBIND_ID._OBJ_InstID", *target},
                            {"OBJ_DHCPBIND_ID.Name", ""},
                            {"OBJ_DHCPBIND_ID.MACAddr", ""},
                            {"OBJ_DHCPBIND_ID.IPAddr", ""}});
}

// Unlike the reservation reader, this one walks XmlAnswer instances itself and strips no prefix.
// The id is taken from the _InstID or InstID parameters, then from an InstID attribute. An entry
// is kept only when the decoded hostname, the IP and the id are all non-empty.
std::vector<DnsHostMapping> read_dns_host_mappings(std::string_view answer) {
  std::vector<DnsHostMapping> mappings;
  for (const auto& instance : XmlAnswer(answer).instances()) {
    DnsHostMapping mapping;
    mapping.hostname = decode_entities(value_or(instance.params, "HostName", ""));
    mapping.ip = value_or(instance.params, "IPAddress", "");
    if (mapping.hostname.empty() || mapping.ip.empty()) continue;
    mapping.id = first_non_empty(instance.params, {"_InstID", "InstID"});
    if (mapping.id.empty()) mapping.id = value_or(instance.attributes, "InstID", "");
    if (mapping.id.empty()) continue;
    mappings.push_back(std::move(mapping));
  }
  return mappings;
}

std::vector<DnsHostMapping> getDnsHostMappings(H188aSession& session) {
  (void)session.prime_menu_section(kDnsSection);
  return read_dns_host_mappings(session.fetch_admin_data(kDnsHostTag));
}

// Both values are trimmed before the blank check, and the trimmed forms are sent. The error always
// names the field "hostname", whichever of the two is blank.
void addDnsHostMapping(H188aSession& session, const NewDnsHostMapping& mapping) {
  const std::string hostname(trim(mapping.hostname));
  const std::string ip(trim(mapping.ip));
  if (hostname.empty() || ip.empty()) {
    throw OperationFailedException::invalid("hostname",
                                            "addDnsHostMapping: hostname + ip required");
  }
  (void)session.apply_post(kDnsSection, kDnsHostTag,
                           {{"IF_ACTION", "Add"},
                            {"_InstID", "-1"},
                            {"OBJID", "DNS"},
                            {"LeaseTime", "isDNSHOSTInst"},
                            {"HostName", hostname},
                            {"IPAddress", ip},
                            {"Btn_cancel_dnsHostnameArea", ""},
                            {"Btn_apply_dnsHostnameArea", ""}});
}

// Only emptiness is checked. The id is neither trimmed nor looked up in the current list before
// the Delete form is posted.
void removeDnsHostMapping(H188aSession& session, const std::string& id) {
  if (id.empty())
    throw OperationFailedException::invalid("id", "removeDnsHostMapping: id required");
  (void)session.apply_post(kDnsSection, kDnsHostTag,
                           {{"IF_ACTION", "Delete"},
                            {"_InstID", id},
                            {"OBJID", "DNS"},
                            {"LeaseTime", "isDNSHOSTInst"},
                            {"HostName", ""},
                            {"IPAddress", ""}});
}

}  // namespace quorvel::router::h188a::ops
