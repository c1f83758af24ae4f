#include "routers/zte-h188a/ops/lan_ops.hpp"

#include "routers/zte-h188a/data/numbers.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"

namespace quorvel::router::h188a::ops {

namespace {

constexpr std::string_view kLanSection = "lanMgrIpv4";
constexpr std::string_view kLanTag = "dhcp4s_dhcpbasiccfg_lua.lua";

std::optional<Params> lanInstance(H188aSession& session) {
  (void)session.primeMenuSection(kLanSection);
  return firstInstance(session.fetchAdminData(kLanTag));
}

std::optional<std::string> dnsServer(const Params& lan, std::string_view name) {
  auto server = nonEmptyValue(lan, name);
  if (server == "0.0.0.0") return std::nullopt;
  return server;
}

}  // namespace

LanIpv4Config readLanIpv4Config(const Params& lan) {
  LanIpv4Config config;
  config.gatewayIp = firstNonEmpty(lan, {"IPAddr", "IPAddress"});
  config.subnetMask = firstNonEmpty(lan, {"SubnetMask", "SubMask"});
  if (config.subnetMask.empty()) config.subnetMask = "255.255.255.0";
  config.dhcpEnabled = valueOr(lan, "ServerEnable", "1") == "1";
  config.dhcpStart = valueOr(lan, "MinAddress", "");
  config.dhcpEnd = valueOr(lan, "MaxAddress", "");
  config.leaseSeconds = integerOr(valueOr(lan, "LeaseTime", ""), 0);
  return config;
}

FormPairs lanIpv4Form(const Params& current, const LanIpv4Config& config) {
  return {
      {"IF_ACTION", "Apply"},
      {"IF_URL_HOST", config.gatewayIp},
      {"_InstID", valueOr(current, "_InstID", "IGD")},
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
      {"DNSServer1", valueOr(current, "DNSServer1", "")},
      {"DNSServer2", valueOr(current, "DNSServer2", "")},
      {"LeaseTime", std::to_string(config.leaseSeconds)},
      {"DnsServerSource", valueOr(current, "DnsServerSource", "0")},
      {"Btn_cancel_DHCPBasicCfg", ""},
      {"Btn_apply_DHCPBasicCfg", ""},
  };
}

DnsConfig readDnsConfig(const std::optional<Params>& lan) {
  DnsConfig config;
  if (!lan) return config;
  config.useIsp = valueOr(*lan, "DnsServerSource", "0") == "1";
  config.primary = dnsServer(*lan, "DNSServer1");
  config.secondary = dnsServer(*lan, "DNSServer2");
  return config;
}

FormPairs dnsForm(const Params& current, const DnsConfig& config) {
  std::string subMask = firstNonEmpty(current, {"SubMask", "SubnetMask"});
  if (subMask.empty()) subMask = "255.255.255.0";
  return {
      {"IF_ACTION", "Apply"},
      {"IF_URL_HOST", "192.168.1.1"},
      {"_InstID", valueOr(current, "_InstID", "IGD")},
      {"IPAddr", valueOr(current, "IPAddr", "192.168.1.1")},
      {"SubMask", subMask},
      {"SubnetMask", "255.255.255.0"},
      {"MinAddress", valueOr(current, "MinAddress", "192.168.1.2")},
      {"MaxAddress", valueOr(current, "MaxAddress", "192.168.1.254")},
      {"IPRouters", ""},
      {"DNSServer1", config.useIsp ? "0.0.0.0" : config.primary.value_or("")},
      {"DNSServer2", config.useIsp ? "0.0.0.0" : config.secondary.value_or("")},
      {"LeaseTime", valueOr(current, "LeaseTime", "86400")},
      {"DnsServerSource", config.useIsp ? "1" : "0"},
      {"Btn_cancel_DHCPBasicCfg", ""},
      {"Btn_apply_DHCPBasicCfg", ""},
  };
}

LanIpv4Config getLanIpv4Config(H188aSession& session) {
  const auto lan = lanInstance(session);
  if (!lan) throw OperationFailedException("getLanIpv4Config: no instance");
  return readLanIpv4Config(*lan);
}

void setLanIpv4Config(H188aSession& session, const LanIpv4Config& config) {
  const auto lan = lanInstance(session);
  if (!lan) throw OperationFailedException("setLanIpv4Config: no instance in current config");
  (void)session.applyPost(kLanSection, kLanTag, lanIpv4Form(*lan, config));
}

DnsConfig getDnsConfig(H188aSession& session) {
  return readDnsConfig(lanInstance(session));
}

void setDnsConfig(H188aSession& session, const DnsConfig& config) {
  const auto lan = lanInstance(session);
  if (!lan) throw OperationFailedException("setDnsConfig: no instance");
  (void)session.applyPost(kLanSection, kLanTag, dnsForm(*lan, config));
}

}  // namespace quorvel::router::h188a::ops
