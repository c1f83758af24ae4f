#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::router::hg6xx {

struct Cookie {
  std::string name;
  std::string value;
  bool operator==(const Cookie&) const = default;
};

// Which characters may start a new cookie after a comma in a `set-cookie` header. The Host joins
// repeated headers with line breaks, but firmware also folds several cookies into one header with
// commas; a comma before a digit ("Wed, 21 Oct") belongs to an expiry date.
enum class CookieStart { letter, letterOrUnderscore };

// The cookie texts of a `set-cookie` header value: split at every line break and at every comma
// followed by optional white space and a character of `start`. Empty pieces are dropped.
[[nodiscard]] std::vector<std::string> split_set_cookie(std::string_view header, CookieStart start);

// The HG6xx session cookie: the first cookie text containing "SessionID" (exact case), optionally
// followed by letters, digits or "_", then "=" and a value up to ";".
[[nodiscard]] std::optional<Cookie> find_hg6xx_session_cookie(std::string_view header);

// The OptiXstar session cookie: the first whose name is, ignoring case, "cookie", "sid",
// "hw_session" or begins with "sessionid"; when none is, the first cookie of the header.
[[nodiscard]] std::optional<Cookie> find_optixstar_session_cookie(std::string_view header);

}  // namespace quorvel::router::hg6xx
