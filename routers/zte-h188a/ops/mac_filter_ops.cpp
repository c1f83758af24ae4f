/*
 * Reads and writes the router's wireless MAC filter through an H188aSession, using one admin-data
 * tag for the per-access-point policies and another for the address rules. The read path passes
 * both raw answers to read_mac_filter. It folds the per-access-point policies into one 2.4 GHz and
 * one 5 GHz policy, and merges rules by address into one entry per device. Writers prime the
 * wlanAdvanced section and post forms built by rule_form or mac_filter_policy_form. Edits and
 * deletions re-read the rules first, because they address rules by the instance ids the router
 * last reported. Additions post instance "-1" and need no read.
 */
#include "routers/zte-h188a/ops/mac_filter_ops.hpp"

#include <algorithm>

#include "host/core/ascii.hpp"
#include "routers/common/entities.hpp"
#include "routers/zte-h188a/data/xml_answer.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"

namespace quorvel::router::h188a::ops {

namespace {

constexpr std::string_view kSection = "wlanAdvanced";
constexpr std::string_view kPolicyTag = "wlan_macfilteraclpolicy_lua.lua";
constexpr std::string_view kRuleTag = "wlan_macfilterrule_m.lua";
constexpr std::string_view kRulePrefix = "OBJ_ACLCFG_ID.";
// Caps the delete-and-reread loop in removeMacFilterEntry, so a rule the router keeps reporting
// cannot make it loop without end.
constexpr int kMaxDeleteRounds = 8;

// The number after "AP" in an access point's instance path (letter case ignored), 0 when none.
int access_point_number(std::string_view instId) {
  // Upper-casing first makes "ap5" and "AP5" match alike. Each "AP" occurrence is tried in turn,
  // and one with no digits after it is skipped. For example, "DEV.WIFI.AP5.WPS" gives 5, since the
  // digits stop at the dot.
  const std::string upper = upper_ascii(instId);
  for (std::size_t at = upper.find("AP"); at != std::string::npos; at = upper.find("AP", at + 1)) {
    std::size_t end = at + 2;
    while (end < upper.size() && upper[end] >= '0' && upper[end] <= '9') ++end;
    if (end > at + 2) return int_or(upper.substr(at + 2, end - at - 2), 0);
  }
  return 0;
}

int access_point_rank(std::string_view instId) {
  const int number = access_point_number(instId);
  // Sort key for the policy form. AP1, AP2, AP5 and AP6 rank by their own number, and any other
  // access point, or a path with no number, ranks 99 and sorts after them.
  return number == 1 || number == 2 || number == 5 || number == 6 ? number : 99;
}

std::string fetch_rules(H188aSession& session) {
  return session.fetch_admin_data(kRuleTag);
}

// The field names carry the OBJ_ACLCFG_ID. prefix that the readers strip from the rule answer.
// Every action posts the same five fields, and deletion passes an empty name.
FormPairs rule_form(std::string_view action, std::string instId, std::string name,
                    std::string interface, std::string mac) {
  return {{"IF_ACTION", std::string(action)},
          {"OBJ_ACLCFG_ID._OBJ_InstID", std::move(instId)},
          {"OBJ_ACLCFG_ID.Name", std::move(name)},
          {"OBJ_ACLCFG_ID.Interface", std::move(interface)},
          {"OBJ_ACLCFG_ID.MACAddress", std::move(mac)}};
}

}  // namespace

// Case-insensitive. "ALLOW" gives allow; "Ban", "deny" or any word containing "block" gives deny.
// Anything else, including "Disabled", an unknown word or an empty one, reads as off.
MacFilterPolicy policy_from_router_word(std::string_view word) {
  const std::string lower = lower_ascii(word);
  if (lower == "allow") return MacFilterPolicy::allow;
  if (lower == "ban" || lower == "deny" || contains(lower, "block")) return MacFilterPolicy::deny;
  return MacFilterPolicy::off;
}

// Inverse of policy_from_router_word: each of the three policies round-trips through these words.
std::string_view router_word_of(MacFilterPolicy policy) {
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

MacFilterState read_mac_filter(std::string_view policyAnswer, std::string_view ruleAnswer) {
  MacFilterState state;
  for (const auto& instance : parse_instances(policyAnswer)) {
    const MacFilterPolicy policy = policy_from_router_word(value_or(instance, "ACLPolicy", ""));
    // AP1 and AP5 are the main access points; AP2 and AP6 only fill a band still off.
    switch (access_point_number(value_or(instance, "_InstID", ""))) {
      case 1:
        state.policy24 = policy;
        break;
      case 5:
        state.policy5 = policy;
        break;
      case 2:
        // AP2 only fills the band while it still reads off, so the result depends on order. An AP1
        // that comes later overwrites whatever AP2 set, even with off.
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
  // A vector with linear search keeps devices in the order their first rule appears. Addresses are
  // lower-cased first, so "AA:BB.." and "aa:bb.." merge into one listing.
  std::vector<Listing> listings;
  for (const auto& raw : parse_instances(ruleAnswer)) {
    const Params rule = strip_prefix(raw, kRulePrefix);
    const std::string mac = lower_ascii(value_or(rule, "MACAddress", ""));
    // Rules without an address are dropped before they can create a listing.
    if (mac.empty()) continue;
    auto listing = std::find_if(listings.begin(), listings.end(),
                                [&](const Listing& l) { return l.mac == mac; });
    if (listing == listings.end()) {
      listings.emplace_back();
      listing = std::prev(listings.end());
      listing->mac = mac;
    }
    const std::string interface = value_or(rule, "Interface", "");
    // Matching is by the interface's suffix: AP1 or AP2 marks 2.4 GHz, and AP5 or AP6 marks 5 GHz.
    // A rule on any other access point still creates the listing but sets neither flag.
    if (interface.ends_with("AP1") || interface.ends_with("AP2")) listing->on24 = true;
    if (interface.ends_with("AP5") || interface.ends_with("AP6")) listing->on5 = true;
    // Names come back with their markup characters escaped, like every other name the router
    // answers; decoded, an alias reads as the user typed it.
    const std::string alias = decode_entities(first_non_empty(rule, {"Name", "Alias"}));
    // The first non-empty alias among an address's rules wins; later rules cannot replace it.
    if (!listing->alias && !alias.empty()) listing->alias = alias;
  }
  for (auto& listing : listings) {
    MacFilterEntry entry;
    entry.mac = std::move(listing.mac);
    entry.alias = std::move(listing.alias);
    // Both flags give both, the 5 GHz flag alone gives ghz5, and the 2.4 GHz flag alone or no flag
    // at all gives ghz24.
    entry.band = listing.on24 && listing.on5 ? FilterBand::both
                 : listing.on5               ? FilterBand::ghz5
                                             : FilterBand::ghz24;
    state.devices.push_back(std::move(entry));
  }
  return state;
}

std::vector<MacFilterRule> find_mac_filter_rules(std::string_view ruleAnswer,
                                                 std::string_view mac) {
  std::vector<MacFilterRule> rules;
  for (const auto& raw : parse_instances(ruleAnswer)) {
    const Params rule = strip_prefix(raw, kRulePrefix);
    // The address comparison ignores letter case, so callers may pass either case. Rules without
    // an instance id are skipped, since every edit or delete form posts that id.
    if (!equals_ignoring_case(value_or(rule, "MACAddress", ""), mac)) continue;
    const std::string instId = value_or(rule, "_OBJ_InstID", "");
    if (instId.empty()) continue;
    rules.push_back({instId, value_or(rule, "Interface", "DEV.WIFI.AP1")});
  }
  return rules;
}

std::optional<FormPairs> mac_filter_policy_form(std::string_view policyAnswer, Band band,
                                                MacFilterPolicy policy) {
  auto instances = parse_instances(policyAnswer);
  // stable_sort keeps the router's order among equal ranks. For example, AP3 and AP4, both ranked
  // 99, stay in the order listed.
  std::stable_sort(instances.begin(), instances.end(), [](const Params& a, const Params& b) {
    return access_point_rank(value_or(a, "_InstID", "")) <
           access_point_rank(value_or(b, "_InstID", ""));
  });
  // Only the band's main access point changes: 5 GHz targets the instance ending in "AP5", and any
  // other band targets "AP1".
  const std::string_view targetSuffix = band == Band::ghz5 ? "AP5" : "AP1";
  const auto target = std::find_if(instances.begin(), instances.end(), [&](const Params& p) {
    return value_or(p, "_InstID", "").ends_with(targetSuffix);
  });
  if (target == instances.end()) return std::nullopt;
  // Every instance is re-posted with an index suffix in sorted order, and _InstNum gives their
  // count. For example, an answer listing AP5 then AP1 posts _InstID_0 for AP1 and _InstID_1 for
  // AP5.
  FormPairs pairs{{"IF_ACTION", "Apply"}, {"_InstNum", std::to_string(instances.size())}};
  for (std::size_t i = 0; i < instances.size(); ++i) {
    const Params& instance = instances[i];
    const std::string index = std::to_string(i);
    pairs.emplace_back("_InstID_" + index, value_or(instance, "_InstID", ""));
    // Comparing addresses picks the target instance itself, not merely one with equal fields.
    // Instances without a policy are sent as "Disabled".
    pairs.emplace_back("ACLPolicy_" + index, &instance == &*target
                                                 ? std::string(router_word_of(policy))
                                                 : value_or(instance, "ACLPolicy", "Disabled"));
  }
  pairs.emplace_back("_InstID", "");
  pairs.emplace_back("Btn_cancel_MACFilterACLPolicy", "");
  pairs.emplace_back("Btn_apply_MACFilterACLPolicy", "");
  return pairs;
}

MacFilterState getMacFilter(H188aSession& session) {
  (void)session.prime_menu_section(kSection);
  const std::string policies = session.fetch_admin_data(kPolicyTag);
  return read_mac_filter(policies, fetch_rules(session));
}

void addMacFilterEntry(H188aSession& session, const MacFilterEntry& entry) {
  const std::string alias = entry.alias.value_or("");
  // Band both passes both checks and posts two rules, one on AP1 and one on AP5. ghz24 posts only
  // AP1 and ghz5 only AP5. Instance "-1" asks for a new rule.
  if (entry.band != FilterBand::ghz5) {
    (void)session.apply_post(kSection, kRuleTag,
                             rule_form("Add", "-1", alias, "DEV.WIFI.AP1", entry.mac));
  }
  if (entry.band != FilterBand::ghz24) {
    (void)session.apply_post(kSection, kRuleTag,
                             rule_form("Add", "-1", alias, "DEV.WIFI.AP5", entry.mac));
  }
}

void editMacFilterEntry(H188aSession& session, const std::string& mac,
                        const MacFilterEntry& entry) {
  (void)session.prime_menu_section(kSection);
  // Every rule of the old address is rewritten on its own interface, with the entry's MAC and
  // alias replacing the old ones. When nothing matches, the throw comes before any post.
  const auto rules = find_mac_filter_rules(fetch_rules(session), mac);
  if (rules.empty())
    throw OperationFailedException(
        FailureKind::notFound, "editMacFilterEntry: " + mac + " not found", {"mac", std::nullopt});
  // The band of the new entry is not applied: each rule keeps its access point.
  for (const auto& rule : rules) {
    (void)session.apply_post(
        kSection, kRuleTag,
        rule_form("Edit", rule.instId, entry.alias.value_or(""), rule.interface, entry.mac));
  }
}

void removeMacFilterEntry(H188aSession& session, const std::string& mac) {
  (void)session.prime_menu_section(kSection);
  auto rules = find_mac_filter_rules(fetch_rules(session), mac);
  if (rules.empty()) {
    throw OperationFailedException(FailureKind::notFound,
                                   "removeMacFilterEntry: " + mac + " not found",
                                   {"mac", std::nullopt});
  }
  // One rule per round, then look again: the router renumbers after a deletion.
  for (int round = 0; round < kMaxDeleteRounds && !rules.empty(); ++round) {
    const MacFilterRule& rule = rules.front();
    (void)session.apply_post(kSection, kRuleTag,
                             rule_form("Delete", rule.instId, "", rule.interface, mac));
    rules = find_mac_filter_rules(fetch_rules(session), mac);
  }
}

void setMacFilterPolicy(H188aSession& session, Band band, MacFilterPolicy policy) {
  (void)session.prime_menu_section(kSection);
  // When the answer lists no instance for the band's main access point, the form is empty and the
  // throw happens before anything is posted.
  auto form = mac_filter_policy_form(session.fetch_admin_data(kPolicyTag), band, policy);
  if (!form) {
    throw OperationFailedException(std::string("setMacFilterPolicy: no policy for ") +
                                   (band == Band::ghz5 ? "DEV.WIFI.AP5" : "DEV.WIFI.AP1"));
  }
  (void)session.apply_post(kSection, kPolicyTag, *std::move(form));
}

}  // namespace quorvel::router::h188a::ops
