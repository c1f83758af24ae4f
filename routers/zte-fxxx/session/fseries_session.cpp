/*
 * Signs in to an F-series gateway with three router requests and keeps what the sign-in leaves
 * behind. authenticate fetches a bootstrap token from the login entry and a salt from the login
 * token tag. It then posts the username and the SHA-256 of password plus salt, carrying the
 * bootstrap token, and hands the answer's sess_token to the client for later forms. client()
 * replaces its FSeriesClient whenever the gateway address changes, so a token stays with one
 * address. The mutex guards the client, the signed-in flag and the landing page, and every router
 * request runs outside it.
 */
#include "routers/zte-fxxx/session/fseries_session.hpp"

#include "host/core/ascii.hpp"
#include "host/core/command_error.hpp"
#include "host/core/log.hpp"
#include "routers/common/digest.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/zte-fxxx/data/login_fields.hpp"

namespace quorvel::router::zte_fxxx {
namespace {

constexpr const char* kLoginEntry = "/?_type=loginData&_tag=login_entry";
constexpr const char* kLoginToken = "/?_type=loginData&_tag=login_token";

// The progress callback is optional, and an empty function is simply skipped.
void report(const ProgressCallback& onProgress, AuthProgress state) {
  if (onProgress) onProgress(state);
}

// Only a 200 with a non-empty body counts; any other status, or an empty 200, becomes
// AuthenticationFailedException in each of the three login steps.
bool usable(const http::HttpResponse& response) {
  return response.status == 200 && !response.body.empty();
}

// The bootstrap answer's token, which the login post must carry.
std::string bootstrap_token(FSeriesClient& client) {
  http::HttpResponse response;
  try {
    response = client.send("GET", kLoginEntry, {{"Accept", "application/json, text/plain, */*"}},
                           std::nullopt, kLoginStepTimeoutMs);
  } catch (const BridgeError& error) {
    // Transport failures become RouterUnreachableException, kept apart from HTTP-level refusals,
    // which become AuthenticationFailedException below.
    throw RouterUnreachableException(std::string("F-series bootstrap GET failed: ") + error.what());
  }
  if (!usable(response)) {
    throw AuthenticationFailedException("F-series bootstrap returned HTTP " +
                                        std::to_string(response.status));
  }
  return extract_login_field(response.body, "sess_token");
}

std::string salt_of(FSeriesClient& client) {
  http::HttpResponse response;
  try {
    response = client.send("GET", kLoginToken, {{"Accept", "text/plain, */*"}}, std::nullopt,
                           kLoginStepTimeoutMs);
  } catch (const BridgeError& error) {
    throw RouterUnreachableException(std::string("F-series salt GET failed: ") + error.what());
  }
  if (!usable(response)) {
    throw AuthenticationFailedException("F-series salt GET returned HTTP " +
                                        std::to_string(response.status));
  }
  return read_salt(response.body);
}

std::string login_answer(FSeriesClient& client, const FormPairs& fields) {
  http::HttpResponse response;
  try {
    // The login post uses the longer page timeout; the two GETs use the login step timeout.
    response = client.send("POST", kLoginEntry,
                           {{"Content-Type", "application/x-www-form-urlencoded"},
                            {"Accept", "application/json, */*"}},
                           form_urlencode(fields), kPageTimeoutMs);
  } catch (const BridgeError& error) {
    throw RouterUnreachableException(std::string("F-series login POST failed: ") + error.what());
  }
  if (!usable(response)) {
    throw AuthenticationFailedException("F-series login POST returned HTTP " +
                                        std::to_string(response.status));
  }
  return response.body;
}

}  // namespace

FSeriesSession::FSeriesSession(const FamilyContext& context)
    : http_(context.http), gateway_(context.gateway) {}

std::string FSeriesSession::gateway() const {
  // The gateway function is asked on every call, so the address can change between calls; a
  // missing function or an empty answer falls back to kDefaultGateway.
  const std::string address = gateway_ ? gateway_() : std::string();
  return address.empty() ? std::string(kDefaultGateway) : address;
}

std::shared_ptr<FSeriesClient> FSeriesSession::client() {
  const std::string address = gateway();
  // The address is read before the lock is taken, so the gateway function never runs under mutex_.
  // Callers still holding a replaced client keep their own shared_ptr to it.
  std::lock_guard lock(mutex_);
  if (!client_ || client_->gateway() != address) {
    client_ = std::make_shared<FSeriesClient>(http_, address);
  }
  return client_;
}

void FSeriesSession::authenticate(const std::string& username, const std::string& password,
                                  const ProgressCallback& onProgress) {
  // All four early states are reported together before any request, so the progress does not show
  // which step failed.
  for (const auto state : {AuthProgress::connecting, AuthProgress::loadingForm,
                           AuthProgress::verifying, AuthProgress::submittingCredentials}) {
    report(onProgress, state);
  }
  // The client is taken once, so all three steps reach the same address even if the gateway
  // changes in the middle.
  const auto link = client();
  const std::string bootstrap = bootstrap_token(*link);
  const std::string salt = salt_of(*link);
  // The salt is appended to the password before hashing, and the bootstrap token travels as
  // _sessionTOKEN.
  const std::string answer = login_answer(*link, {{"Username", username},
                                                  {"Password", sha256_hex(password + salt)},
                                                  {"_sessionTOKEN", bootstrap},
                                                  {"action", "login"}});

  // A refusal is a non-empty loginErrMsg or a positive lockingTime; a lockingTime read as 30
  // refuses even with no message and is passed on with the exception.
  const auto lockingTime = read_seconds(extract_login_field(answer, "lockingTime"));
  if (!extract_login_field(answer, "loginErrMsg").empty() || (lockingTime && *lockingTime > 0)) {
    log::info("zte-fxxx: the router refused the credentials");
    throw InvalidCredentialsException(InvalidCredentialsException::kDefaultMessage, lockingTime);
  }
  const std::string token = extract_login_field(answer, "sess_token");
  // An answer with no token is an unexpected answer, not a wrong password.
  if (token.empty()) {
    throw AuthenticationFailedException(
        "F-series login POST returned no sess_token \u2014 firmware may use a different login "
        "endpoint.");
  }

  report(onProgress, AuthProgress::rehydratingSession);
  // isAuthenticated stays false until the landing page read below has finished or failed.
  link->setSessionToken(token);
  std::optional<std::string> landing;
  try {
    // A failed landing read does not undo the sign-in; landing stays empty and identify_router
    // reads the page again.
    landing = link->getPage("/");
  } catch (const std::exception& error) {
    // The model then reads as the family's generic name; the sign-in stands.
    log::info(std::string("zte-fxxx: landing page not read: ") + error.what());
  }
  // The flag and the landing page are written together under the lock.
  std::lock_guard lock(mutex_);
  authenticated_ = true;
  landing_page_ = std::move(landing);
  log::info("zte-fxxx: signed in");
}

bool FSeriesSession::isAuthenticated() const {
  std::lock_guard lock(mutex_);
  return authenticated_;
}

void FSeriesSession::logout() {
  std::shared_ptr<FSeriesClient> link;
  {
    std::lock_guard lock(mutex_);
    // There is nothing to do unless signed in with a client; the client is copied under the lock
    // so the logout request runs without it.
    if (!authenticated_ || !client_) return;
    link = client_;
  }
  // The logout GET is sent only while a token is held, with the token percent-encoded into the
  // query.
  if (const auto token = link->getSessionToken()) {
    try {
      (void)link->send("GET",
                       "/?_type=loginData&_tag=logout&_sessionTOKEN=" + component_encode(*token),
                       {}, std::nullopt, kLogoutTimeoutMs);
    } catch (const std::exception&) {
      // The router forgets the session by itself in time; the console is signed out either way.
    }
  }
  // The token and the state are cleared whatever the logout request did.
  link->setSessionToken(std::nullopt);
  std::lock_guard lock(mutex_);
  authenticated_ = false;
  landing_page_.reset();
}

void FSeriesSession::require_auth() const {
  if (!isAuthenticated()) throw NotAuthenticatedException();
}

// Returns a copy, which is empty when the landing read failed or after logout.
std::optional<std::string> FSeriesSession::cached_landing_page() const {
  std::lock_guard lock(mutex_);
  return landing_page_;
}

}  // namespace quorvel::router::zte_fxxx
