/*
 * The router's LAN address, DHCP range and DNS servers live in one object, and every operation
 * here reads its first instance. Each setter reads the current instance just before posting,
 * because the form must carry both halves. A LAN change copies the DNS fields from the current
 * values, and a DNS change copies the LAN fields. A missing instance fails getLanIpv4Config and
 * both setters with unreadable before any post, while getDnsConfig returns defaults instead.
 */
#include "routers/zte-h188a/ops/lan_ops.hpp"

#include "routers/zte-h188a/data/numbers.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"

namespace quorvel::router::h188a::ops {

namespace {

constexpr std::string_view kLanSection = "lanMgrIpv4";
constexpr std::string_view kLanTag = "dhcp4s_dhcpbasiccfg_lua.lua";

// Each call primes the section and fetches again, so every setter works from fresh values.
std::optional<Params> lan_instance(H188aSession& session) {
  (void)session.prime_menu_section(kLanSection);
  return first_instance(session.fetch_admin_data(kLanTag));
}

std::optional<std::string> dns_server(const Params& lan, std::string_view name) {
  auto server = non_empty_value(lan, name);
  if (server == "0.0.0.0") return std::nullopt;
  return server;
}

}  // namespace

// A missing mask falls back to 255.255.255.0. A missing ServerEnable counts as DHCP on. LeaseTime
// falls back to 0 when it is absent or unreadable.
LanIpv4Config read_lan_ipv4_config(const Params& lan) {
  LanIpv4Config config;
  config.gatewayIp = first_non_empty(lan, {"IPAddr", "IPAddress"});
  config.subnetMask = first_non_empty(lan, {"SubnetMask", "SubMask"});
  if (config.subnetMask.empty()) config.subnetMask = "255.255.255.0";
  config.dhcpEnabled = value_or(lan, "ServerEnable", "1") == "1";
  config.dhcpStart = value_or(lan, "MinAddress", "");
  config.dhcpEnd = value_or(lan, "MaxAddress", "");
  config.leaseSeconds = integer_or(value_or(lan, "LeaseTime", ""), 0);
  return config;
}

// SubMask carries the new mask while SubnetMask is always fixed, and the secondary IP fields are
// sent blank. IF_URL_HOST is the new gateway. The DNS servers and their source are copied from the
// current instance, so they stay unchanged.
FormPairs lan_ipv4_form(const Params& current, const LanIpv4Config& config) {
  return {
      {"IF_ACTION", "Apply"},
      {"IF_URL_HOST", config.gatewayIp},
      {"_InstID", value_or(current, "_InstID", "IGD")},
      {"IPAddr", config.gatewayIp},
      {"SubMask", config.subnetMask},
      {"_InstID_BRGRP2ndIP", ""},
      {"SecIPAddr", ""},
      {"SecNetMask", ""},
      {"SubnetMask", "255.255.255.0"},
      {"ServerEnable", config.dhcpEnabled ? "1" : "0"},
      {"MinAddress", config.dhcpStart},
      {"MaxAddress", config.dhcpEnd},
      {"IPRouters", ""},
      {"DNSServer1", value_or(current, "DNSServer1", "")},
      {"DNSServer2", value_or(current, "DNSServer2", "")},
      {"LeaseTime", std::to_string(config.leaseSeconds)},
      {"DnsServerSource", value_or(current, "DnsServerSource", "0")},
      {"Btn_cancel_DHCPBasicCfg", ""},
      {"Btn_apply_DHCPBasicCfg", ""},
  };
}

// Without an instance, the caller gets a default-constructed DnsConfig. useIsp is true only when
// DnsServerSource is "1".
DnsConfig read_dns_config(const std::optional<Params>& lan) {
  DnsConfig config;
  if (!lan) return config;
  config.useIsp = value_or(*lan, "DnsServerSource", "0") == "1";
  config.primary = dns_server(*lan, "DNSServer1");
  config.secondary = dns_server(*lan, "DNSServer2");
  return config;
}

FormPairs dns_form(const Params& current, const DnsConfig& config) {
  std::string subMask = first_non_empty(current, {"SubMask", "SubnetMask"});
  if (subMask.empty()) subMask = "255.255.255.0";
  return {
      {"IF_ACTION", "Apply"},
      {"IF_URL_HOST", "192.168.1.1"},
      {"_InstID", value_or(current, "_InstID", "IGD")},
      {"IPAddr", value_or(current, "IPAddr", "192.168.1.1")},
      {"SubMask", subMask},
      {"SubnetMask", "255.255.255.0"},
      {"MinAddress", value_or(current, "MinAddress", "192.168.1.2")},
      {"MaxAddress", value_or(current, "MaxAddress", "192.168.1.254")},
      {"IPRouters", ""},
      {"DNSServer1", config.useIsp ? "0.0.0.0" : config.primary.value_or("")},
      {"DNSServer2", config.useIsp ? "0.0.0.0" : config.secondary.value_or("")},
      {"LeaseTime", value_or(current, "LeaseTime", "86400")},
      {"DnsServerSource", config.useIsp ? "1" : "0"},
      {"Btn_cancel_DHCPBasicCfg", ""},
      {"Btn_apply_DHCPBasicCfg", ""},
  };
}

LanIpv4Config getLanIpv4Config(H188aSession& session) {
  const auto lan = lan_instance(session);
  if (!lan)
    throw OperationFailedException(FailureKind::unreadable, "getLanIpv4Config: no instance");
  return read_lan_ipv4_config(*lan);
}

// The current instance is required because the form copies its DNS fields. Without it, nothing is
// posted.
void setLanIpv4Config(H188aSession& session, const LanIpv4Config& config) {
  const auto lan = lan_instance(session);
  if (!lan)
    throw OperationFailedException(FailureKind::unreadable,
                                   "setLanIpv4Config: no instance in current config");
  (void)session.apply_post(kLanSection, kLanTag, lan_ipv4_form(*lan, config));
}

DnsConfig getDnsConfig(H188aSession& session) {
  return read_dns_config(lan_instance(session));
}

void setDnsConfig(H188aSession& session, const DnsConfig& config) {
  const auto lan = lan_instance(session);
  if (!lan) throw OperationFailedException(FailureKind::unreadable, "setDnsConfig: no instance");
  (void)session.apply_post(kLanSection, kLanTag, dns_form(*lan, config));
}

}  // namespace quorvel::router::h188a::ops
