#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::sim::h188a {

// The router's own field checks, applied before a write is stored.

// A dotted IPv4 address with four decimal parts 0-255 and no leading zeros.
std::optional<uint32_t> parse_ipv4(std::string_view text);
std::string format_ipv4(uint32_t address);
// A contiguous netmask from /8 to /30.
bool is_lan_netmask(std::string_view text);
// xx:xx:xx:xx:xx:xx in hexadecimal, either case.
bool is_mac(std::string_view text);
// A MAC that can belong to one host: not multicast, not all zeros.
bool is_unicast_mac(std::string_view text);
std::string lower(std::string_view text);
// A host name: dot-separated labels of letters, digits and hyphens, 1-63 each, 253 in all.
bool is_hostname(std::string_view text);
// A host name or an IPv4 address.
bool is_host(std::string_view text);
// A decimal integer within [min, max]; none otherwise.
std::optional<long> parse_int(std::string_view text, long min, long max);
// "1" or "0".
std::optional<bool> parse_flag(std::string_view text);
// Printable ASCII only (32-126), length within [min, max].
bool is_printable_ascii(std::string_view text, size_t min, size_t max);
// A WPA passphrase: 8-63 printable ASCII characters, or 64 hexadecimal digits.
bool is_wpa_passphrase(std::string_view text);
// A text without control characters, at most max bytes (names and aliases).
bool is_plain_text(std::string_view text, size_t max);
// An address the LAN can hand to one host: inside network/mask, not the network or broadcast
// address.
bool is_lan_host(uint32_t address, uint32_t network_address, uint32_t mask);

}  // namespace quorvel::sim::h188a
