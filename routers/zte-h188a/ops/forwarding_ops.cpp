/*
 * Reads and writes the port forwarding rules, the DMZ host, UPnP and the IPv6 switch. Each feature
 * is a pair of a menu section and a data tag. A read primes the section, fetches the tag, and
 * parses the answer with a pure reader. A write posts a form through apply_post with that same
 * pair. All three port-forward writes build their form with forward_pairs, so the field set is
 * identical for Add, Edit and Delete.
 */
#include "routers/zte-h188a/ops/forwarding_ops.hpp"

#include <array>

#include "routers/common/entities.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"

namespace quorvel::router::h188a::ops {

namespace {

constexpr std::string_view kForwardSection = "portForwardingMenu";
constexpr std::string_view kForwardTag = "firewall_portforwarding_m.lua";
constexpr std::string_view kDmzSection = "dmzMenu";
constexpr std::string_view kDmzTag = "firewall_dmz_m.lua";
constexpr std::string_view kUpnpSection = "upnp";
constexpr std::string_view kUpnpTag = "upnp_upnp_m.lua";
constexpr std::string_view kIpv6Section = "ipv6Switch";
constexpr std::string_view kIpv6Tag = "devmgr_ipv6switch_lua.lua";

// A blank protocol counts as TCP. For example, "tcp/udp" becomes "TCP/UDP", which contains both
// words and gives both. "udp" gives udp, and any other word gives tcp.
PortProtocol protocol_from_router(const Params& rule) {
  std::string word = first_non_empty(rule, {"Protocol", "Proto"});
  if (word.empty()) word = "TCP";
  word = upper_ascii(word);
  const bool udp = contains(word, "UDP");
  if (udp && contains(word, "TCP")) return PortProtocol::both;
  return udp ? PortProtocol::udp : PortProtocol::tcp;
}

// This is the inverse of protocol_from_router. "TCP And UDP" reads back as both because it holds
// both words, and any enum value not listed falls through to "TCP".
std::string_view router_word_of(PortProtocol protocol) {
  switch (protocol) {
    case PortProtocol::udp:
      return "UDP";
    case PortProtocol::both:
      return "TCP And UDP";
    case PortProtocol::tcp:
      break;
  }
  return "TCP";
}

// A port that is missing, or that int_or cannot parse, becomes 0.
int port(const Params& rule, std::initializer_list<std::string_view> names) {
  return int_or(first_non_empty(rule, names), 0);
}

// The remote host range is always sent as 0.0.0.0. The ports array is ordered as external start,
// external end, internal start, internal end.
FormPairs forward_pairs(std::string_view action, std::string enable, std::string instId,
                        std::string alias, std::string protocol, std::string client,
                        std::array<std::string, 4> ports) {
  return {{"IF_ACTION", std::string(action)},
          {"OBJ_FWPM_ID.Enable", std::move(enable)},
          {"OBJ_FWPM_ID._OBJ_InstID", std::move(instId)},
          {"OBJ_FWPM_ID.Alias", std::move(alias)},
          {"OBJ_FWPM_ID.Protocol", std::move(protocol)},
          {"OBJ_FWPM_ID.RemoteHost", "0.0.0.0"},
          {"OBJ_FWPM_ID.RemoteHostEndRange", "0.0.0.0"},
          {"OBJ_FWPM_ID.InternalClient", std::move(client)},
          {"OBJ_FWPM_ID.ExternalPort", std::move(ports[0])},
          {"OBJ_FWPM_ID.ExternalPortEndRange", std::move(ports[1])},
          {"OBJ_FWPM_ID.InternalPort", std::move(ports[2])},
          {"OBJ_FWPM_ID.InternalPortEndRange", std::move(ports[3])}};
}

// Only the first instance of the answer is returned, and the result is empty when the answer has
// none.
std::optional<Params> first_instance_of(H188aSession& session, std::string_view section,
                                        std::string_view tag) {
  (void)session.prime_menu_section(section);
  return first_instance(session.fetch_admin_data(tag));
}

}  // namespace

// A rule without any id name is dropped, because edit and remove need it. A missing Enable counts
// as enabled, while an explicit "0" disables the rule. Missing ports read as 0, and the name is
// entity-decoded.
std::vector<PortForwardRule> read_port_forward_rules(std::string_view answer) {
  std::vector<PortForwardRule> rules;
  for (const auto& raw : parse_instances(answer)) {
    const Params p = strip_prefix(raw, "OBJ_FWPM_ID.");
    PortForwardRule rule;
    rule.id = first_non_empty(p, {"_OBJ_InstID", "_InstID", "Id", "Index"});
    if (rule.id.empty()) continue;
    rule.protocol = protocol_from_router(p);
    rule.name = decode_entities(first_non_empty(p, {"Alias", "Name", "Description"}));
    rule.enabled = value_or(p, "Enable", "1") == "1";
    rule.externalStart = port(p, {"ExternalPort", "WANPortStart", "ExternalPortStart"});
    rule.externalEnd = port(p, {"ExternalPortEndRange", "WANPortEnd", "ExternalPortEnd"});
    rule.internalHost =
        first_non_empty(p, {"InternalClient", "LANHost", "InternalHost", "IPAddress"});
    rule.internalStart = port(p, {"InternalPort", "LANPortStart", "InternalPortStart"});
    rule.internalEnd = port(p, {"InternalPortEndRange", "LANPortEnd", "InternalPortEnd"});
    rules.push_back(std::move(rule));
  }
  return rules;
}

// The instance id comes from the caller, not from rule.id: Add passes -1 and Edit passes rule.id.
// The ports are sent as decimal text.
FormPairs port_forward_form(std::string_view action, const PortForwardRule& rule,
                            std::string_view instId) {
  return forward_pairs(action, rule.enabled ? "1" : "0", std::string(instId), rule.name,
                       std::string(router_word_of(rule.protocol)), rule.internalHost,
                       {std::to_string(rule.externalStart), std::to_string(rule.externalEnd),
                        std::to_string(rule.internalStart), std::to_string(rule.internalEnd)});
}

// With no instance, the params are empty, so the DMZ reads as disabled with an empty client.
// Enable and InternalClient are looked up under both the bare and the prefixed name.
DmzConfig read_dmz_config(std::string_view answer) {
  const auto first = first_instance(answer);
  const Params p = first ? *first : Params{};
  DmzConfig config;
  std::string enable = first_non_empty(p, {"Enable", "OBJ_FWDMZ_ID.Enable"});
  config.enabled = (enable.empty() ? "0" : enable) == "1";
  config.internalClient = first_non_empty(p, {"InternalClient", "OBJ_FWDMZ_ID.InternalClient"});
  return config;
}

std::vector<PortForwardRule> getPortForwardRules(H188aSession& session) {
  (void)session.prime_menu_section(kForwardSection);
  return read_port_forward_rules(session.fetch_admin_data(kForwardTag));
}

void addPortForwardRule(H188aSession& session, const PortForwardRule& rule) {
  (void)session.apply_post(kForwardSection, kForwardTag, port_forward_form("Add", rule, "-1"));
}

void editPortForwardRule(H188aSession& session, const PortForwardRule& rule) {
  (void)session.apply_post(kForwardSection, kForwardTag, port_forward_form("Edit", rule, rule.id));
}

// Only the id carries meaning in a Delete. The other fields are sent as blanks, with protocol
// "TCP" and enable "0". The id is not checked against the current rules.
void removePortForwardRule(H188aSession& session, const std::string& id) {
  (void)session.apply_post(kForwardSection, kForwardTag,
                           forward_pairs("Delete", "0", id, "", "TCP", "", {"", "", "", ""}));
}

DmzConfig getDmzConfig(H188aSession& session) {
  (void)session.prime_menu_section(kDmzSection);
  return read_dmz_config(session.fetch_admin_data(kDmzTag));
}

// The write posts a fixed instance id without reading the current DMZ state first.
void setDmzConfig(H188aSession& session, const DmzConfig& config) {
  (void)session.apply_post(kDmzSection, kDmzTag,
                           {{"IF_ACTION", "Apply"},
                            {"OBJ_FWDMZ_ID._OBJ_InstID", "IGD.FWDMZ.FWDMZ1"},
                            {"OBJ_FWDMZ_ID.Enable", config.enabled ? "1" : "0"},
                            {"OBJ_FWDMZ_ID.InternalClient", config.internalClient}});
}

// Gives false when there is no instance. The UPnP fields are prefixed, so the prefix is stripped
// before EnableUPnPIGD is checked.
bool getUpnpEnabled(H188aSession& session) {
  const auto first = first_instance_of(session, kUpnpSection, kUpnpTag);
  return first.has_value() && is_one(strip_prefix(*first, "OBJ_UPNPCONFIG_ID."), "EnableUPnPIGD");
}

void setUpnpEnabled(H188aSession& session, bool enabled) {
  (void)session.apply_post(kUpnpSection, kUpnpTag,
                           {{"IF_ACTION", "Apply"},
                            {"OBJ_UPNPCONFIG_ID._OBJ_InstID", "IGD"},
                            {"OBJ_UPNPCONFIG_ID.EnableUPnPIGD", enabled ? "1" : "0"}});
}

// Unlike UPnP, the IPv6 fields are read without stripping a prefix.
bool getIpv6Enabled(H188aSession& session) {
  const auto first = first_instance_of(session, kIpv6Section, kIpv6Tag);
  return first.has_value() && is_one(*first, "Enable");
}

// The switch is sent twice, as a Status word and as the Enable flag, and the two always agree.
void setIpv6Enabled(H188aSession& session, bool enabled) {
  (void)session.apply_post(kIpv6Section, kIpv6Tag,
                           {{"IF_ACTION", "Apply"},
                            {"_InstID", "IGD"},
                            {"Status", enabled ? "Enabled" : "Disabled"},
                            {"Enable", enabled ? "1" : "0"},
                            {"Btn_cancel", ""},
                            {"Btn_apply", ""}});
}

}  // namespace quorvel::router::h188a::ops
