#include "routers/zte-h188a/ops/binding_ops.hpp"

#include "host/core/ascii.hpp"
#include "routers/common/entities.hpp"
#include "routers/zte-h188a/data/xml_answer.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"

namespace quorvel::router::h188a::ops {

namespace {

constexpr std::string_view kLanSection = "lanMgrIpv4";
constexpr std::string_view kBindingTag = "dhcp4s_dhcpbinding_m.lua";
constexpr std::string_view kBindingPrefix = "OBJ_DHCPBIND_ID.";
constexpr std::string_view kDnsSection = "dns";
constexpr std::string_view kDnsHostTag = "dns_hostname_lua.lua";

std::string fetchBindings(H188aSession& session) {
  (void)session.primeMenuSection(kLanSection);
  return session.fetchAdminData(kBindingTag);
}

}  // namespace

std::vector<DhcpBinding> readDhcpBindings(std::string_view answer) {
  std::vector<DhcpBinding> bindings;
  for (const auto& raw : parseInstances(answer)) {
    const Params params = stripPrefix(raw, kBindingPrefix);
    DhcpBinding binding;
    binding.mac = firstNonEmpty(params, {"MACAddr", "MACAddress", "Mac"});
    binding.ip = firstNonEmpty(params, {"IPAddr", "IPAddress"});
    if (binding.mac.empty() || binding.ip.empty()) continue;
    const std::string alias = firstNonEmpty(params, {"Name", "HostName", "Alias"});
    if (!alias.empty()) binding.alias = decode_entities(alias);
    bindings.push_back(std::move(binding));
  }
  return bindings;
}

std::optional<std::string> findBindingInstance(std::string_view answer, std::string_view mac) {
  for (const auto& raw : parseInstances(answer)) {
    const Params params = stripPrefix(raw, kBindingPrefix);
    if (!equalsIgnoringCase(valueOr(params, "MACAddr", ""), mac)) continue;
    std::string id(trim(valueOr(params, "_OBJ_InstID", "")));
    if (!id.empty()) return id;
  }
  return std::nullopt;
}

std::vector<DhcpBinding> getDhcpBindings(H188aSession& session) {
  return readDhcpBindings(fetchBindings(session));
}

void addDhcpBinding(H188aSession& session, const DhcpBinding& binding) {
  if (binding.mac.empty() || binding.ip.empty()) {
    throw OperationFailedException("addDhcpBinding: mac and ip required");
  }
  (void)session.applyPost(kLanSection, kBindingTag,
                          {{"IF_ACTION", "Add"},
                           {"OBJ_DHCPBIND_ID._OBJ_InstID", "-1"},
                           {"OBJ_DHCPBIND_ID.Name", binding.alias.value_or("")},
                           {"OBJ_DHCPBIND_ID.MACAddr", lower_ascii(binding.mac)},
                           {"OBJ_DHCPBIND_ID.IPAddr", binding.ip}});
}

void removeDhcpBinding(H188aSession& session, const std::string& mac) {
  const auto target = findBindingInstance(fetchBindings(session), mac);
  if (!target) throw OperationFailedException("removeDhcpBinding: no binding for " + mac);
  (void)session.applyPost(kLanSection, kBindingTag,
                          {{"IF_ACTION", "Delete"},
                           {"OBJ_DHCPBIND_ID._OBJ_InstID", *target},
                           {"OBJ_DHCPBIND_ID.Name", ""},
                           {"OBJ_DHCPBIND_ID.MACAddr", ""},
                           {"OBJ_DHCPBIND_ID.IPAddr", ""}});
}

std::vector<DnsHostMapping> readDnsHostMappings(std::string_view answer) {
  std::vector<DnsHostMapping> mappings;
  for (const auto& instance : XmlAnswer(answer).instances()) {
    DnsHostMapping mapping;
    mapping.hostname = decode_entities(valueOr(instance.params, "HostName", ""));
    mapping.ip = valueOr(instance.params, "IPAddress", "");
    if (mapping.hostname.empty() || mapping.ip.empty()) continue;
    mapping.id = firstNonEmpty(instance.params, {"_InstID", "InstID"});
    if (mapping.id.empty()) mapping.id = valueOr(instance.attributes, "InstID", "");
    if (mapping.id.empty()) continue;
    mappings.push_back(std::move(mapping));
  }
  return mappings;
}

std::vector<DnsHostMapping> getDnsHostMappings(H188aSession& session) {
  (void)session.primeMenuSection(kDnsSection);
  return readDnsHostMappings(session.fetchAdminData(kDnsHostTag));
}

void addDnsHostMapping(H188aSession& session, const NewDnsHostMapping& mapping) {
  const std::string hostname(trim(mapping.hostname));
  const std::string ip(trim(mapping.ip));
  if (hostname.empty() || ip.empty()) {
    throw OperationFailedException("addDnsHostMapping: hostname + ip required");
  }
  (void)session.applyPost(kDnsSection, kDnsHostTag,
                          {{"IF_ACTION", "Add"},
                           {"_InstID", "-1"},
                           {"OBJID", "DNS"},
                           {"LeaseTime", "isDNSHOSTInst"},
                           {"HostName", hostname},
                           {"IPAddress", ip},
                           {"Btn_cancel_dnsHostnameArea", ""},
                           {"Btn_apply_dnsHostnameArea", ""}});
}

void removeDnsHostMapping(H188aSession& session, const std::string& id) {
  if (id.empty()) throw OperationFailedException("removeDnsHostMapping: id required");
  (void)session.applyPost(kDnsSection, kDnsHostTag,
                          {{"IF_ACTION", "Delete"},
                           {"_InstID", id},
                           {"OBJID", "DNS"},
                           {"LeaseTime", "isDNSHOSTInst"},
                           {"HostName", ""},
                           {"IPAddress", ""}});
}

}  // namespace quorvel::router::h188a::ops
