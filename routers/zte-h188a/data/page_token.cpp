/*
 * Finds the page's _sessionTmpToken assignment and unescapes its quoted value. extract_tmp_token
 * visits each occurrence of the marker and passes the text after it to read_assignment. That text
 * must be optional spaces, '=', optional spaces and a double-quoted string. The first occurrence
 * that parses wins, so a bare mention of the name elsewhere in a script is skipped.
 */
#include "routers/zte-h188a/data/page_token.hpp"

#include "host/core/utf8.hpp"

namespace quorvel::router::h188a {

namespace {

constexpr std::string_view kMarker = "_sessionTmpToken";

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::size_t skip_spaces(std::string_view text, std::size_t at) {
  while (at < text.size() && is_space(text[at])) ++at;
  return at;
}

// The token of the assignment whose name ends just before `at`, or none when it is malformed.
std::optional<std::string> read_assignment(std::string_view text, std::size_t at) {
  at = skip_spaces(text, at);
  // Anything other than '=' after the name rejects only this occurrence, and the loop tries the
  // next one.
  if (at >= text.size() || text[at] != '=') return std::nullopt;
  at = skip_spaces(text, at + 1);
  if (at >= text.size() || text[at] != '"') return std::nullopt;
  ++at;
  std::string bytes;
  while (at < text.size()) {
    const char c = text[at];
    // A quote written as \x22 is added as a byte and does not end the value; only a literal quote
    // ends it.
    if (c == '"') return quorvel::utf8_lossy(bytes);
    if (c != '\\') {
      bytes += c;
      ++at;
      continue;
    }
    // Only complete \xHH escapes are accepted, so "\x41\x42" gives "AB". Any other backslash, or
    // an escape cut off by the end of the text, makes this occurrence malformed.
    if (at + 3 >= text.size() || text[at + 1] != 'x') return std::nullopt;
    const int high = hex_value(text[at + 2]);
    const int low = hex_value(text[at + 3]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
    at += 4;
  }
  // A value whose quote never closes gives none for this occurrence.
  return std::nullopt;
}

}  // namespace

std::optional<std::string> extract_tmp_token(std::string_view page) {
  for (std::size_t found = page.find(kMarker); found != std::string_view::npos;
       found = page.find(kMarker, found + 1)) {
    if (auto token = read_assignment(page, found + kMarker.size())) return token;
  }
  return std::nullopt;
}

}  // namespace quorvel::router::h188a
