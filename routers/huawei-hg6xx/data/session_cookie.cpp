/*
 * Splits raw set-cookie values into single cookie texts and picks the session cookie out of them
 * for the two login styles. Both finders split through split_set_cookie. The HG6xx finder searches
 * each text with a pattern. The OptiXstar finder parses name=value pairs, prefers known session
 * names and otherwise keeps the first cookie it parsed.
 */
#include "routers/huawei-hg6xx/data/session_cookie.hpp"

#include "host/core/ascii.hpp"
#include "routers/common/regex.hpp"

namespace quorvel::router::hg6xx {
namespace {

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool is_space_or_tab(char c) {
  return c == ' ' || c == '\t';
}

// Also strips '\r', so a header joined with CRLF leaves no stray carriage return on a name or
// value.
std::string trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && (is_space_or_tab(text[begin]) || text[begin] == '\r')) ++begin;
  while (end > begin && (is_space_or_tab(text[end - 1]) || text[end - 1] == '\r')) --end;
  return std::string(text.substr(begin, end - begin));
}

// Name before the first "=", value after it up to ";", both trimmed; none without "=".
std::optional<Cookie> name_and_value(std::string_view text) {
  const auto equals = text.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  auto name = trimmed(text.substr(0, equals));
  // "=abc" has no name and is rejected; an empty value is kept, so "a=" gives name a with value
  // "".
  if (name.empty()) return std::nullopt;
  auto rest = text.substr(equals + 1);
  // Attributes after the first ';' are dropped. Without a ';', find gives npos and substr keeps
  // the whole rest.
  rest = rest.substr(0, rest.find(';'));
  return Cookie{std::move(name), trimmed(rest)};
}

}  // namespace

std::vector<std::string> split_set_cookie(std::string_view header, CookieStart start) {
  std::vector<std::string> cookies;
  std::string current;
  const auto flush = [&] {
    auto piece = trimmed(current);
    if (!piece.empty()) cookies.push_back(std::move(piece));
    current.clear();
  };
  for (std::size_t i = 0; i < header.size(); ++i) {
    const char c = header[i];
    if (c == '\n') {
      flush();
      continue;
    }
    // Example: "A=1; Expires=Wed, 21 Oct 2015, B=2". The comma before " 21" is followed by a digit
    // and stays in the text; the comma before " B" starts a new cookie.
    if (c == ',') {
      std::size_t next = i + 1;
      while (next < header.size() && is_space_or_tab(header[next])) ++next;
      const bool starts_cookie =
          next < header.size() &&
          (is_letter(header[next]) ||
           (start == CookieStart::letterOrUnderscore && header[next] == '_'));
      if (starts_cookie) {
        flush();
        continue;
      }
    }
    current += c;
  }
  flush();
  return cookies;
}

std::optional<Cookie> find_hg6xx_session_cookie(std::string_view header) {
  // The search is not anchored to the start of the text. Example: "SessionID_R3=abc; path=/" gives
  // name SessionID_R3 and value abc.
  static const Regex pattern(R"((SessionID[A-Za-z0-9_]*)=([^;]*))");
  for (const auto& cookie : split_set_cookie(header, CookieStart::letter)) {
    if (const auto match = pattern.find(cookie)) {
      return Cookie{match->group(1), trimmed(match->group(2))};
    }
  }
  return std::nullopt;
}

std::optional<Cookie> find_optixstar_session_cookie(std::string_view header) {
  std::optional<Cookie> first;
  for (const auto& text : split_set_cookie(header, CookieStart::letterOrUnderscore)) {
    auto cookie = name_and_value(text);
    if (!cookie) continue;
    const auto name = lower_ascii(cookie->name);
    // The name is lower-cased first, so "SID" and "SessionID_R3" both match here.
    if (name == "cookie" || name == "sid" || name == "hw_session" ||
        name.starts_with("sessionid")) {
      return cookie;
    }
    // Only texts that parsed as name=value can become the fallback.
    if (!first) first = std::move(cookie);
  }
  return first;
}

}  // namespace quorvel::router::hg6xx
