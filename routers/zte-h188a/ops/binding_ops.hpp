#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "routers/contract/records.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"

namespace quorvel::router::h188a::ops {

// Address reservations of the DHCP server.
std::vector<DhcpBinding> getDhcpBindings(H188aSession& session);
void addDhcpBinding(H188aSession& session, const DhcpBinding& binding);
void removeDhcpBinding(H188aSession& session, const std::string& mac);

// Local names the router's DNS answers.
std::vector<DnsHostMapping> getDnsHostMappings(H188aSession& session);
void addDnsHostMapping(H188aSession& session, const NewDnsHostMapping& mapping);
void removeDnsHostMapping(H188aSession& session, const std::string& id);

// Pure halves.
[[nodiscard]] std::vector<DhcpBinding> read_dhcp_bindings(std::string_view answer);
// The router's instance id of the reservation of mac (letter case ignored), or none.
[[nodiscard]] std::optional<std::string> find_binding_instance(std::string_view answer,
                                                               std::string_view mac);
[[nodiscard]] std::vector<DnsHostMapping> read_dns_host_mappings(std::string_view answer);

}  // namespace quorvel::router::h188a::ops
