/*
 * Decodes form-urlencoded text, splits it into ordered name/value pairs, and reads single values
 * from those pairs or from a Cookie header. parse_form cuts at each "&" and at the first "=",
 * passing both halves through form_decode; form_value and cookie_value return the first match by
 * exact name.
 */
#include "sim/common/form_codec.hpp"

namespace quorvel::sim {

namespace {

// Returns -1 for any character that is not a hex digit, which makes form_decode keep the "%" as it
// is.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view trim_spaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string form_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 &&
               hex_digit(text[i + 2]) >= 0) {
      // Reached only with two hex digits after "%": "%41" becomes 4*16+1 = 65, "A". A trailing
      // "%4" or a "%zz" falls through to the copy branch instead.
      out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

FormPairs parse_form(std::string_view text) {
  FormPairs pairs;
  while (!text.empty()) {
    const size_t amp = text.find('&');
    const std::string_view piece = text.substr(0, amp);
    // When no "&" remains, the last piece is consumed and the loop ends; "a=1&&b" yields a=1, then
    // b with an empty value.
    text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
    if (piece.empty()) continue;
    const size_t eq = piece.find('=');
    if (eq == std::string_view::npos) {
      pairs.emplace_back(form_decode(piece), std::string{});
    } else {
      pairs.emplace_back(form_decode(piece.substr(0, eq)), form_decode(piece.substr(eq + 1)));
    }
  }
  return pairs;
}

std::optional<std::string> form_value(const FormPairs& pairs, std::string_view name) {
  for (const auto& [key, value] : pairs) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::optional<std::string> cookie_value(std::string_view cookie_header, std::string_view name) {
  while (!cookie_header.empty()) {
    const size_t semi = cookie_header.find(';');
    const std::string_view piece = trim_spaces(cookie_header.substr(0, semi));
    cookie_header =
        semi == std::string_view::npos ? std::string_view{} : cookie_header.substr(semi + 1);
    const size_t eq = piece.find('=');
    // Names and values are trimmed of spaces and tabs. A piece without "=" never matches, and the
    // first cookie with the name wins.
    if (eq != std::string_view::npos && trim_spaces(piece.substr(0, eq)) == name) {
      return std::string(trim_spaces(piece.substr(eq + 1)));
    }
  }
  return std::nullopt;
}

}  // namespace quorvel::sim
