/*
 * Tests, run against a simulated H188A router the fixture has already signed in to, that the
 * adapter's MAC filter and parental control operations change the router records the simulator
 * keeps and read them back the same way. Each test calls adapter() and then checks
 * router().state(), the request log or the last posted form. The local helpers look up one address
 * among the simulator's records, the adapter's MAC filter state or a parental rule list. A final
 * test feeds a written-out router answer straight to the host-list reader.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "routers/zte-h188a/ops/mac_filter_ops.hpp"
#include "routers/zte-h188a/ops/parental_ops.hpp"
#include "tests/zte_h188a_support/simulated_h188a.hpp"

namespace {

using namespace quorvel::testing;
namespace sim = quorvel::sim;
namespace simh = quorvel::sim::h188a;
namespace ops = quorvel::router::h188a::ops;
using quorvel::router::Band;
using quorvel::router::FilterBand;
using quorvel::router::MacFilterEntry;
using quorvel::router::MacFilterPolicy;
using quorvel::router::ParentalAction;
using quorvel::router::ParentalEntry;

// Adds nothing to SignedInH188a, so each test starts from that fixture's signed-in adapter() and
// simulated router().
class H188aFilterOps : public SignedInH188a {};

// Compares each stored MAC in lower case against mac exactly as passed, so callers must pass mac
// in lower case; "02:AA:BB:CC:DD:EE" as stored matches "02:aa:bb:cc:dd:ee". Copies come back in
// the simulator's storage order, which the interface checks after the first add depend on.
std::vector<simh::MacFilterRule> rules_for(const simh::H188aState& state, const std::string& mac) {
  std::vector<simh::MacFilterRule> rules;
  for (const auto& rule : state.mac_rules) {
    std::string lower = rule.mac;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    if (lower == mac) rules.push_back(rule);
  }
  return rules;
}

// The pointer aims into state.devices, so it is null when the address is absent and is valid only
// while state lives; the match is exact and case-sensitive.
const MacFilterEntry* entry_for(const quorvel::router::MacFilterState& state,
                                const std::string& mac) {
  const auto found = std::find_if(state.devices.begin(), state.devices.end(),
                                  [&](auto& e) { return e.mac == mac; });
  return found == state.devices.end() ? nullptr : &*found;
}

// One add with FilterBand::both becomes one router rule per radio's access point, yet reads back
// as one merged entry.
TEST_F(H188aFilterOps, AnAddressOnBothBandsIsOneEntryUntilRemovedFromBoth) {
  adapter().addMacFilterEntry(MacFilterEntry{"02:AA:BB:CC:DD:EE", "Tablet", FilterBand::both});
  // The address was added in upper case and is looked up in lower case, so the router side stores
  // it in a form that matches case-insensitively.
  const auto rules = rules_for(router().state(), "02:aa:bb:cc:dd:ee");
  ASSERT_EQ(rules.size(), 2U);
  EXPECT_EQ(rules[0].interface_id, "DEV.WIFI.AP1");
  EXPECT_EQ(rules[1].interface_id, "DEV.WIFI.AP5");

  auto filter = adapter().getMacFilter();
  const auto* entry = entry_for(filter, "02:aa:bb:cc:dd:ee");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->band, FilterBand::both);
  EXPECT_EQ(entry->alias, std::optional<std::string>("Tablet"));
  // Counting guards against the two router listings being reported as two entries.
  EXPECT_EQ(std::count_if(filter.devices.begin(), filter.devices.end(),
                          [](auto& e) { return e.mac == "02:aa:bb:cc:dd:ee"; }),
            1);

  // An edit renames every listing and leaves each on its own radio.
  adapter().editMacFilterEntry(
      "02:AA:BB:CC:DD:EE", MacFilterEntry{"02:aa:bb:cc:dd:ee", "Kids tablet", FilterBand::ghz24});
  for (const auto& rule : rules_for(router().state(), "02:aa:bb:cc:dd:ee")) {
    EXPECT_EQ(rule.name, "Kids tablet");
  }
  // The edit asked for ghz24, but only names change, so the merged entry still spans both bands.
  EXPECT_EQ(entry_for(adapter().getMacFilter(), "02:aa:bb:cc:dd:ee")->band, FilterBand::both);

  // One remove by the lower-case address clears both radio listings and the merged entry.
  adapter().removeMacFilterEntry("02:aa:bb:cc:dd:ee");
  EXPECT_TRUE(rules_for(router().state(), "02:aa:bb:cc:dd:ee").empty());
  EXPECT_EQ(entry_for(adapter().getMacFilter(), "02:aa:bb:cc:dd:ee"), nullptr);
}

// The router escapes a name's markup characters in its answers; the alias reads back as typed.
TEST_F(H188aFilterOps, AnAliasWithMarkupCharactersReadsBackAsTyped) {
  // Apostrophe, double quotes, ampersand and angle brackets together cover each character the
  // router's answers escape.
  const std::string alias = "Kid's \"tablet\" & <co>";
  adapter().addMacFilterEntry(MacFilterEntry{"02:aa:bb:cc:dd:01", alias, FilterBand::both});
  // The simulator stores the raw alias, so the form must carry the text unescaped.
  for (const auto& rule : rules_for(router().state(), "02:aa:bb:cc:dd:01"))
    EXPECT_EQ(rule.name, alias);
  EXPECT_EQ(entry_for(adapter().getMacFilter(), "02:aa:bb:cc:dd:01")->alias,
            std::optional<std::string>(alias));

  adapter().editMacFilterEntry("02:aa:bb:cc:dd:01",
                               MacFilterEntry{"02:aa:bb:cc:dd:01", "A&amp;B", FilterBand::both});
  // Text that merely looks like an escape is kept as it was typed, too.
  EXPECT_EQ(entry_for(adapter().getMacFilter(), "02:aa:bb:cc:dd:01")->alias,
            std::optional<std::string>("A&amp;B"));
}

TEST_F(H188aFilterOps, SingleBandEntriesAndUnknownAddresses) {
  // No alias and a single band give one router rule on the 5 GHz access point and an entry whose
  // alias is empty.
  adapter().addMacFilterEntry(MacFilterEntry{"02:00:00:00:00:05", std::nullopt, FilterBand::ghz5});
  const auto rules = rules_for(router().state(), "02:00:00:00:00:05");
  ASSERT_EQ(rules.size(), 1U);
  EXPECT_EQ(rules[0].interface_id, "DEV.WIFI.AP5");
  // The entry points into the state, so the state must outlive it.
  const auto filter = adapter().getMacFilter();
  const auto* entry = entry_for(filter, "02:00:00:00:00:05");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->band, FilterBand::ghz5);
  EXPECT_FALSE(entry->alias.has_value());

  // Clearing the log first means the check after the refusals sees only their requests, so neither
  // refused call may have posted anything.
  router().clear_request_log();
  // The new value is a real entry, so the refusal can come only from the unknown address in the
  // first argument; expect_refusal compares the message text too.
  expect_refusal([&] { adapter().editMacFilterEntry("02:99:99:99:99:99", *entry); },
                 "editMacFilterEntry: 02:99:99:99:99:99 not found");
  expect_refusal([&] { adapter().removeMacFilterEntry("02:99:99:99:99:99"); },
                 "removeMacFilterEntry: 02:99:99:99:99:99 not found");
  for (const auto& request : router().request_log()) EXPECT_NE(request.method, "POST");
}

// Setting 2.4 GHz then 5 GHz checks that the second write does not reset the first band.
TEST_F(H188aFilterOps, PolicyOfOneBandKeepsTheOther) {
  adapter().setMacFilterPolicy(Band::ghz24, MacFilterPolicy::allow);
  adapter().setMacFilterPolicy(Band::ghz5, MacFilterPolicy::deny);
  auto filter = adapter().getMacFilter();
  EXPECT_EQ(filter.policy24, MacFilterPolicy::allow);
  EXPECT_EQ(filter.policy5, MacFilterPolicy::deny);
  // With 2.4 GHz on allow and 5 GHz on deny, the combined policy() reads allow.
  EXPECT_EQ(filter.policy(), MacFilterPolicy::allow);

  adapter().setMacFilterPolicy(Band::ghz5, MacFilterPolicy::off);
  // The policy form rewrites every access point the router holds, so its _InstNum equals the
  // simulator's count of policy records.
  const auto form = last_post_to("wlan_macfilteraclpolicy_lua.lua");
  const auto policies = router().state().mac_policies;
  EXPECT_EQ(field(form, "_InstNum"), std::to_string(policies.size()));
  // Only the two main access points are checked; other records just need to be present for the
  // count above.
  for (const auto& policy : policies) {
    if (policy.ap_inst_id == "DEV.WIFI.AP5") {
      EXPECT_EQ(policy.policy, "Disabled");
    } else if (policy.ap_inst_id == "DEV.WIFI.AP1") {
      EXPECT_EQ(policy.policy, "Allow");
    }
  }
  filter = adapter().getMacFilter();
  EXPECT_EQ(filter.policy24, MacFilterPolicy::allow);
  EXPECT_EQ(filter.policy5, MacFilterPolicy::off);
}

// Like entry_for, the pointer aims into rules, so the vector must outlive it; null means no rule
// has that target MAC.
const ParentalEntry* rule_for(const std::vector<ParentalEntry>& rules, const std::string& mac) {
  const auto found =
      std::find_if(rules.begin(), rules.end(), [&](auto& r) { return r.targetMac == mac; });
  return found == rules.end() ? nullptr : &*found;
}

// Days {1, 5} with 0 as the first character give Week "0100010"; 07:30 posts StartHour "7" and
// 21:00 posts EndMin "0", with leading zeros dropped.
TEST_F(H188aFilterOps, ParentalRuleRoundTripsDaysAndTimes) {
  ParentalEntry wanted;
  wanted.targetMac = "02:11:22:33:44:55";
  wanted.daysOfWeek = {1, 5};
  wanted.startTime = "07:30";
  wanted.endTime = "21:00";
  wanted.action = ParentalAction::block;
  wanted.label = "School nights";
  adapter().addParentalEntry(wanted);

  const auto form = last_post_to("firewall_parentctrl_lua.lua");
  EXPECT_EQ(field(form, "Week"), "0100010");
  EXPECT_EQ(field(form, "StartHour"), "7");
  EXPECT_EQ(field(form, "EndMin"), "0");

  auto rules = adapter().getParentalControls();
  const auto* read = rule_for(rules, wanted.targetMac);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->daysOfWeek, (std::vector<int>{1, 5}));
  EXPECT_EQ(read->startTime, "07:30");
  EXPECT_EQ(read->endTime, "21:00");
  EXPECT_EQ(read->action, ParentalAction::block);
  EXPECT_EQ(read->label, wanted.label);

  ParentalEntry edited = *read;
  edited.daysOfWeek = {0, 6};
  // An unpadded "9:05" is accepted and reads back as "09:05" below.
  edited.startTime = "9:05";
  edited.endTime = "23:59";
  edited.action = ParentalAction::allow;
  adapter().editParentalEntry(edited);
  rules = adapter().getParentalControls();
  read = rule_for(rules, wanted.targetMac);
  ASSERT_NE(read, nullptr);
  // The edit keeps the rule's router id rather than replacing the rule with a new one.
  EXPECT_EQ(read->id, edited.id);
  EXPECT_EQ(read->daysOfWeek, (std::vector<int>{0, 6}));
  EXPECT_EQ(read->startTime, "09:05");
  EXPECT_EQ(read->action, ParentalAction::allow);

  adapter().removeParentalEntry(edited.id);
  EXPECT_EQ(rule_for(adapter().getParentalControls(), wanted.targetMac), nullptr);
}

TEST_F(H188aFilterOps, EncryptedDnsRuleListsEveryEndpointOnce) {
  adapter().addDohBlockRule("02:66:77:88:99:aa", std::nullopt,
                            {" dns.example.net ", "8.8.8.8", "", "dns.example.net"});
  const auto state = router().state();
  const auto rule = std::find_if(state.parental_rules.begin(), state.parental_rules.end(),
                                 [](auto& r) { return r.child_mac == "02:66:77:88:99:aa"; });
  ASSERT_NE(rule, state.parental_rules.end());
  EXPECT_EQ(rule->filter_mode, "UrlBlackList");
  // With no label given, the rule applies on all seven days and takes the default name.
  EXPECT_EQ(rule->week, "1111111");
  EXPECT_EQ(rule->name, "Block DoH bypass");
  ASSERT_EQ(rule->urls.size(), ops::kEncryptedDnsEndpoints.size() + 1);
  EXPECT_EQ(rule->urls.back(), "dns.example.net");
  EXPECT_EQ(std::count(rule->urls.begin(), rule->urls.end(), "8.8.8.8"), 1);
  const auto read = rule_for(adapter().getParentalControls(), "02:66:77:88:99:aa");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->daysOfWeek, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(read->action, ParentalAction::block);
}

// The rule the console reads back has no host list; editing its label or days from the parental
// screen must not turn it into a rule that cuts the device off all day.
TEST_F(H188aFilterOps, EditingAnEncryptedDnsRuleKeepsItsHostList) {
  // A label is given here, and a single extra host makes the stored URL list differ from a rule
  // with no extras.
  adapter().addDohBlockRule("02:66:77:88:99:ab", std::string("Block · Tablet"), {"Ads.Example"});
  const auto before = router().state();
  const auto added = std::find_if(before.parental_rules.begin(), before.parental_rules.end(),
                                  [](auto& r) { return r.child_mac == "02:66:77:88:99:ab"; });
  ASSERT_NE(added, before.parental_rules.end());
  // Copied before the edit, because the edit must leave this exact list in place.
  const auto hosts = added->urls;

  auto entry = *rule_for(adapter().getParentalControls(), "02:66:77:88:99:ab");
  entry.label = "Tablet <evenings>";
  entry.daysOfWeek = {0, 1, 2, 3, 4};
  adapter().editParentalEntry(entry);

  const auto after = router().state();
  const auto edited = std::find_if(after.parental_rules.begin(), after.parental_rules.end(),
                                   [](auto& r) { return r.child_mac == "02:66:77:88:99:ab"; });
  ASSERT_NE(edited, after.parental_rules.end());
  EXPECT_EQ(edited->filter_mode, "UrlBlackList");
  EXPECT_EQ(edited->urls, hosts);
  // Days {0, 1, 2, 3, 4} map to "1111100".
  EXPECT_EQ(edited->week, "1111100");
  // The name is stored as typed, angle brackets included.
  EXPECT_EQ(edited->name, "Tablet <evenings>");
}

// rule_host_list gives nothing for a rule without a URL list (NotAllowed) or for an unknown id;
// for a UrlBlackList rule it gives the mode and the URL0..URL1 hosts with "&amp;" decoded to "&".
TEST(H188aParentalForms, HostListIsReadOnlyForHostListRules) {
  const std::string answer =
      "<ajax_response_xml_root><OBJ_PARENTALCTRL_ID>"
      "<Instance><ParaName>_InstID</ParaName><ParaValue>DEV.PC.1</ParaValue>"
      "<ParaName>FilterMode</ParaName><ParaValue>NotAllowed</ParaValue></Instance>"
      "<Instance><ParaName>_InstID</ParaName><ParaValue>DEV.PC.2</ParaValue>"
      "<ParaName>FilterMode</ParaName><ParaValue>UrlBlackList</ParaValue>"
      "<ParaName>URLCnt</ParaName><ParaValue>2</ParaValue>"
      "<ParaName>URL0</ParaName><ParaValue>dns.google</ParaValue>"
      "<ParaName>URL1</ParaName><ParaValue>a&amp;b.example</ParaValue></Instance>"
      "</OBJ_PARENTALCTRL_ID></ajax_response_xml_root>";
  EXPECT_FALSE(ops::rule_host_list(answer, "DEV.PC.1").has_value());
  EXPECT_FALSE(ops::rule_host_list(answer, "DEV.PC.9").has_value());
  const auto list = ops::rule_host_list(answer, "DEV.PC.2");
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->filterMode, "UrlBlackList");
  EXPECT_EQ(list->hosts, (std::vector<std::string>{"dns.google", "a&b.example"}));
}

}  // namespace
