#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "routers/common/form_encoding.hpp"
#include "routers/contract/records.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"

namespace quorvel::router::h188a::ops {

// Parental time rules, and the all-week rule that keeps one device off encrypted-DNS endpoints.
std::vector<ParentalEntry> getParentalControls(H188aSession& session);
void addParentalEntry(H188aSession& session, const ParentalEntry& entry);
void editParentalEntry(H188aSession& session, const ParentalEntry& entry);
void removeParentalEntry(H188aSession& session, const std::string& id);
void addDohBlockRule(H188aSession& session, const std::string& targetMac,
                     const std::optional<std::string>& label,
                     const std::vector<std::string>& extraHosts);

// The well-known DNS-over-HTTPS host names and resolver addresses a device is kept from.
inline constexpr std::array<std::string_view, 23> kEncryptedDnsEndpoints{
    // Cloudflare
    "cloudflare-dns.com", "mozilla.cloudflare-dns.com", "security.cloudflare-dns.com",
    "family.cloudflare-dns.com",
    // Google
    "dns.google", "dns.google.com",
    // Quad9
    "dns.quad9.net", "dns11.quad9.net",
    // OpenDNS
    "doh.opendns.com",
    // NextDNS
    "dns.nextdns.io",
    // AdGuard
    "dns.adguard.com", "dns.adguard-dns.com",
    // LibreDNS
    "doh.libredns.gr",
    // Resolver addresses
    "1.1.1.1", "1.0.0.1", "8.8.8.8", "8.8.4.4", "9.9.9.9", "149.112.112.112", "94.140.14.14",
    "94.140.15.15", "208.67.222.222", "208.67.220.220"};

// The router's form has this many URL slots.
inline constexpr std::size_t kParentalUrlSlots = 50;

// Pure halves.
[[nodiscard]] std::vector<ParentalEntry> read_parental_controls(std::string_view answer);
// The days of a rule: seven "0"/"1" characters, else a comma-separated list of 0..6.
[[nodiscard]] std::vector<int> days_from_router(std::string_view week);
[[nodiscard]] std::string week_from_days(const std::vector<int>& days);
// Hour and minute of a clock text for the router's form, each without leading zeros; a part
// missing or not a number is taken from fallback ("07:30" gives 7 and 30).
struct ClockParts {
  std::string hour;
  std::string minute;
};
[[nodiscard]] ClockParts split_clock(std::string_view text, std::string_view fallback);
// The host list of a rule that filters by host names (the encrypted-DNS rule): its list mode and
// hosts as the router holds them. The contract's entry has no place for them, so an edit reads
// them back from the router and sends them again.
struct RuleHostList {
  std::string filterMode;
  std::vector<std::string> hosts;
};
[[nodiscard]] std::optional<RuleHostList> rule_host_list(std::string_view answer,
                                                         std::string_view id);
[[nodiscard]] FormPairs parental_form(std::string_view action, const ParentalEntry& entry,
                                      std::string_view instId,
                                      const std::optional<RuleHostList>& hostList = std::nullopt);
[[nodiscard]] FormPairs doh_block_form(const std::string& targetMac,
                                       const std::optional<std::string>& label,
                                       const std::vector<std::string>& extraHosts);

}  // namespace quorvel::router::h188a::ops
