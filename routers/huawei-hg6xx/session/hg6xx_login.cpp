/*
 * Signs in to HG6xx-style firmware. It sends the user name and the SHA-256 of the password as a
 * form. post_login turns a transport failure into an empty result, so hg6xx_sign_in can retry on
 * https. The chosen answer is checked for a refusal before its set-cookie header is searched for
 * the session cookie.
 */
#include "routers/huawei-hg6xx/session/hg6xx_login.hpp"

#include <optional>

#include "host/core/command_error.hpp"
#include "routers/common/digest.hpp"
#include "routers/common/form_encoding.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/huawei-hg6xx/data/login_answer.hpp"
#include "routers/huawei-hg6xx/session/router_requests.hpp"

namespace quorvel::router::hg6xx {
namespace {

// Answers none rather than throwing, which leaves the https retry to the caller.
std::optional<http::HttpResponse> post_login(http::HttpState& http, std::string_view scheme,
                                             std::string_view address, const std::string& body) {
  try {
    return send_to_router(http, "POST", router_url(scheme, address, "/index/login.cgi"),
                          {{"Content-Type", "application/x-www-form-urlencoded"},
                           {"Accept", "text/html, application/json, */*"}},
                          body, kLoginTimeoutMs);
  } catch (const BridgeError&) {
    return std::nullopt;
  }
}

// An authenticationFailed refusal without a message reads "Authentication failed"; an
// invalidCredentials one without a message uses the exception's own default.
[[noreturn]] void raise(const LoginRefusal& refusal) {
  if (refusal.kind == RefusalKind::authenticationFailed) {
    throw AuthenticationFailedException(refusal.message.value_or("Authentication failed"));
  }
  if (refusal.message) throw InvalidCredentialsException(*refusal.message);
  throw InvalidCredentialsException();
}

}  // namespace

Cookie hg6xx_sign_in(http::HttpState& http, std::string_view address, const std::string& username,
                     const std::string& password) {
  const std::string body =
      form_urlencode(FormPairs{{"UserName", username}, {"Password", sha256_hex(password)}});
  auto answer = post_login(http, "http", address, body);
  // Some firmware serves the login only on https; a server error on http says the same.
  if (!answer || answer->status == 0 || answer->status >= 500) {
    // The https answer replaces the http one only when it exists. Example: http answers 502 and
    // https throws, so the 502 is kept. It passes the check below, has no refusal and no cookie,
    // and ends in AuthenticationFailedException.
    if (auto secure = post_login(http, "https", address, body)) answer = std::move(secure);
  }
  if (!answer || answer->status == 0) {
    throw RouterUnreachableException("HG6xx login POST failed at both http:// and https://");
  }
  // A refusal in the body wins even when the answer also set a cookie.
  if (const auto refusal = read_login_refusal(answer->body)) raise(*refusal);
  auto cookie = find_hg6xx_session_cookie(header_of(*answer, "set-cookie"));
  if (!cookie) {
    throw AuthenticationFailedException(
        "HG6xx login response did not set a session cookie. Router may use a different login "
        "endpoint.");
  }
  return std::move(*cookie);
}

}  // namespace quorvel::router::hg6xx
