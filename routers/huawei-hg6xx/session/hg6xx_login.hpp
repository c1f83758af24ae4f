#pragma once

#include <string>
#include <string_view>

#include "host/http/http_bridge.hpp"
#include "routers/huawei-hg6xx/data/session_cookie.hpp"

namespace quorvel::router::hg6xx {

// The HG6xx web login: POST /index/login.cgi with the user name and the SHA-256 of the password,
// on http, again on https when http fails or answers a server error. Answers the session cookie.
// Fails with RouterUnreachableException (no answer on either scheme), InvalidCredentialsException
// (wrong password, locked account) or AuthenticationFailedException (CSRF firmware, no cookie).
[[nodiscard]] Cookie hg6xx_sign_in(http::HttpState& http, std::string_view address,
                                   const std::string& username, const std::string& password);

}  // namespace quorvel::router::hg6xx
