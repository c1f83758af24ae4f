#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// What the HG8145 says around a sign-in: the one-time number the login form needs, the session
// cookie of an accepted login, and the login page it answers instead of an admin page once the
// session has gone.
namespace quorvel::router::hg8145 {

// The nonce of /asp/GetRandCount.asp: the body without a leading byte-order mark, trimmed, when
// it is 16 to 256 hexadecimal digits; none otherwise (also for a status other than 200).
[[nodiscard]] std::optional<std::string> parse_nonce(int status, std::string_view body);

struct SessionCookie {
  std::string name;
  std::string value;
};

// The session cookie among the `set-cookie` values of an answer (header names lower-case,
// repeated headers joined by line breaks, as the Host hands them over): the first cookie named
// exactly "Cookie" or "SID", or whose name begins with "SessionID" in any case.
[[nodiscard]] std::optional<SessionCookie> parse_session_cookie(
    const std::map<std::string, std::string>& headers);

// The router's login page, which it answers (status 200) for any admin page once the session has
// expired. An empty body is never one.
[[nodiscard]] bool is_login_page(std::string_view body);

// The login form shown again after a refused login (`pageName = '/'`).
[[nodiscard]] bool shows_login_form_again(std::string_view body);

// A refused login that says the account is locked for a while.
[[nodiscard]] bool says_account_locked(std::string_view body);

}  // namespace quorvel::router::hg8145
