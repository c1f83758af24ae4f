/*
 * Percent-encodes text byte by byte for URLs and form bodies. Both encoders test letters and
 * digits with alphanumeric and write escapes through append_percent. They differ only in which
 * punctuation they keep and in space, which form_urlencode writes as "+". The pair overload joins
 * the encoded name=value pairs with "&", so an empty list gives an empty string.
 */
#include "routers/common/form_encoding.hpp"

namespace quorvel::router {
namespace {

bool alphanumeric(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void append_percent(std::string& out, unsigned char byte) {
  static constexpr char digits[] = "0123456789ABCDEF";
  out.push_back('%');
  // The high nibble comes from byte >> 4 and the low one from byte & 0x0f, so 0xC3 gives "%C3".
  out.push_back(digits[byte >> 4]);
  out.push_back(digits[byte & 0x0f]);
}

}  // namespace

std::string component_encode(std::string_view text) {
  static constexpr std::string_view kept = "-_.!~*'()";
  std::string out;
  out.reserve(text.size());
  for (const unsigned char c : text) {
    // Every byte of a multibyte UTF-8 character is at or above 0x80, so each is escaped
    // separately: "é" (C3 A9) becomes "%C3%A9".
    if (alphanumeric(c) || kept.find(static_cast<char>(c)) != std::string_view::npos) {
      out.push_back(static_cast<char>(c));
    } else {
      append_percent(out, c);
    }
  }
  return out;
}

std::string form_urlencode(std::string_view text) {
  static constexpr std::string_view kept = "*-._";
  std::string out;
  out.reserve(text.size());
  for (const unsigned char c : text) {
    if (alphanumeric(c) || kept.find(static_cast<char>(c)) != std::string_view::npos) {
      out.push_back(static_cast<char>(c));
    } else if (c == ' ') {
      // Example: "a b&c" becomes "a+b%26c".
      out.push_back('+');
    } else {
      append_percent(out, c);
    }
  }
  return out;
}

std::string form_urlencode(const FormPairs& pairs) {
  std::string out;
  for (const auto& [name, value] : pairs) {
    // The separator goes before every pair but the first, so there is no trailing "&"; a pair with
    // an empty name still yields "=value".
    if (!out.empty()) out.push_back('&');
    out += form_urlencode(name);
    out.push_back('=');
    out += form_urlencode(value);
  }
  return out;
}

}  // namespace quorvel::router
