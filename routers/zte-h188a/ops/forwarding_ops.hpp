/*
 * Declares the port forwarding, DMZ, UPnP and IPv6 operations over a session, plus the pure
 * readers and the port-forward form builder, which work on text alone.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "routers/common/form_encoding.hpp"
#include "routers/contract/records.hpp"
#include "routers/zte-h188a/data/xml_answer.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"

namespace quorvel::router::h188a::ops {

// Port forwarding, the DMZ host, UPnP and IPv6.
std::vector<PortForwardRule> getPortForwardRules(H188aSession& session);
// Add ignores rule.id and sends -1 as the instance id.
void addPortForwardRule(H188aSession& session, const PortForwardRule& rule);
// Edit sends rule.id, as reported by read_port_forward_rules, as the instance id to change.
void editPortForwardRule(H188aSession& session, const PortForwardRule& rule);
// The id is the router's instance id of the rule. It is posted without any lookup.
void removePortForwardRule(H188aSession& session, const std::string& id);
DmzConfig getDmzConfig(H188aSession& session);
void setDmzConfig(H188aSession& session, const DmzConfig& config);
bool getUpnpEnabled(H188aSession& session);
void setUpnpEnabled(H188aSession& session, bool enabled);
bool getIpv6Enabled(H188aSession& session);
void setIpv6Enabled(H188aSession& session, bool enabled);

// Pure halves.
[[nodiscard]] std::vector<PortForwardRule> read_port_forward_rules(std::string_view answer);
[[nodiscard]] FormPairs port_forward_form(std::string_view action, const PortForwardRule& rule,
                                          std::string_view instId);
[[nodiscard]] DmzConfig read_dmz_config(std::string_view answer);

}  // namespace quorvel::router::h188a::ops
