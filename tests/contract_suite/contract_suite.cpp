/*
 * Runs a parameterized contract suite against the router that each parameter's `make` builds.
 * SetUp starts that router, opens an adapter over a fresh HTTP state and signs in. TearDown
 * releases them in reverse order. Read and write tests exercise only the operations the router
 * lists as implemented: reads must survive a round trip through contract JSON, and writes must
 * show up in a later read. Further tests check how failed, locked, expired and unreachable
 * sign-ins are reported, that claimed sections have their operations, and that every operation the
 * router lacks throws an unsupported-operation error.
 */
#include "tests/contract_suite/contract_suite.hpp"

#include <algorithm>

#include "host/core/ascii.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/contract/contract_json.hpp"
#include "routers/family/argument_rules.hpp"
#include "routers/family/section_operations.hpp"

namespace quorvel::testing {
namespace {

using namespace router;
using enum OperationId;

// A value that the contract's JSON form carries unchanged: no invented value-set member, no
// figure JSON cannot hold, no member the writer and reader disagree on.
template <class T>
void expect_well_formed(const T& value) {
  // Encoding and then decoding must give back an equal value. Any decode exception, for example on
  // a value-set member the contract does not list, surfaces through the caller's EXPECT_NO_THROW.
  const Json json = encode(value);
  EXPECT_EQ(decode<T>(json, "answer"), value) << json.dump();
}

// Addresses in records are either empty (unknown) or of the form the contract names.
void expect_address_forms(const std::string& what, const std::string& mac, const std::string& ip) {
  // The rules throw on a malformed address, and the first argument names the field in that error.
  EXPECT_NO_THROW(rules::mac_address(what + ".mac", mac)) << mac;
  EXPECT_NO_THROW(rules::ipv4_address(what + ".ip", ip)) << ip;
}

}  // namespace

// Test programs that share a family's test support without running the suite themselves.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ContractSuite);

// The router starts before an adapter is opened on it. The adapter is opened with a reference to
// http_, which is why TearDown releases the adapter first. The implemented list is cached once for
// implements(). A failed sign-in here throws out of SetUp, which fails every test of that
// parameter.
void ContractSuite::SetUp() {
  router_ = GetParam().make();
  router_->start();
  http_ = std::make_unique<http::HttpState>();
  implemented_ = router_->implemented();
  adapter_ = router_->open(*http_);
  adapter_->authenticate(router_->username(), router_->password(), nullptr);
}

void ContractSuite::TearDown() {
  // The console's kept-alive connections close before the router's server stops.
  adapter_.reset();
  // The HTTP state goes after the adapter that refers to it. The null check covers a SetUp that
  // failed before make returned a router.
  http_.reset();
  if (router_) router_->stop();
}

bool ContractSuite::implements(OperationId id) const {
  // A linear search over the list cached in SetUp.
  return std::find(implemented_.begin(), implemented_.end(), id) != implemented_.end();
}

// Each entry pairs an operation with its check and runs only if the router implements it.
// EXPECT_NO_THROW lets one throwing read fail without stopping the others, and the trace names the
// operation.
TEST_P(ContractSuite, ClaimedReadsAnswerWellFormedRecords) {
  struct Read {
    OperationId id;
    std::function<void(RouterAdapter&)> check;
  };
  const std::vector<Read> reads{
      {detectRouter, [](RouterAdapter& a) { expect_well_formed(a.detectRouter()); }},
      {getAllWifiNetworks,
       [](RouterAdapter& a) {
         const auto networks = a.getAllWifiNetworks();
         for (const auto& network : networks) expect_well_formed(network);
       }},
      {getWifiInfo, [](RouterAdapter& a) { expect_well_formed(a.getWifiInfo()); }},
      {getWlanAdvanced, [](RouterAdapter& a) { expect_well_formed(a.getWlanAdvanced()); }},
      {getWpsConfig, [](RouterAdapter& a) { expect_well_formed(a.getWpsConfig()); }},
      {getConnectedDevices,
       [](RouterAdapter& a) {
         for (const auto& device : a.getConnectedDevices()) {
           expect_well_formed(device);
           expect_address_forms("device", device.mac, device.ip);
         }
       }},
      {getDhcpLeases,
       [](RouterAdapter& a) {
         for (const auto& lease : a.getDhcpLeases()) {
           expect_well_formed(lease);
           expect_address_forms("lease", lease.mac, lease.ip);
         }
       }},
      {getLanIpv4Config,
       [](RouterAdapter& a) {
         const auto lan = a.getLanIpv4Config();
         expect_well_formed(lan);
         EXPECT_NO_THROW(rules::ipv4_address("gatewayIp", lan.gatewayIp));
         EXPECT_NO_THROW(rules::ipv4_address("subnetMask", lan.subnetMask));
       }},
      {getDhcpBindings,
       [](RouterAdapter& a) {
         for (const auto& binding : a.getDhcpBindings()) {
           expect_well_formed(binding);
           expect_address_forms("binding", binding.mac, binding.ip);
         }
       }},
      {getDslInfo, [](RouterAdapter& a) { expect_well_formed(a.getDslInfo()); }},
      {getFirmwareInfo, [](RouterAdapter& a) { expect_well_formed(a.getFirmwareInfo()); }},
      {getIdleTimeout, [](RouterAdapter& a) { EXPECT_GE(a.getIdleTimeout(), 0); }},
      {getSntpConfig, [](RouterAdapter& a) { expect_well_formed(a.getSntpConfig()); }},
      {getMacFilter,
       [](RouterAdapter& a) {
         const auto filter = a.getMacFilter();
         expect_well_formed(filter);
         // The derived policy() accessor must agree with the stored 2.4 GHz policy.
         EXPECT_EQ(filter.policy(), filter.policy24);
       }},
      {getParentalControls,
       [](RouterAdapter& a) {
         for (const auto& entry : a.getParentalControls()) {
           expect_well_formed(entry);
           // Days are checked against the range 0 to 6.
           for (int day : entry.daysOfWeek) {
             EXPECT_GE(day, 0);
             EXPECT_LE(day, 6);
           }
         }
       }},
      {getDnsConfig, [](RouterAdapter& a) { expect_well_formed(a.getDnsConfig()); }},
      {getDnsHostMappings,
       [](RouterAdapter& a) {
         for (const auto& mapping : a.getDnsHostMappings()) expect_well_formed(mapping);
       }},
      {getPortForwardRules,
       [](RouterAdapter& a) {
         for (const auto& rule : a.getPortForwardRules()) expect_well_formed(rule);
       }},
      {getDmzConfig, [](RouterAdapter& a) { expect_well_formed(a.getDmzConfig()); }},
      {getUpnpEnabled, [](RouterAdapter& a) { (void)a.getUpnpEnabled(); }},
      {getIpv6Enabled, [](RouterAdapter& a) { (void)a.getIpv6Enabled(); }},
  };
  for (const auto& read : reads) {
    if (!implements(read.id)) continue;
    SCOPED_TRACE(std::string(operation_name(read.id)));
    EXPECT_NO_THROW(read.check(adapter()));
  }
}

TEST_P(ContractSuite, ClaimedWritesAreReadBack) {
  // Addresses inside the router's own network, so a router that checks them accepts them.
  std::string prefix = "192.168.1.";
  if (implements(getLanIpv4Config)) {
    const std::string gateway = adapter().getLanIpv4Config().gatewayIp;
    prefix = gateway.substr(0, gateway.rfind('.') + 1);
  }
  const auto lan_address = [&](int host) { return prefix + std::to_string(host); };

  struct Write {
    std::string name;
    std::vector<OperationId> needs;
    std::function<void(RouterAdapter&)> run;
  };
  // Each write lists every operation it calls and is skipped unless all of them are implemented.
  // Toggles and numbers are picked against the current value so the write always changes
  // something, and several entries restore what they changed.
  const std::vector<Write> writes{
      {"network name",
       {changeWifiSsid, getWifiInfo},
       [](RouterAdapter& a) {
         a.changeWifiSsid("Quorvel Suite");
         EXPECT_EQ(a.getWifiInfo().ssid, "Quorvel Suite");
       }},
      {"passphrase",
       {changeWifiPassword, getAllWifiNetworks},
       [](RouterAdapter& a) {
         a.changeWifiPassword("Suite-Passphrase-1", Band::ghz24);
         const auto networks = a.getAllWifiNetworks();
         const bool seen = std::any_of(networks.begin(), networks.end(), [](auto& n) {
           return n.band == Band::ghz24 && n.password == "Suite-Passphrase-1";
         });
         EXPECT_TRUE(seen);
       }},
      {"hidden network",
       {setSsidHidden, getAllWifiNetworks},
       [](RouterAdapter& a) {
         // Trying both values means a router that ignores the flag fails one of the two passes.
         for (bool hidden : {true, false}) {
           a.setSsidHidden(Band::ghz24, hidden);
           const auto networks = a.getAllWifiNetworks();
           const bool seen = std::any_of(networks.begin(), networks.end(), [&](auto& n) {
             // A network that leaves `hidden` out counts as not hidden.
             return n.band == Band::ghz24 && n.hidden.value_or(false) == hidden;
           });
           EXPECT_TRUE(seen) << "hidden " << hidden;
         }
       }},
      {"radio switch",
       {setWifiBandEnabled, getAllWifiNetworks},
       [](RouterAdapter& a) {
         a.setWifiBandEnabled(Band::ghz5, false);
         const auto networks = a.getAllWifiNetworks();
         EXPECT_TRUE(std::none_of(networks.begin(), networks.end(),
                                  [](auto& n) { return n.band == Band::ghz5 && n.enabled; }));
         // Turns the 5 GHz radio back on so the router is left as it was found.
         a.setWifiBandEnabled(Band::ghz5, true);
       }},
      {"channels",
       {setWlanAdvanced, getWlanAdvanced},
       [](RouterAdapter& a) {
         auto settings = a.getWlanAdvanced();
         // Flips between two channels so the write always differs: 6 becomes 11, and any other
         // value becomes 6.
         settings.channel24 = settings.channel24 == 6 ? 11 : 6;
         a.setWlanAdvanced(settings);
         EXPECT_EQ(a.getWlanAdvanced().channel24, settings.channel24);
       }},
      {"WPS switch",
       {setWpsEnabled, getWpsConfig},
       [](RouterAdapter& a) {
         const bool wanted = !a.getWpsConfig().enabled;
         a.setWpsEnabled(wanted);
         EXPECT_EQ(a.getWpsConfig().enabled, wanted);
       }},
      {"idle timeout",
       {setIdleTimeout, getIdleTimeout},
       [](RouterAdapter& a) {
         const int wanted = a.getIdleTimeout() == 10 ? 15 : 10;
         a.setIdleTimeout(wanted);
         EXPECT_EQ(a.getIdleTimeout(), wanted);
       }},
      {"time servers",
       {setSntpConfig, getSntpConfig},
       [](RouterAdapter& a) {
         auto config = a.getSntpConfig();
         // An empty server list gets one entry so front() is valid.
         if (config.ntpServers.empty()) config.ntpServers.emplace_back();
         config.ntpServers.front() = "time.suite.example";
         a.setSntpConfig(config);
         const auto after = a.getSntpConfig();
         ASSERT_FALSE(after.ntpServers.empty());
         EXPECT_EQ(after.ntpServers.front(), "time.suite.example");
       }},
      {"DNS servers",
       {setDnsConfig, getDnsConfig},
       [](RouterAdapter& a) {
         const DnsConfig wanted{false, "1.1.1.1", "9.9.9.9"};
         a.setDnsConfig(wanted);
         EXPECT_EQ(a.getDnsConfig(), wanted);
       }},
      {"UPnP switch",
       {setUpnpEnabled, getUpnpEnabled},
       [](RouterAdapter& a) {
         const bool wanted = !a.getUpnpEnabled();
         a.setUpnpEnabled(wanted);
         EXPECT_EQ(a.getUpnpEnabled(), wanted);
       }},
      {"IPv6 switch",
       {setIpv6Enabled, getIpv6Enabled},
       [](RouterAdapter& a) {
         const bool wanted = !a.getIpv6Enabled();
         a.setIpv6Enabled(wanted);
         EXPECT_EQ(a.getIpv6Enabled(), wanted);
       }},
      {"DMZ host",
       {setDmzConfig, getDmzConfig},
       [&](RouterAdapter& a) {
         const DmzConfig wanted{true, lan_address(77)};
         a.setDmzConfig(wanted);
         EXPECT_EQ(a.getDmzConfig(), wanted);
       }},
      {"address reservation",
       {addDhcpBinding, removeDhcpBinding, getDhcpBindings},
       [&](RouterAdapter& a) {
         const auto reserved = [&] {
           const auto bindings = a.getDhcpBindings();
           return std::any_of(bindings.begin(), bindings.end(), [&](auto& b) {
             // MACs are compared in lower case because the router may report them in another case.
             // The reserved IP must match as well.
             return lower_ascii(b.mac) == "02:51:00:00:00:01" && b.ip == lan_address(78);
           });
         };
         a.addDhcpBinding(DhcpBinding{"02:51:00:00:00:01", lan_address(78), std::nullopt});
         EXPECT_TRUE(reserved());
         a.removeDhcpBinding("02:51:00:00:00:01");
         EXPECT_FALSE(reserved());
       }},
      {"port forward",
       {addPortForwardRule, editPortForwardRule, removePortForwardRule, getPortForwardRules},
       [&](RouterAdapter& a) {
         const auto find = [&]() -> std::optional<PortForwardRule> {
           for (const auto& rule : a.getPortForwardRules()) {
             if (rule.name == "suite") return rule;
           }
           return std::nullopt;
         };
         // The empty id leaves the id to the router, so the rule is found again by its name
         // "suite".
         PortForwardRule rule{"",   "suite", true, PortProtocol::tcp, 8080,
                              8080, 80,      80,   lan_address(79)};
         a.addPortForwardRule(rule);
         auto added = find();
         ASSERT_TRUE(added.has_value());
         EXPECT_EQ(added->externalStart, 8080);
         EXPECT_EQ(added->internalHost, lan_address(79));
         // Moving both ends to 8081 keeps a one-port range. The edit carries the id the router
         // assigned.
         added->externalStart = added->externalEnd = 8081;
         a.editPortForwardRule(*added);
         auto edited = find();
         ASSERT_TRUE(edited.has_value());
         EXPECT_EQ(edited->externalStart, 8081);
         // Removal uses the router-assigned id taken from the last read.
         a.removePortForwardRule(edited->id);
         EXPECT_FALSE(find().has_value());
       }},
      {"MAC filter entry",
       {addMacFilterEntry, removeMacFilterEntry, getMacFilter},
       [](RouterAdapter& a) {
         const auto listed = [&] {
           const auto devices = a.getMacFilter().devices;
           return std::any_of(devices.begin(), devices.end(),
                              [](auto& d) { return lower_ascii(d.mac) == "02:51:00:00:00:02"; });
         };
         a.addMacFilterEntry(MacFilterEntry{"02:51:00:00:00:02", "suite", FilterBand::both});
         EXPECT_TRUE(listed());
         a.removeMacFilterEntry("02:51:00:00:00:02");
         EXPECT_FALSE(listed());
       }},
      {"MAC filter policy",
       {setMacFilterPolicy, getMacFilter},
       [](RouterAdapter& a) {
         // Sets deny and then off, reading policy24 back after each, which leaves the filter off
         // at the end.
         a.setMacFilterPolicy(Band::ghz24, MacFilterPolicy::deny);
         EXPECT_EQ(a.getMacFilter().policy24, MacFilterPolicy::deny);
         a.setMacFilterPolicy(Band::ghz24, MacFilterPolicy::off);
         EXPECT_EQ(a.getMacFilter().policy24, MacFilterPolicy::off);
       }},
      {"parental rule",
       {addParentalEntry, removeParentalEntry, getParentalControls},
       [](RouterAdapter& a) {
         const auto find = [&]() -> std::optional<ParentalEntry> {
           for (const auto& entry : a.getParentalControls()) {
             if (lower_ascii(entry.targetMac) == "02:51:00:00:00:03") return entry;
           }
           return std::nullopt;
         };
         // The id is left empty for the router to assign. The entry is found again by its
         // lower-cased target MAC, and its days and times must come back unchanged.
         a.addParentalEntry(ParentalEntry{
             "", "02:51:00:00:00:03", {1, 2}, "21:00", "23:30", ParentalAction::block, "suite"});
         const auto added = find();
         ASSERT_TRUE(added.has_value());
         EXPECT_EQ(added->daysOfWeek, (std::vector<int>{1, 2}));
         EXPECT_EQ(added->startTime, "21:00");
         EXPECT_EQ(added->endTime, "23:30");
         a.removeParentalEntry(added->id);
         EXPECT_FALSE(find().has_value());
       }},
      {"local name",
       {addDnsHostMapping, removeDnsHostMapping, getDnsHostMappings},
       [&](RouterAdapter& a) {
         const auto find = [&]() -> std::optional<DnsHostMapping> {
           for (const auto& mapping : a.getDnsHostMappings()) {
             if (mapping.hostname == "suite.lan") return mapping;
           }
           return std::nullopt;
         };
         a.addDnsHostMapping(NewDnsHostMapping{"suite.lan", lan_address(80)});
         const auto added = find();
         ASSERT_TRUE(added.has_value());
         EXPECT_EQ(added->ip, lan_address(80));
         a.removeDnsHostMapping(added->id);
         EXPECT_FALSE(find().has_value());
       }},
  };
  // The trace names the write. An ASSERT inside a write returns only from its lambda, and
  // EXPECT_NO_THROW keeps one failing write from stopping the rest.
  for (const auto& write : writes) {
    if (!std::all_of(write.needs.begin(), write.needs.end(),
                     [&](OperationId id) { return implements(id); })) {
      continue;
    }
    SCOPED_TRACE(write.name);
    EXPECT_NO_THROW(write.run(adapter()));
  }
}

TEST_P(ContractSuite, WrongPasswordIsRefusedAsInvalidCredentials) {
  // A second adapter on the same HTTP state leaves the suite's own session untouched.
  auto other = router().open(http());
  EXPECT_THROW(other->authenticate(router().username(), router().password() + "-wrong", nullptr),
               InvalidCredentialsException);
  EXPECT_FALSE(other->isAuthenticated());
  // The right password still opens a session afterwards.
  other->authenticate(router().username(), router().password(), nullptr);
  // A single refusal must not block the correct password on the same adapter.
  EXPECT_TRUE(other->isAuthenticated());
}

TEST_P(ContractSuite, RepeatedWrongPasswordsLockTheSignIn) {
  // One attempt beyond the threshold is made, and each attempt must be refused as invalid
  // credentials. Only the last refusal's lockingTime survives the loop. For example, a threshold
  // of 3 gives 4 attempts, and the fourth must carry a positive locking time.
  const auto threshold = router().lock_threshold();
  if (!threshold) GTEST_SKIP() << "the router does not lock its sign-in";
  auto other = router().open(http());
  std::optional<std::int64_t> lockingTime;
  for (int attempt = 0; attempt < *threshold + 1; ++attempt) {
    try {
      other->authenticate(router().username(), "wrong-" + std::to_string(attempt), nullptr);
      ADD_FAILURE() << "a wrong password was accepted";
    } catch (const InvalidCredentialsException& error) {
      lockingTime = error.lockingTime();
    }
  }
  ASSERT_TRUE(lockingTime.has_value());
  EXPECT_GT(*lockingTime, 0);
}

TEST_P(ContractSuite, ExpiredSessionIsRestoredSilently) {
  // When expire_sessions returns false the test is skipped. Otherwise one read, preferring
  // firmware info over the network list, must succeed without an error and leave the adapter
  // signed in.
  if (!router().expire_sessions()) GTEST_SKIP() << "the family has no silent re-login";
  const OperationId read = implements(getFirmwareInfo) ? getFirmwareInfo : getAllWifiNetworks;
  ASSERT_TRUE(implements(read));
  if (read == getFirmwareInfo) {
    EXPECT_NO_THROW((void)adapter().getFirmwareInfo());
  } else {
    EXPECT_NO_THROW((void)adapter().getAllWifiNetworks());
  }
  EXPECT_TRUE(adapter().isAuthenticated());
}

TEST_P(ContractSuite, UnreachableRouterFailsTheSignIn) {
  // The thrown error's name must be the one the family declares for an unreachable router. An
  // exception that is not a RouterError escapes the try and fails the test.
  auto stranded = router().open_unreachable(http());
  try {
    stranded->authenticate(router().username(), router().password(), nullptr);
    ADD_FAILURE() << "signed in to a router that is not there";
  } catch (const RouterError& error) {
    EXPECT_EQ(error.name(), router().unreachable_error()) << error.what();
  }
  EXPECT_FALSE(stranded->isAuthenticated());
}

TEST_P(ContractSuite, ClaimedSectionsHaveTheirOperations) {
  ASSERT_TRUE(implements(detectRouter));
  // Every section that detectRouter claims must be among the sections served by the router's
  // implemented operations.
  const auto served = sections_served_by(router().implemented());
  for (const Section section : adapter().detectRouter().capabilities.supportedSections) {
    EXPECT_NE(std::find(served.begin(), served.end(), section), served.end())
        << "claims " << to_text(section) << " without its operations";
  }
}

TEST_P(ContractSuite, OperationsTheFamilyLacksAreAnsweredAsUnsupported) {
  // Default arguments: a missing operation is answered before its arguments are looked at.
  const auto call_with_defaults = []<class Result, class... Arguments>(
                                      RouterAdapter& a,
                                      Result (RouterAdapter::*member)(Arguments...)) {
    (void)(a.*member)(std::decay_t<Arguments>{}...);
  };
// Expands to one block per contract operation. Each operation the router lacks is called with
// default arguments. Success counts as a failure, either unsupported exception passes, and any
// other exception escapes and fails the test.
#define QUORVEL_SUITE_MISSING(name, Result, parameters, arguments, names, required) \
  if (!implements(OperationId::name)) {                                             \
    SCOPED_TRACE(#name);                                                            \
    try {                                                                           \
      call_with_defaults(adapter(), &RouterAdapter::name);                          \
      ADD_FAILURE() << "a missing operation succeeded";                             \
    } catch (const CapabilityNotSupportedException&) {                              \
    } catch (const AdapterNotImplementedException&) {                               \
    }                                                                               \
  }
  QUORVEL_ENUMERATE_CONTRACT_OPERATIONS(QUORVEL_SUITE_MISSING)
#undef QUORVEL_SUITE_MISSING
}

}  // namespace quorvel::testing
