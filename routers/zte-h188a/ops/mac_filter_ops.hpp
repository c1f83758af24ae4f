#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "routers/common/form_encoding.hpp"
#include "routers/contract/records.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"

namespace quorvel::router::h188a::ops {

// The wireless MAC filter: a policy per access point and rules per access point. New rules go to
// AP1 (2.4 GHz) and AP5 (5 GHz); an address listed on both radios reads as one `both` entry.
MacFilterState getMacFilter(H188aSession& session);
void addMacFilterEntry(H188aSession& session, const MacFilterEntry& entry);
void editMacFilterEntry(H188aSession& session, const std::string& mac, const MacFilterEntry& entry);
void removeMacFilterEntry(H188aSession& session, const std::string& mac);
void setMacFilterPolicy(H188aSession& session, Band band, MacFilterPolicy policy);

// Pure halves.
[[nodiscard]] MacFilterPolicy policy_from_router_word(std::string_view word);
[[nodiscard]] std::string_view router_word_of(MacFilterPolicy policy);
[[nodiscard]] MacFilterState read_mac_filter(std::string_view policyAnswer,
                                             std::string_view ruleAnswer);

// One rule of the router: its instance, access point and address.
struct MacFilterRule {
  std::string instId;
  std::string interface;  // "DEV.WIFI.AP1" when the router names none
};
// Every rule for mac (letter case ignored) that has an instance id, in the router's order.
[[nodiscard]] std::vector<MacFilterRule> find_mac_filter_rules(std::string_view ruleAnswer,
                                                               std::string_view mac);
// The policy form that gives `band`'s main access point the new policy and keeps the others.
// None when the router lists no policy for that access point.
[[nodiscard]] std::optional<FormPairs> mac_filter_policy_form(std::string_view policyAnswer,
                                                              Band band, MacFilterPolicy policy);

}  // namespace quorvel::router::h188a::ops
