#include "routers/zte-h188a/ops/mac_filter_ops.hpp"

#include <algorithm>

#include "host/core/ascii.hpp"
#include "routers/zte-h188a/data/xml_answer.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"

namespace quorvel::router::h188a::ops {

namespace {

constexpr std::string_view kSection = "wlanAdvanced";
constexpr std::string_view kPolicyTag = "wlan_macfilteraclpolicy_lua.lua";
constexpr std::string_view kRuleTag = "wlan_macfilterrule_m.lua";
constexpr std::string_view kRulePrefix = "OBJ_ACLCFG_ID.";
constexpr int kMaxDeleteRounds = 8;

// The number after "AP" in an access point's instance path (letter case ignored), 0 when none.
int accessPointNumber(std::string_view instId) {
  const std::string upper = upperAscii(instId);
  for (std::size_t at = upper.find("AP"); at != std::string::npos; at = upper.find("AP", at + 1)) {
    std::size_t end = at + 2;
    while (end < upper.size() && upper[end] >= '0' && upper[end] <= '9') ++end;
    if (end > at + 2) return intOr(upper.substr(at + 2, end - at - 2), 0);
  }
  return 0;
}

int accessPointRank(std::string_view instId) {
  const int number = accessPointNumber(instId);
  return number == 1 || number == 2 || number == 5 || number == 6 ? number : 99;
}

std::string fetchRules(H188aSession& session) {
  return session.fetchAdminData(kRuleTag);
}

FormPairs ruleForm(std::string_view action, std::string instId, std::string name,
                   std::string interface, std::string mac) {
  return {{"IF_ACTION", std::string(action)},
          {"OBJ_ACLCFG_ID._OBJ_InstID", std::move(instId)},
          {"OBJ_ACLCFG_ID.Name", std::move(name)},
          {"OBJ_ACLCFG_ID.Interface", std::move(interface)},
          {"OBJ_ACLCFG_ID.MACAddress", std::move(mac)}};
}

}  // namespace

MacFilterPolicy policyFromRouterWord(std::string_view word) {
  const std::string lower = lower_ascii(word);
  if (lower == "allow") return MacFilterPolicy::allow;
  if (lower == "ban" || lower == "deny" || contains(lower, "block")) return MacFilterPolicy::deny;
  return MacFilterPolicy::off;
}

std::string_view routerWordOf(MacFilterPolicy policy) {
  switch (policy) {
    case MacFilterPolicy::allow:
      return "Allow";
    case MacFilterPolicy::deny:
      return "Ban";
    case MacFilterPolicy::off:
      break;
  }
  return "Disabled";
}

MacFilterState readMacFilter(std::string_view policyAnswer, std::string_view ruleAnswer) {
  MacFilterState state;
  for (const auto& instance : parseInstances(policyAnswer)) {
    const MacFilterPolicy policy = policyFromRouterWord(valueOr(instance, "ACLPolicy", ""));
    // AP1 and AP5 are the main access points; AP2 and AP6 only fill a band still off.
    switch (accessPointNumber(valueOr(instance, "_InstID", ""))) {
      case 1:
        state.policy24 = policy;
        break;
      case 5:
        state.policy5 = policy;
        break;
      case 2:
        if (state.policy24 == MacFilterPolicy::off) state.policy24 = policy;
        break;
      case 6:
        if (state.policy5 == MacFilterPolicy::off) state.policy5 = policy;
        break;
      default:
        break;
    }
  }

  struct Listing {
    std::string mac;
    std::optional<std::string> alias;
    bool on24 = false;
    bool on5 = false;
  };
  std::vector<Listing> listings;
  for (const auto& raw : parseInstances(ruleAnswer)) {
    const Params rule = stripPrefix(raw, kRulePrefix);
    const std::string mac = lower_ascii(valueOr(rule, "MACAddress", ""));
    if (mac.empty()) continue;
    auto listing = std::find_if(listings.begin(), listings.end(),
                                [&](const Listing& l) { return l.mac == mac; });
    if (listing == listings.end()) {
      listings.emplace_back();
      listing = std::prev(listings.end());
      listing->mac = mac;
    }
    const std::string interface = valueOr(rule, "Interface", "");
    if (interface.ends_with("AP1") || interface.ends_with("AP2")) listing->on24 = true;
    if (interface.ends_with("AP5") || interface.ends_with("AP6")) listing->on5 = true;
    const std::string alias = firstNonEmpty(rule, {"Name", "Alias"});
    if (!listing->alias && !alias.empty()) listing->alias = alias;
  }
  for (auto& listing : listings) {
    MacFilterEntry entry;
    entry.mac = std::move(listing.mac);
    entry.alias = std::move(listing.alias);
    entry.band = listing.on24 && listing.on5 ? FilterBand::both
                 : listing.on5               ? FilterBand::ghz5
                                             : FilterBand::ghz24;
    state.devices.push_back(std::move(entry));
  }
  return state;
}

std::vector<MacFilterRule> findMacFilterRules(std::string_view ruleAnswer, std::string_view mac) {
  std::vector<MacFilterRule> rules;
  for (const auto& raw : parseInstances(ruleAnswer)) {
    const Params rule = stripPrefix(raw, kRulePrefix);
    if (!equalsIgnoringCase(valueOr(rule, "MACAddress", ""), mac)) continue;
    const std::string instId = valueOr(rule, "_OBJ_InstID", "");
    if (instId.empty()) continue;
    rules.push_back({instId, valueOr(rule, "Interface", "DEV.WIFI.AP1")});
  }
  return rules;
}

std::optional<FormPairs> macFilterPolicyForm(std::string_view policyAnswer, Band band,
                                             MacFilterPolicy policy) {
  auto instances = parseInstances(policyAnswer);
  std::stable_sort(instances.begin(), instances.end(), [](const Params& a, const Params& b) {
    return accessPointRank(valueOr(a, "_InstID", "")) < accessPointRank(valueOr(b, "_InstID", ""));
  });
  const std::string_view targetSuffix = band == Band::ghz5 ? "AP5" : "AP1";
  const auto target = std::find_if(instances.begin(), instances.end(), [&](const Params& p) {
    return valueOr(p, "_InstID", "").ends_with(targetSuffix);
  });
  if (target == instances.end()) return std::nullopt;
  FormPairs pairs{{"IF_ACTION", "Apply"}, {"_InstNum", std::to_string(instances.size())}};
  for (std::size_t i = 0; i < instances.size(); ++i) {
    const Params& instance = instances[i];
    const std::string index = std::to_string(i);
    pairs.emplace_back("_InstID_" + index, valueOr(instance, "_InstID", ""));
    pairs.emplace_back("ACLPolicy_" + index, &instance == &*target
                                                 ? std::string(routerWordOf(policy))
                                                 : valueOr(instance, "ACLPolicy", "Disabled"));
  }
  pairs.emplace_back("_InstID", "");
  pairs.emplace_back("Btn_cancel_MACFilterACLPolicy", "");
  pairs.emplace_back("Btn_apply_MACFilterACLPolicy", "");
  return pairs;
}

MacFilterState getMacFilter(H188aSession& session) {
  (void)session.primeMenuSection(kSection);
  const std::string policies = session.fetchAdminData(kPolicyTag);
  return readMacFilter(policies, fetchRules(session));
}

void addMacFilterEntry(H188aSession& session, const MacFilterEntry& entry) {
  const std::string alias = entry.alias.value_or("");
  if (entry.band != FilterBand::ghz5) {
    (void)session.applyPost(kSection, kRuleTag,
                            ruleForm("Add", "-1", alias, "DEV.WIFI.AP1", entry.mac));
  }
  if (entry.band != FilterBand::ghz24) {
    (void)session.applyPost(kSection, kRuleTag,
                            ruleForm("Add", "-1", alias, "DEV.WIFI.AP5", entry.mac));
  }
}

void editMacFilterEntry(H188aSession& session, const std::string& mac,
                        const MacFilterEntry& entry) {
  (void)session.primeMenuSection(kSection);
  const auto rules = findMacFilterRules(fetchRules(session), mac);
  if (rules.empty()) throw OperationFailedException("editMacFilterEntry: " + mac + " not found");
  // The band of the new entry is not applied: each rule keeps its access point.
  for (const auto& rule : rules) {
    (void)session.applyPost(
        kSection, kRuleTag,
        ruleForm("Edit", rule.instId, entry.alias.value_or(""), rule.interface, entry.mac));
  }
}

void removeMacFilterEntry(H188aSession& session, const std::string& mac) {
  (void)session.primeMenuSection(kSection);
  auto rules = findMacFilterRules(fetchRules(session), mac);
  if (rules.empty()) {
    throw OperationFailedException("removeMacFilterEntry: " + mac + " not found");
  }
  // One rule per round, then look again: the router renumbers after a deletion.
  for (int round = 0; round < kMaxDeleteRounds && !rules.empty(); ++round) {
    const MacFilterRule& rule = rules.front();
    (void)session.applyPost(kSection, kRuleTag,
                            ruleForm("Delete", rule.instId, "", rule.interface, mac));
    rules = findMacFilterRules(fetchRules(session), mac);
  }
}

void setMacFilterPolicy(H188aSession& session, Band band, MacFilterPolicy policy) {
  (void)session.primeMenuSection(kSection);
  auto form = macFilterPolicyForm(session.fetchAdminData(kPolicyTag), band, policy);
  if (!form) {
    throw OperationFailedException(std::string("setMacFilterPolicy: no policy for ") +
                                   (band == Band::ghz5 ? "DEV.WIFI.AP5" : "DEV.WIFI.AP1"));
  }
  (void)session.applyPost(kSection, kPolicyTag, *std::move(form));
}

}  // namespace quorvel::router::h188a::ops
