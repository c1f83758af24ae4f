/*
 * Each public rule checks one argument value and throws OperationFailedException::invalid naming
 * the field when the value fails; otherwise it returns quietly. The MAC and IPv4 rules trim the
 * text first and let a value that trims to empty through. The shape checks run on that trimmed
 * text in the two helpers of the anonymous namespace.
 */
#include "routers/family/argument_rules.hpp"

#include "host/core/ascii.hpp"
#include "host/core/utf8.hpp"
#include "routers/contract/adapter_errors.hpp"

namespace quorvel::router::rules {
namespace {

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool is_mac_form(std::string_view mac) {
  // 17 characters is six two-digit pairs plus five separators, e.g. "aa:bb:cc:dd:ee:ff".
  if (mac.size() != 17) return false;
  const char separator = mac[2];
  // The separator is taken from position 2, and every later one must be the same, so
  // "aa:bb-cc:dd:ee:ff" is refused.
  if (separator != ':' && separator != '-') return false;
  for (std::size_t i = 0; i < mac.size(); ++i) {
    // Positions 2, 5, 8, 11 and 14 hold separators; every other position must be a hex digit of
    // either case.
    if (i % 3 == 2) {
      if (mac[i] != separator) return false;
    } else if (!is_hex_digit(mac[i])) {
      return false;
    }
  }
  return true;
}

bool is_dotted_quad(std::string_view address) {
  int parts = 0;
  std::size_t position = 0;
  while (true) {
    const std::size_t end = address.find('.', position);
    // When no dot is left, the part runs to the end of the text.
    const std::string_view part = address.substr(
        position, end == std::string_view::npos ? std::string_view::npos : end - position);
    // An empty part catches a leading, trailing or doubled dot; at most three digits keeps the
    // value below 1000.
    if (part.empty() || part.size() > 3) return false;
    int value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255) return false;
    ++parts;
    if (end == std::string_view::npos) break;
    position = end + 1;
  }
  // Only exactly four parts pass, so "1.2.3" and "1.2.3.4.5" both fail here.
  return parts == 4;
}

}  // namespace

void wifi_name(const std::string& ssid) {
  const std::size_t length = utf8_length(ssid);
  if (length < 1 || length > 32) {
    throw OperationFailedException::invalid(
        "ssid", "SSID must be 1-32 chars (got " + std::to_string(length) + ")");
  }
  // The byte size is checked apart from the count above, so a name that passes the count can still
  // be refused for taking more than 32 bytes.
  if (ssid.size() > 32) {
    throw OperationFailedException::invalid(
        "ssid", "SSID must be at most 32 bytes (got " + std::to_string(ssid.size()) + ")");
  }
}

void wifi_passphrase(const std::string& passphrase) {
  const std::size_t length = utf8_length(passphrase);
  if (length < 8 || length > 63) {
    throw OperationFailedException::invalid(
        "password", "WPA passphrase must be 8-63 chars (got " + std::to_string(length) + ")");
  }
}

void mac_address(std::string_view field, const std::string& mac) {
  const std::string_view trimmed = trim(mac);
  // A value that trims to empty returns without error; otherwise the trimmed text must have the
  // MAC shape.
  if (trimmed.empty() || is_mac_form(trimmed)) return;
  throw OperationFailedException::invalid(std::string(field),
                                          std::string(field) + " is not a MAC address");
}

void ipv4_address(std::string_view field, const std::string& address) {
  const std::string_view trimmed = trim(address);
  if (trimmed.empty() || is_dotted_quad(trimmed)) return;
  throw OperationFailedException::invalid(std::string(field),
                                          std::string(field) + " is not an IPv4 address");
}

void optional_ipv4_address(std::string_view field, const std::optional<std::string>& address) {
  // An absent address passes; a present one, even an empty one, goes through ipv4_address.
  if (address) ipv4_address(field, *address);
}

}  // namespace quorvel::router::rules
