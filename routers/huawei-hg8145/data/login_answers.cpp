/*
 * Reads the HG8145's answers around a sign-in: the nonce body of the token request, the session
 * cookie among the set-cookie headers, and page text that shows the login page again or an account
 * lock. Each reader works on status, headers or body alone and keeps no state.
 */
#include "routers/huawei-hg8145/data/login_answers.hpp"

#include <cctype>

#include "host/core/ascii.hpp"
#include "routers/common/regex.hpp"

namespace quorvel::router::hg8145 {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The name must be exactly "Cookie" or "SID", or its first nine characters must equal "sessionid"
// in any case. For example, "SessionID_R3" matches but "sid" does not.
bool name_is_session_cookie(std::string_view name) {
  if (name == "Cookie" || name == "SID") return true;
  return lower_ascii(name.substr(0, 9)) == "sessionid";
}

}  // namespace

std::optional<std::string> parse_nonce(int status, std::string_view body) {
  if (status != 200 || body.empty()) return std::nullopt;
  // Only one byte-order mark right at the start is removed, before trimming, so a mark that comes
  // after leading spaces still fails the hex check.
  if (body.starts_with(kByteOrderMark)) body.remove_prefix(kByteOrderMark.size());
  const std::string_view nonce = trim(body);
  // For example, a 32-digit hex body is kept, while 15 digits, or any non-hex character such as an
  // inner space, gives none.
  if (nonce.size() < 16 || nonce.size() > 256) return std::nullopt;
  for (const char c : nonce) {
    if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return std::nullopt;
  }
  return std::string(nonce);
}

std::optional<SessionCookie> parse_session_cookie(
    const std::map<std::string, std::string>& headers) {
  std::string_view text;
  // Header names are compared case-blind, and only the first set-cookie entry is read.
  for (const auto& [name, value] : headers) {
    if (lower_ascii(name) == "set-cookie") {
      text = value;
      break;
    }
  }
  // Cookies are split at line breaks and at a comma that starts another cookie (a comma before a
  // letter or "_"), not at the comma inside an Expires date such as "Wed, 01 Jan".
  static const Regex separator(R"(\r?\n|,(?=\s*[A-Za-z_]))");
  std::size_t start = 0;
  // Using <= lets an empty text or an empty last piece still be examined once. The loop ends
  // through the break when no separator remains.
  while (start <= text.size()) {
    const auto match = separator.find(text, start);
    const std::size_t end = match ? match->begin : text.size();
    const std::string_view cookie = text.substr(start, end - start);
    const std::size_t equals = cookie.find('=');
    if (equals != std::string_view::npos) {
      const std::string_view name = trim(cookie.substr(0, equals));
      std::string_view value = cookie.substr(equals + 1);
      // The value stops at the first ';', which drops attributes. For example, "SID=ab12; path=/"
      // gives name SID and value "ab12".
      value = trim(value.substr(0, value.find(';')));
      if (name_is_session_cookie(name)) return SessionCookie{std::string(name), std::string(value)};
    }
    if (!match) break;
    start = match->end;
  }
  return std::nullopt;
}

bool is_login_page(std::string_view body) {
  if (body.empty()) return false;
  static const Regex page_name(R"(pageName\s*=\s*(['"])/\1)");
  static const Regex top_replace(R"(top\.location\.replace\(\s*(['"])/\1\s*\))");
  static const Regex title(R"(<title>\s*EchoLife\b[^<]*Login)", Regex::kCaseless);
  static const Regex button(R"(\bid\s*=\s*['"]?LoginButton\b)");
  // Any one marker is enough: a pageName or redirect to "/", an EchoLife login title, or a
  // LoginButton id.
  return page_name.contains(body) || top_replace.contains(body) || title.contains(body) ||
         button.contains(body);
}

bool shows_login_form_again(std::string_view body) {
  return body.find("pageName = '/'") != std::string_view::npos ||
         body.find("pageName=\"/\"") != std::string_view::npos;
}

bool says_account_locked(std::string_view body) {
  // The match is case-blind. "account" followed anywhere later by "lock" matches even across
  // lines, because [\s\S] spans newlines.
  static const Regex locked(R"(account[\s\S]*lock|lockout|too many)", Regex::kCaseless);
  return locked.contains(body);
}

}  // namespace quorvel::router::hg8145
