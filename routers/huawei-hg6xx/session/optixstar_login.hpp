#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/http/http_bridge.hpp"
#include "routers/huawei-hg6xx/data/session_cookie.hpp"

namespace quorvel::router::hg6xx {

// The cookie the OptiXstar's own login page sends before any session exists, and the value that
// stands for a session when the router signs in without setting one.
inline constexpr const char* kOptixstarLoginCookie = "Cookie=body:Language:english:id=-1";
inline constexpr const char* kOptixstarPseudoCookieValue = "body:Language:english:id=1";

struct OptixstarSignIn {
  Cookie cookie;
  std::string scheme;  // "http" or "https": where the login succeeded
};

// A login token from /asp/GetRandCount.asp on `scheme`; none for a failed request, another
// status or an empty answer.
[[nodiscard]] std::optional<std::string> fetch_optixstar_token(http::HttpState& http,
                                                               std::string_view scheme,
                                                               std::string_view address);

// The OptiXstar token login, on http and then https. InvalidCredentialsException ends it at once;
// when no scheme signs in, AuthenticationFailedException.
[[nodiscard]] OptixstarSignIn optixstar_sign_in(http::HttpState& http, std::string_view address,
                                                const std::string& username,
                                                const std::string& password);

}  // namespace quorvel::router::hg6xx
