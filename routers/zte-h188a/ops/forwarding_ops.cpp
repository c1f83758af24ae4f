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

PortProtocol protocolFromRouter(const Params& rule) {
  std::string word = firstNonEmpty(rule, {"Protocol", "Proto"});
  if (word.empty()) word = "TCP";
  word = upperAscii(word);
  const bool udp = contains(word, "UDP");
  if (udp && contains(word, "TCP")) return PortProtocol::both;
  return udp ? PortProtocol::udp : PortProtocol::tcp;
}

std::string_view routerWordOf(PortProtocol protocol) {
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

int port(const Params& rule, std::initializer_list<std::string_view> names) {
  return intOr(firstNonEmpty(rule, names), 0);
}

FormPairs forwardPairs(std::string_view action, std::string enable, std::string instId,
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

std::optional<Params> firstInstanceOf(H188aSession& session, std::string_view section,
                                      std::string_view tag) {
  (void)session.primeMenuSection(section);
  return firstInstance(session.fetchAdminData(tag));
}

}  // namespace

std::vector<PortForwardRule> readPortForwardRules(std::string_view answer) {
  std::vector<PortForwardRule> rules;
  for (const auto& raw : parseInstances(answer)) {
    const Params p = stripPrefix(raw, "OBJ_FWPM_ID.");
    PortForwardRule rule;
    rule.id = firstNonEmpty(p, {"_OBJ_InstID", "_InstID", "Id", "Index"});
    if (rule.id.empty()) continue;
    rule.protocol = protocolFromRouter(p);
    rule.name = decode_entities(firstNonEmpty(p, {"Alias", "Name", "Description"}));
    rule.enabled = valueOr(p, "Enable", "1") == "1";
    rule.externalStart = port(p, {"ExternalPort", "WANPortStart", "ExternalPortStart"});
    rule.externalEnd = port(p, {"ExternalPortEndRange", "WANPortEnd", "ExternalPortEnd"});
    rule.internalHost =
        firstNonEmpty(p, {"InternalClient", "LANHost", "InternalHost", "IPAddress"});
    rule.internalStart = port(p, {"InternalPort", "LANPortStart", "InternalPortStart"});
    rule.internalEnd = port(p, {"InternalPortEndRange", "LANPortEnd", "InternalPortEnd"});
    rules.push_back(std::move(rule));
  }
  return rules;
}

FormPairs portForwardForm(std::string_view action, const PortForwardRule& rule,
                          std::string_view instId) {
  return forwardPairs(action, rule.enabled ? "1" : "0", std::string(instId), rule.name,
                      std::string(routerWordOf(rule.protocol)), rule.internalHost,
                      {std::to_string(rule.externalStart), std::to_string(rule.externalEnd),
                       std::to_string(rule.internalStart), std::to_string(rule.internalEnd)});
}

DmzConfig readDmzConfig(std::string_view answer) {
  const auto first = firstInstance(answer);
  const Params p = first ? *first : Params{};
  DmzConfig config;
  std::string enable = firstNonEmpty(p, {"Enable", "OBJ_FWDMZ_ID.Enable"});
  config.enabled = (enable.empty() ? "0" : enable) == "1";
  config.internalClient = firstNonEmpty(p, {"InternalClient", "OBJ_FWDMZ_ID.InternalClient"});
  return config;
}

std::vector<PortForwardRule> getPortForwardRules(H188aSession& session) {
  (void)session.primeMenuSection(kForwardSection);
  return readPortForwardRules(session.fetchAdminData(kForwardTag));
}

void addPortForwardRule(H188aSession& session, const PortForwardRule& rule) {
  (void)session.applyPost(kForwardSection, kForwardTag, portForwardForm("Add", rule, "-1"));
}

void editPortForwardRule(H188aSession& session, const PortForwardRule& rule) {
  (void)session.applyPost(kForwardSection, kForwardTag, portForwardForm("Edit", rule, rule.id));
}

void removePortForwardRule(H188aSession& session, const std::string& id) {
  (void)session.applyPost(kForwardSection, kForwardTag,
                          forwardPairs("Delete", "0", id, "", "TCP", "", {"", "", "", ""}));
}

DmzConfig getDmzConfig(H188aSession& session) {
  (void)session.primeMenuSection(kDmzSection);
  return readDmzConfig(session.fetchAdminData(kDmzTag));
}

void setDmzConfig(H188aSession& session, const DmzConfig& config) {
  (void)session.applyPost(kDmzSection, kDmzTag,
                          {{"IF_ACTION", "Apply"},
                           {"OBJ_FWDMZ_ID._OBJ_InstID", "IGD.FWDMZ.FWDMZ1"},
                           {"OBJ_FWDMZ_ID.Enable", config.enabled ? "1" : "0"},
                           {"OBJ_FWDMZ_ID.InternalClient", config.internalClient}});
}

bool getUpnpEnabled(H188aSession& session) {
  const auto first = firstInstanceOf(session, kUpnpSection, kUpnpTag);
  return first.has_value() && isOne(stripPrefix(*first, "OBJ_UPNPCONFIG_ID."), "EnableUPnPIGD");
}

void setUpnpEnabled(H188aSession& session, bool enabled) {
  (void)session.applyPost(kUpnpSection, kUpnpTag,
                          {{"IF_ACTION", "Apply"},
                           {"OBJ_UPNPCONFIG_ID._OBJ_InstID", "IGD"},
                           {"OBJ_UPNPCONFIG_ID.EnableUPnPIGD", enabled ? "1" : "0"}});
}

bool getIpv6Enabled(H188aSession& session) {
  const auto first = firstInstanceOf(session, kIpv6Section, kIpv6Tag);
  return first.has_value() && isOne(*first, "Enable");
}

void setIpv6Enabled(H188aSession& session, bool enabled) {
  (void)session.applyPost(kIpv6Section, kIpv6Tag,
                          {{"IF_ACTION", "Apply"},
                           {"_InstID", "IGD"},
                           {"Status", enabled ? "Enabled" : "Disabled"},
                           {"Enable", enabled ? "1" : "0"},
                           {"Btn_cancel", ""},
                           {"Btn_apply", ""}});
}

}  // namespace quorvel::router::h188a::ops
