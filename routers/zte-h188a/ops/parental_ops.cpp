/*
 * Manages the router's parental time rules through the parentCtrl section and a single admin-data
 * tag. Reading turns each rule instance into a ParentalEntry, converting the router's day mask and
 * hour and minute fields. Every write goes through rule_form, which sends one fixed form shape
 * with all URL slots and both buttons. Before editing, editParentalEntry reads the rule back with
 * rule_host_list and passes its mode and hosts to parental_form, so a host-list rule keeps them.
 * The encrypted-DNS rule is a whole-week host blacklist built from kEncryptedDnsEndpoints plus
 * hosts the caller supplies.
 */
#include "routers/zte-h188a/ops/parental_ops.hpp"

#include <algorithm>

#include "host/core/ascii.hpp"
#include "routers/common/entities.hpp"
#include "routers/zte-h188a/data/numbers.hpp"
#include "routers/zte-h188a/data/xml_answer.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"

namespace quorvel::router::h188a::ops {

namespace {

constexpr std::string_view kSection = "parentCtrl";
constexpr std::string_view kTag = "firewall_parentctrl_lua.lua";

// "HH" from a router hour or minute: two digits at least, "00" when not a number.
std::string two_digits(std::string_view value) {
  const auto number = parse_integer(value);
  if (!number) return "00";
  std::string text = std::to_string(*number);
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
}

// No padding here: "07" parses to 7 and is sent as "7". A part that fails to parse takes the
// fallback text unchanged.
std::string clock_part(std::string_view part, std::string_view fallbackPart) {
  const auto number = parse_integer(part);
  return number ? std::to_string(*number) : std::string(fallbackPart);
}

// Keeps empty pieces and always returns at least one: "" gives {""} and "7:" gives {"7", ""}.
// split_clock relies on this for parts[0]. The views point into text, so text must outlive them.
std::vector<std::string_view> split_at(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    parts.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return parts;
}

// The rule's fields up to the URL slots, then the slots and the buttons.
FormPairs rule_form(std::string_view action, std::string enable, std::string instId,
                    std::string childId, std::string week, std::string name, ClockParts start,
                    ClockParts end, std::string filterMode, const std::vector<std::string>& urls) {
  // The field order is fixed. URLCnt counts only the urls given, while URL0 to URL49 are always
  // sent, with the unused slots left empty.
  FormPairs pairs{{"IF_ACTION", std::string(action)},
                  {"Enable", std::move(enable)},
                  {"_InstID", std::move(instId)},
                  {"ChildId", std::move(childId)},
                  {"Week", std::move(week)},
                  {"Name", std::move(name)},
                  {"StartHour", std::move(start.hour)},
                  {"StartMin", std::move(start.minute)},
                  {"EndHour", std::move(end.hour)},
                  {"EndMin", std::move(end.minute)},
                  {"FilterMode", std::move(filterMode)},
                  {"URLCnt", std::to_string(urls.size())}};
  for (std::size_t slot = 0; slot < kParentalUrlSlots; ++slot) {
    pairs.emplace_back("URL" + std::to_string(slot), slot < urls.size() ? urls[slot] : "");
  }
  pairs.emplace_back("Btn_cancel_ParentCtrl", "");
  pairs.emplace_back("Btn_apply_ParentCtrl", "");
  return pairs;
}

}  // namespace

std::vector<int> days_from_router(std::string_view week) {
  std::vector<int> days;
  // Only a string of exactly seven 0s and 1s counts as a mask, where position i set means day i;
  // for example, "0100001" gives {1, 6}.
  const bool mask = week.size() == 7 && week.find_first_not_of("01") == std::string_view::npos;
  if (mask) {
    for (int day = 0; day < 7; ++day) {
      if (week[static_cast<std::size_t>(day)] == '1') days.push_back(day);
    }
    return days;
  }
  // Anything else is read as a comma list: "1,3,9" gives {1, 3}, dropping 9 and any piece that is
  // not a number. Empty text gives no days.
  if (week.empty()) return days;
  for (const auto item : split_at(week, ',')) {
    const auto day = parse_integer(item);
    if (day && *day >= 0 && *day <= 6) days.push_back(static_cast<int>(*day));
  }
  return days;
}

std::string week_from_days(const std::vector<int>& days) {
  // Inverse of the mask form: {1, 6} gives "0100001". Out-of-range days are ignored, and
  // duplicates just set the same position again.
  std::string week(7, '0');
  for (const int day : days) {
    if (day >= 0 && day <= 6) week[static_cast<std::size_t>(day)] = '1';
  }
  return week;
}

ClockParts split_clock(std::string_view text, std::string_view fallback) {
  // split_at always returns at least one part, so parts[0] and fallbackParts[0] exist. For
  // example, ("7", "23:59") gives hour "7" and minute "59", and ("9:xx", "00:00") gives "9" and
  // "00".
  const auto parts = split_at(text, ':');
  const auto fallbackParts = split_at(fallback, ':');
  const std::string_view fallbackHour = fallbackParts[0];
  const std::string_view fallbackMinute = fallbackParts.size() > 1 ? fallbackParts[1] : "00";
  return {clock_part(parts[0], fallbackHour),
          parts.size() > 1 ? clock_part(parts[1], fallbackMinute) : std::string(fallbackMinute)};
}

std::vector<ParentalEntry> read_parental_controls(std::string_view answer) {
  std::vector<ParentalEntry> entries;
  for (const auto& rule : parse_instances(answer)) {
    ParentalEntry entry;
    entry.id = first_non_empty(rule, {"_InstID", "Index", "Id"});
    entry.targetMac =
        first_non_empty(rule, {"ChildId", "MACAddress", "MacAddress", "HostMAC", "Mac"});
    // Rules lacking an id or a target address are skipped; edits and removals post this id.
    if (entry.id.empty() || entry.targetMac.empty()) continue;
    entry.daysOfWeek = days_from_router(first_non_empty(rule, {"Week", "DayOfWeekMask", "Days"}));
    // A missing FilterMode reads as NotAllowed, which means block. "Allowed" and "UrlWhiteList",
    // in any letter case, give allow; everything else, including "UrlBlackList", gives block.
    const std::string mode = lower_ascii(value_or(rule, "FilterMode", "NotAllowed"));
    entry.action =
        mode == "allowed" || mode == "urlwhitelist" ? ParentalAction::allow : ParentalAction::block;
    // Times read back as "HH:MM"; for example, hour 7 and minute 5 read as "07:05".
    entry.startTime = two_digits(value_or(rule, "StartHour", "")) + ":" +
                      two_digits(value_or(rule, "StartMin", ""));
    entry.endTime =
        two_digits(value_or(rule, "EndHour", "")) + ":" + two_digits(value_or(rule, "EndMin", ""));
    const std::string label = first_non_empty(rule, {"Name", "HostName", "Alias"});
    if (!label.empty()) entry.label = decode_entities(label);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<RuleHostList> rule_host_list(std::string_view answer, std::string_view id) {
  for (const auto& rule : parse_instances(answer)) {
    // The id is matched with the same key order read_parental_controls uses. A time rule with that
    // id, or no rule at all, gives no list. The mode keeps the router's letter case, empty slots
    // are skipped and hosts are decoded.
    if (first_non_empty(rule, {"_InstID", "Index", "Id"}) != id) continue;
    const std::string mode = value_or(rule, "FilterMode", "");
    const std::string lowered = lower_ascii(mode);
    if (lowered != "urlblacklist" && lowered != "urlwhitelist") return std::nullopt;
    RuleHostList list{mode, {}};
    for (std::size_t slot = 0; slot < kParentalUrlSlots; ++slot) {
      const std::string host = value_or(rule, "URL" + std::to_string(slot), "");
      if (!host.empty()) list.hosts.push_back(decode_entities(host));
    }
    return list;
  }
  return std::nullopt;
}

FormPairs parental_form(std::string_view action, const ParentalEntry& entry,
                        std::string_view instId, const std::optional<RuleHostList>& hostList) {
  const bool allow = entry.action == ParentalAction::allow;
  // A host-list rule stays one: its mode follows the entry's action, its hosts are kept. Sent as a
  // plain time rule it would cut the device off entirely for the whole window.
  std::string mode =
      hostList ? (allow ? "UrlWhiteList" : "UrlBlackList") : (allow ? "Allowed" : "NotAllowed");
  // Enable is always "1". A missing or unreadable start falls back to 00:00 and the end to 23:59,
  // so an entry without times covers the whole day.
  return rule_form(action, "1", std::string(instId), entry.targetMac,
                   week_from_days(entry.daysOfWeek), entry.label.value_or(""),
                   split_clock(entry.startTime, "00:00"), split_clock(entry.endTime, "23:59"),
                   std::move(mode), hostList ? hostList->hosts : std::vector<std::string>{});
}

FormPairs doh_block_form(const std::string& targetMac, const std::optional<std::string>& label,
                         const std::vector<std::string>& extraHosts) {
  // The built-in endpoints come first, then the trimmed non-empty extras. Exact duplicates are
  // dropped and the list stops at kParentalUrlSlots, which leaves room for at most 27 new extras
  // after the 23 built-in entries.
  std::vector<std::string> hosts(kEncryptedDnsEndpoints.begin(), kEncryptedDnsEndpoints.end());
  for (const auto& extra : extraHosts) {
    std::string host(trim(extra));
    if (!host.empty()) hosts.push_back(std::move(host));
  }
  std::vector<std::string> unique;
  for (auto& host : hosts) {
    if (unique.size() == kParentalUrlSlots) break;
    if (std::find(unique.begin(), unique.end(), host) == unique.end()) unique.push_back(host);
  }
  const std::string name = label && !label->empty() ? *label : "Block DoH bypass";
  // Runs every day ("1111111") from 0:0 to 23:59 as a UrlBlackList, posted as a new rule with
  // instance "-1".
  return rule_form("Add", "1", "-1", targetMac, "1111111", name, {"0", "0"}, {"23", "59"},
                   "UrlBlackList", unique);
}

std::vector<ParentalEntry> getParentalControls(H188aSession& session) {
  (void)session.prime_menu_section(kSection);
  return read_parental_controls(session.fetch_admin_data(kTag));
}

// Has no host list, so a new entry is always posted as a plain time rule under instance "-1".
void addParentalEntry(H188aSession& session, const ParentalEntry& entry) {
  (void)session.apply_post(kSection, kTag, parental_form("Add", entry, "-1"));
}

void editParentalEntry(H188aSession& session, const ParentalEntry& entry) {
  (void)session.prime_menu_section(kSection);
  // The rule is read back before posting. A rule that is not a host list, or an unknown id, yields
  // no list and is posted as a time rule.
  const auto hostList = rule_host_list(session.fetch_admin_data(kTag), entry.id);
  (void)session.apply_post(kSection, kTag, parental_form("Edit", entry, entry.id, hostList));
}

// Only the id comes from the caller; the remaining fields are fixed values that fill out the full
// form shape.
void removeParentalEntry(H188aSession& session, const std::string& id) {
  (void)session.apply_post(kSection, kTag,
                           rule_form("Delete", "0", id, "::::", "0000000", "", {"0", "0"},
                                     {"23", "59"}, "NotAllowed", {}));
}

void addDohBlockRule(H188aSession& session, const std::string& targetMac,
                     const std::optional<std::string>& label,
                     const std::vector<std::string>& extraHosts) {
  (void)session.apply_post(kSection, kTag, doh_block_form(targetMac, label, extraHosts));
}

}  // namespace quorvel::router::h188a::ops
