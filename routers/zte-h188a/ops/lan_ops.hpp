#pragma once

#include <optional>
#include <string_view>

#include "routers/common/form_encoding.hpp"
#include "routers/contract/records.hpp"
#include "routers/zte-h188a/data/xml_answer.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"

namespace quorvel::router::h188a::ops {

// The router's LAN address, its DHCP server and the DNS servers it hands out share one object.
LanIpv4Config getLanIpv4Config(H188aSession& session);
void setLanIpv4Config(H188aSession& session, const LanIpv4Config& config);
DnsConfig getDnsConfig(H188aSession& session);
void setDnsConfig(H188aSession& session, const DnsConfig& config);

// Pure halves over the object's first instance.
[[nodiscard]] LanIpv4Config read_lan_ipv4_config(const Params& lan);
[[nodiscard]] FormPairs lan_ipv4_form(const Params& current, const LanIpv4Config& config);
[[nodiscard]] DnsConfig read_dns_config(const std::optional<Params>& lan);
[[nodiscard]] FormPairs dns_form(const Params& current, const DnsConfig& config);

}  // namespace quorvel::router::h188a::ops
