/*
 * Signs in to an OptiXstar router with its token login. Each attempt first fetches a one-time
 * token from /asp/GetRandCount.asp, then posts the username, the Base64-encoded password and that
 * token to /login.cgi on the same scheme. optixstar_sign_in tries http and then https, and moves
 * on to the next scheme when an attempt yields nothing or its request throws BridgeError. A
 * refused password ends the whole login at once. The result carries the router's session cookie,
 * or a fixed pseudo-cookie value when the router signs in without setting one, together with the
 * scheme that worked.
 */
#include "routers/huawei-hg6xx/session/optixstar_login.hpp"

#include <array>

#include "host/core/command_error.hpp"
#include "routers/common/base64.hpp"
#include "routers/common/form_encoding.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/huawei-hg6xx/data/login_answer.hpp"
#include "routers/huawei-hg6xx/data/optixstar_pages.hpp"
#include "routers/huawei-hg6xx/session/router_requests.hpp"

namespace quorvel::router::hg6xx {
namespace {

// The site root on the same scheme and address, which both the token request and the login post
// send as Referer.
std::string referer(std::string_view scheme, std::string_view address) {
  return router_url(scheme, address, "/");
}

// One scheme's attempt: a sign-in, none to try the next scheme. Throws what ends the login, or a
// request failure the caller moves past.
std::optional<OptixstarSignIn> attempt(http::HttpState& http, std::string_view scheme,
                                       std::string_view address, const std::string& username,
                                       const std::string& encodedPassword) {
  // Each attempt fetches its own token on its own scheme, so the token posted always comes from
  // the scheme the login goes to. Without a token, this scheme is skipped.
  const auto token = fetch_optixstar_token(http, scheme, address);
  if (!token) return std::nullopt;
  const FormPairs fields{{"UserName", username},
                         {"PassWord", encodedPassword},
                         {"Language", "english"},
                         {"x.X_HW_Token", *token}};
  const auto answer = send_to_router(http, "POST", router_url(scheme, address, "/login.cgi"),
                                     {{"Content-Type", "application/x-www-form-urlencoded"},
                                      {"Accept", "text/html, application/xhtml+xml, */*"},
                                      {"Cookie", kOptixstarLoginCookie},
                                      {"Referer", referer(scheme, address)}},
                                     form_urlencode(fields), kLoginTimeoutMs);
  // A status of 0 is handled like a failed scheme rather than a refusal, so the caller goes on to
  // the next scheme.
  if (answer.status == 0) return std::nullopt;
  // A session cookie settles the attempt before any body check. For example, an answer that sets a
  // cookie counts as a sign-in even if its body also matches the wrong-password test.
  if (auto cookie = find_optixstar_session_cookie(header_of(answer, "set-cookie"))) {
    return OptixstarSignIn{std::move(*cookie), std::string(scheme)};
  }
  // This is checked before the cookieless signed-in test, so a refusal body is never taken for a
  // sign-in.
  if (is_optixstar_wrong_password(answer.body)) {
    throw InvalidCredentialsException("OptiXstar: wrong username or password.");
  }
  // Some firmware signs in without a cookie and only moves on to its admin pages.
  if (is_optixstar_signed_in(answer.status, answer.body, header_of(answer, "location"))) {
    // The pseudo-cookie value is kept under the name "Cookie", so later requests still have a
    // session value to send although the router issued none.
    return OptixstarSignIn{Cookie{"Cookie", kOptixstarPseudoCookieValue}, std::string(scheme)};
  }
  // The answer had no cookie, no refusal and no admin redirect, so the next scheme gets its turn.
  return std::nullopt;
}

}  // namespace

std::optional<std::string> fetch_optixstar_token(http::HttpState& http, std::string_view scheme,
                                                 std::string_view address) {
  // Only BridgeError is caught here. read_optixstar_token decides from status and body alone
  // whether the answer holds a token.
  try {
    const auto answer =
        send_to_router(http, "POST", router_url(scheme, address, "/asp/GetRandCount.asp"),
                       {{"Accept", "text/plain, */*; q=0.01"},
                        {"X-Requested-With", "XMLHttpRequest"},
                        {"Referer", referer(scheme, address)},
                        {"Content-Type", "application/x-www-form-urlencoded; charset=UTF-8"}},
                       std::string(), kTokenTimeoutMs);
    return read_optixstar_token(answer.status, answer.body);
  } catch (const BridgeError&) {
    return std::nullopt;
  }
}

OptixstarSignIn optixstar_sign_in(http::HttpState& http, std::string_view address,
                                  const std::string& username, const std::string& password) {
  // The password is encoded once and reused for both schemes.
  const std::string encodedPassword = base64_encode(password);
  // http comes first. https is reached only when http yields no sign-in or its request throws
  // BridgeError.
  for (const std::string_view scheme : std::array<std::string_view, 2>{"http", "https"}) {
    try {
      if (auto signed_in = attempt(http, scheme, address, username, encodedPassword)) {
        return std::move(*signed_in);
      }
    } catch (const InvalidCredentialsException&) {
      // This is caught ahead of BridgeError and rethrown, so a wrong password on http stops the
      // loop instead of going on to https.
      throw;
    } catch (const BridgeError&) {
      // This scheme's login request failed; the other scheme may still serve it.
    }
  }
  // Reached only when both schemes returned none or threw BridgeError.
  throw AuthenticationFailedException(
      "OptiXstar V166a login failed. Please verify credentials or router IP (192.168.100.1).");
}

}  // namespace quorvel::router::hg6xx
