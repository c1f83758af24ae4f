/*
 * Checks and converts the text of a simulated router write field by field, returning the parsed
 * value or std::nullopt, or a plain yes or no. parse_ipv4 is the base for the address checks:
 * is_lan_netmask and is_host parse through it, and format_ipv4 turns its 32-bit result back into
 * dotted text. is_lan_host takes values that are already parsed, so the caller parses the address,
 * network and mask first.
 */
#include "sim/zte-h188a/h188a_validate.hpp"

#include <algorithm>
#include <cctype>

namespace quorvel::sim::h188a {

std::optional<uint32_t> parse_ipv4(std::string_view text) {
  uint32_t address = 0;
  int parts = 0;
  while (parts < 4) {
    size_t digits = 0;
    unsigned value = 0;
    // Reading stops after three digits, so "1234.0.0.0" leaves a "4" where a dot must follow and
    // fails below.
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) &&
           digits < 3) {
      value = value * 10 + static_cast<unsigned>(text[digits] - '0');
      ++digits;
    }
    // "0" alone passes but "01" or "00" fails the leading-zero test; up to 999 can be read, so 256
    // fails here by value.
    if (digits == 0 || value > 255 || (digits > 1 && text[0] == '0')) return std::nullopt;
    address = (address << 8) | value;
    text.remove_prefix(digits);
    ++parts;
    if (parts < 4) {
      if (text.empty() || text[0] != '.') return std::nullopt;
      text.remove_prefix(1);
    }
  }
  if (!text.empty()) return std::nullopt;
  return address;
}

std::string format_ipv4(uint32_t address) {
  return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 255) + "." +
         std::to_string((address >> 8) & 255) + "." + std::to_string(address & 255);
}

bool is_lan_netmask(std::string_view text) {
  auto mask = parse_ipv4(text);
  if (!mask) return false;
  const uint32_t inverted = ~*mask;
  const bool contiguous = (inverted & (inverted + 1)) == 0;
  const int prefix = __builtin_popcount(*mask);
  return contiguous && prefix >= 8 && prefix <= 30;
}

bool is_mac(std::string_view text) {
  if (text.size() != 17) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool colon_slot = i % 3 == 2;
    if (colon_slot ? text[i] != ':' : !std::isxdigit(static_cast<unsigned char>(text[i]))) {
      return false;
    }
  }
  return true;
}

bool is_unicast_mac(std::string_view text) {
  if (!is_mac(text)) return false;
  // The low bit of the first octet marks a group address, so "01:..." is refused and "02:..."
  // passes.
  const int first = std::stoi(std::string(text.substr(0, 2)), nullptr, 16);
  return (first & 1) == 0 && lower(text) != "00:00:00:00:00:00";
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool is_hostname(std::string_view text) {
  if (text.empty() || text.size() > 253) return false;
  while (true) {
    const size_t dot = text.find('.');
    const std::string_view label = text.substr(0, dot);
    // An empty label catches a leading dot, a trailing dot and two dots in a row.
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
      return false;
    }
    const bool chars_ok = std::all_of(label.begin(), label.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
    });
    if (!chars_ok) return false;
    if (dot == std::string_view::npos) return true;
    text.remove_prefix(dot + 1);
  }
}

bool is_host(std::string_view text) {
  return parse_ipv4(text).has_value() || is_hostname(text);
}

std::optional<long> parse_int(std::string_view text, long min, long max) {
  // At most twelve characters, sign included, are summed; only a leading minus is taken, so "+5"
  // and " 5" fail.
  if (text.empty() || text.size() > 12) return std::nullopt;
  size_t start = text[0] == '-' ? 1 : 0;
  if (start == text.size()) return std::nullopt;
  long value = 0;
  for (size_t i = start; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  if (start == 1) value = -value;
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<bool> parse_flag(std::string_view text) {
  if (text == "1") return true;
  if (text == "0") return false;
  return std::nullopt;
}

bool is_printable_ascii(std::string_view text, size_t min, size_t max) {
  return text.size() >= min && text.size() <= max &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c <= 126; });
}

bool is_wpa_passphrase(std::string_view text) {
  if (text.size() == 64) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  }
  return is_printable_ascii(text, 8, 63);
}

bool is_plain_text(std::string_view text, size_t max) {
  return text.size() <= max && std::none_of(text.begin(), text.end(), [](char c) {
           return static_cast<unsigned char>(c) < 32 || c == 127;
         });
}

bool is_lan_host(uint32_t address, uint32_t network_address, uint32_t mask) {
  const uint32_t network = network_address & mask;
  const uint32_t broadcast = network | ~mask;
  return (address & mask) == network && address != network && address != broadcast;
}

}  // namespace quorvel::sim::h188a
