/*
 * Holds one sign-in to the router and runs every admin request on it. authenticate runs the login
 * chain, then stores the page token, the credentials and a raised sign-in generation under one
 * mutex. Reads and posts attach the held token, and each answer is checked for an expired-session
 * page, which raises SessionExpiredError. recover_session uses the generation and a shared future
 * so that callers meeting the same expiry share one re-login.
 */
#include "routers/zte-h188a/session/h188a_session.hpp"

#include "host/core/log.hpp"
#include "routers/zte-h188a/data/page_token.hpp"
#include "routers/zte-h188a/data/post_answer.hpp"
#include "routers/zte-h188a/session/error_text.hpp"
#include "routers/zte-h188a/session/form_pairs.hpp"
#include "routers/zte-h188a/session/login_chain.hpp"
#include "routers/zte-h188a/session/login_page.hpp"
#include "routers/zte-h188a/session/request_headers.hpp"
#include "routers/zte-h188a/session/router_link.hpp"

namespace quorvel::router::h188a {
namespace {

// A null callback is allowed; recover_session signs in again with nullptr, so that re-login
// reports no progress.
void report(const ProgressCallback& onProgress, AuthProgress state) {
  if (onProgress) onProgress(state);
}

}  // namespace

H188aSession::H188aSession(http::HttpState& http, std::function<std::string()> gateway)
    : http_(http), gateway_(std::move(gateway)) {}

H188aSession::H188aSession(const FamilyContext& context)
    : http_(context.http), gateway_(context.gateway), tools_(context.tools) {}

std::string H188aSession::ensure_gateway() const {
  std::string address = gateway_();
  if (address.empty()) {
    throw NotOnLocalNetworkException(
        "No private LAN gateway resolved \u2014 call detectRouter() with a known IP");
  }
  return address;
}

// Reads the address afresh on every call, so a changed gateway applies to the next request. A
// missing address here is OperationFailedException, not NotOnLocalNetworkException as in
// ensure_gateway.
std::string H188aSession::admin_url(std::string_view path) const {
  const std::string address = gateway_();
  if (address.empty()) throw OperationFailedException("adminUrl: gatewayIp not set");
  return "https://" + address + std::string(path);
}

void H188aSession::authenticate(const std::string& username, const std::string& password,
                                const ProgressCallback& onProgress) {
  report(onProgress, AuthProgress::connecting);
  // Resolved before the try, so NotOnLocalNetworkException passes out as is, without the sign_out
  // below.
  const std::string address = ensure_gateway();
  report(onProgress, AuthProgress::submittingCredentials);
  LoginChainResult result;
  // The typed chain errors are caught before std::exception because both derive from it. A
  // TakeoverError or a bridge failure lands in the last handler and keeps only its message text.
  try {
    result = run_login_chain(http_, address, username, password);
  } catch (const InvalidCredentialsError& error) {
    sign_out();
    throw InvalidCredentialsException(InvalidCredentialsException::kDefaultMessage,
                                      error.lockingTime());
  } catch (const LoginChainError& error) {
    sign_out();
    throw AuthenticationFailedException(error.what());
  } catch (const std::exception& error) {
    sign_out();
    throw AuthenticationFailedException(bridge_msg(error));
  }
  {
    // Token, flag, generation and credentials change together under the lock. The generation bump
    // is what lets recover_session see that a re-login has finished.
    std::lock_guard lock(mutex_);
    session_token_ = std::move(result.tmpToken);
    authenticated_ = true;
    ++sign_in_generation_;
    credentials_ = Credentials{username, password};
  }
  log::info("h188a: signed in");
  report(onProgress, AuthProgress::rehydratingSession);
}

bool H188aSession::isAuthenticated() const {
  std::lock_guard lock(mutex_);
  return authenticated_;
}

void H188aSession::logout() {
  std::optional<std::string> token;
  {
    std::lock_guard lock(mutex_);
    token = std::move(session_token_);
    session_token_.reset();
    authenticated_ = false;
    credentials_.reset();
  }
  const std::string address = gateway_();
  if (address.empty() || !token) return;
  const std::string body = "IF_LogOff=1&_sessionTOKEN=" + encode_form_value(*token);
  try {
    send_to_router(http_, "POST", "https://" + address + "/?_type=loginData&_tag=logout_entry",
                   admin_form_post_headers(body), body, kShortTimeoutMs);
  } catch (const std::exception& error) {
    // The router forgets an abandoned session by itself; signing out locally is what matters.
    log::debug(std::string("h188a: sign-out request failed: ") + error.what());
  }
}

std::optional<std::string> H188aSession::session_token() const {
  std::lock_guard lock(mutex_);
  return session_token_;
}

std::optional<std::string> H188aSession::signed_in_user() const {
  std::lock_guard lock(mutex_);
  if (!credentials_) return std::nullopt;
  return credentials_->username;
}

// Keeps credentials_, so recover_session can still sign in again once the router is back.
void H188aSession::drop_session() {
  sign_out();
}

void H188aSession::drop_session_and_credentials() {
  std::lock_guard lock(mutex_);
  authenticated_ = false;
  session_token_.reset();
  credentials_.reset();
}

void H188aSession::sign_out() {
  std::lock_guard lock(mutex_);
  authenticated_ = false;
  session_token_.reset();
}

void H188aSession::keep_token(std::string_view body) {
  if (auto token = extract_tmp_token(body)) {
    std::lock_guard lock(mutex_);
    session_token_ = *std::move(token);
  }
}

void H188aSession::accept_admin_answer(std::string_view body) {
  if (is_session_expired_page(body)) throw SessionExpiredError();
  keep_token(body);
}

std::string H188aSession::prime_menu_section(std::string_view section) {
  // The section name is component-encoded, and the held token, when there is one, is appended with
  // the form encoding (spaces as "+").
  std::string url = admin_url("/?_type=menuView&_tag=" + component_encode(section));
  if (auto token = session_token()) url += "&_sessionTOKEN=" + encode_form_value(*token);
  http::HttpResponse page;
  try {
    page =
        send_to_router(http_, "GET", std::move(url), with_referer(xml_read_headers(), gateway_()),
                       std::nullopt, kAdminTimeoutMs);
  } catch (const std::exception& error) {
    throw OperationFailedException("primeMenuSection(" + std::string(section) +
                                   "): " + bridge_msg(error));
  }
  // A page without a token counts as expired too, since the caller needs that token for its post;
  // with_recovery catches both cases.
  if (is_session_expired_page(page.body)) throw SessionExpiredError();
  auto token = extract_tmp_token(page.body);
  if (!token) throw SessionExpiredError();
  std::lock_guard lock(mutex_);
  session_token_ = *token;
  return *token;
}

std::string H188aSession::fetch_admin_data(std::string_view tag, const FetchOptions& options) {
  const auto token = session_token();
  if (!token) throw SessionExpiredError();
  // Pairs go in the order _type, _tag, the extra pairs, then _sessionTOKEN last.
  FormPairs query{{"_type", options.type}, {"_tag", std::string(tag)}};
  std::string_view extra = options.extraParams;
  // Splits extraParams on "&" and "=": "a=1&&b" yields (a,1) and (b,""), and empty pieces are
  // skipped. The text is taken as written and encoded with the rest.
  while (!extra.empty()) {
    const auto end = extra.find('&');
    const std::string_view piece = extra.substr(0, end);
    if (!piece.empty()) {
      const auto equals = piece.find('=');
      query.emplace_back(
          std::string(piece.substr(0, equals)),
          equals == std::string_view::npos ? std::string() : std::string(piece.substr(equals + 1)));
    }
    extra = end == std::string_view::npos ? std::string_view() : extra.substr(end + 1);
  }
  query.emplace_back("_sessionTOKEN", *token);
  http::HttpResponse answer;
  try {
    answer =
        send_to_router(http_, "GET", admin_url("/?" + form_urlencode(query)),
                       with_referer(xml_read_headers(), gateway_()), std::nullopt, kAdminTimeoutMs);
  } catch (const AdapterException&) {
    throw;
  } catch (const std::exception& error) {
    throw OperationFailedException("fetchAdminData(" + std::string(tag) +
                                   "): " + bridge_msg(error));
  }
  // An expired page throws SessionExpiredError before the data checks, so with_recovery can sign
  // in again and retry.
  accept_admin_answer(answer.body);
  check_read_answer("fetchAdminData(" + std::string(tag) + ")", answer.body);
  return answer.body;
}

void H188aSession::check_read_answer(const std::string& context, std::string_view body) {
  // Half an answer parses as fewer records, which a screen would show (and a user save) as
  // the whole list; a failure lets the read be tried again instead.
  if (is_cut_short(body)) {
    throw OperationFailedException(context + ": the answer ended early (connection dropped after " +
                                   std::to_string(body.size()) + " bytes)");
  }
  // A refused read carries no data; reading it would show defaults (UPnP off, no rules) that a
  // user might then save over the router's real settings.
  if (const auto refusal = judge_read_answer(body)) {
    const std::string message = context + ": " + describe_read_refusal(*refusal);
    // Only a RejectedId refusal carries a code: the router's error id, as text.
    if (refusal->outcome == PostVerdict::Outcome::RejectedId) {
      throw OperationFailedException(FailureKind::refused, message,
                                     {std::nullopt, std::to_string(refusal->errorId)});
    }
    throw OperationFailedException(FailureKind::refused, message);
  }
}

std::string H188aSession::apply_post(std::string_view section, std::string_view tag,
                                     FormPairs pairs) {
  pairs.emplace_back("_sessionTOKEN", prime_menu_section(section));
  return apply_post_raw(tag, pairs);
}

http::HttpResponse H188aSession::post_admin_form(std::string_view tag, const std::string& body,
                                                 std::uint64_t timeoutMs) {
  // The headers are built from the exact body that is sent, with the Referer for the current
  // gateway added.
  const std::string url = admin_url("/?_type=menuData&_tag=" + component_encode(tag));
  return send_to_router(http_, "POST", url, with_referer(admin_form_post_headers(body), gateway_()),
                        body, timeoutMs);
}

std::string H188aSession::apply_post_raw(std::string_view tag, const FormPairs& pairs) {
  const std::string body = encode_form_pairs(pairs);
  http::HttpResponse answer;
  try {
    answer = post_admin_form(tag, body, kAdminTimeoutMs);
  } catch (const AdapterException&) {
    throw;
  } catch (const std::exception& error) {
    throw OperationFailedException("applyPostRaw(" + std::string(tag) + "): " + bridge_msg(error));
  }
  accept_admin_answer(answer.body);
  // Only Accepted returns the body; refusal_of turns every other verdict into an exception.
  const PostVerdict verdict = judge_post_answer(answer.body);
  if (verdict.outcome == PostVerdict::Outcome::Accepted) return answer.body;
  // The answer itself stays out of the log: it can echo the page token.
  log::warn("h188a: the router refused a post to " + std::string(tag) + " (answer of " +
            std::to_string(answer.body.size()) + " bytes)");
  throw refusal_of(tag, verdict);
}

// The one place an H188A refusal becomes an error: the router's error id travels as the code, so
// callers and the interface branch on the kind and code instead of reading the text.
OperationFailedException H188aSession::refusal_of(std::string_view tag,
                                                  const PostVerdict& verdict) {
  const std::string message = describe_post_failure(tag, verdict);
  // The router blames the sealed key when it cannot open it: the console sealed it to another
  // firmware's public key. Told as a refusal, the user would retry or doubt a password in vain.
  if (is_cipher_refusal(verdict)) {
    std::optional<std::string> code;
    if (verdict.outcome == PostVerdict::Outcome::RejectedId) {
      code = std::to_string(verdict.errorId);
    }
    return {FailureKind::cipherMismatch,
            message + " (the router could not decrypt the form)",
            {std::nullopt, code}};
  }
  switch (verdict.outcome) {
    case PostVerdict::Outcome::RejectedId:
      return {FailureKind::refused, message, {std::nullopt, std::to_string(verdict.errorId)}};
    case PostVerdict::Outcome::RouterError:
      return {FailureKind::refused, message};
    // apply_post_raw returns before an Accepted verdict can get here; together with Unrecognised
    // it falls through to unreadable below.
    case PostVerdict::Outcome::Unrecognised:
    case PostVerdict::Outcome::Accepted:
      break;
  }
  return {FailureKind::unreadable, message};
}

std::uint64_t H188aSession::sign_in_generation() const {
  std::lock_guard lock(mutex_);
  return sign_in_generation_;
}

void H188aSession::recover_session(std::uint64_t tried_in) {
  std::shared_ptr<std::promise<void>> leader;
  std::shared_future<void> outcome;
  Credentials credentials;
  {
    std::lock_guard lock(mutex_);
    // Example: two callers fail in generation 3, and the first re-login makes it 4. The second
    // caller, arriving later, sees 4 != 3 while authenticated and only retries. If the session is
    // signed out again, a new re-login starts instead.
    if (sign_in_generation_ != tried_in && authenticated_) return;
    // A re-login already under way is joined: this caller waits on its future rather than signing
    // in a second time.
    if (recovery_in_flight_) {
      outcome = *recovery_in_flight_;
    } else {
      // The leader marks the session signed out and publishes the future before leaving the lock,
      // so later callers join it.
      if (!credentials_) throw NotAuthenticatedException();
      credentials = *credentials_;
      leader = std::make_shared<std::promise<void>>();
      outcome = leader->get_future().share();
      recovery_in_flight_ = outcome;
      authenticated_ = false;
      session_token_.reset();
    }
  }
  if (leader) {
    log::info("h188a: session expired, signing in again");
    try {
      // authenticate runs outside the lock, since it takes mutex_ itself to store the new session.
      authenticate(credentials.username, credentials.password, nullptr);
      leader->set_value();
    } catch (...) {
      leader->set_exception(std::current_exception());
    }
    // The future is cleared only after it holds its outcome, so waiters still get the result, and
    // the next expiry starts a fresh re-login.
    std::lock_guard lock(mutex_);
    recovery_in_flight_.reset();
  }
  outcome.get();
}

}  // namespace quorvel::router::h188a
