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

void report(const ProgressCallback& onProgress, AuthProgress state) {
  if (onProgress) onProgress(state);
}

}  // namespace

H188aSession::H188aSession(http::HttpState& http, std::function<std::string()> gateway)
    : http_(http), gateway_(std::move(gateway)) {}

H188aSession::H188aSession(const FamilyContext& context)
    : http_(context.http), gateway_(context.gateway), tools_(context.tools) {}

std::string H188aSession::ensureGateway() const {
  std::string address = gateway_();
  if (address.empty()) {
    throw NotOnLocalNetworkException(
        "No private LAN gateway resolved \u2014 call detectRouter() with a known IP");
  }
  return address;
}

std::string H188aSession::adminUrl(std::string_view path) const {
  const std::string address = gateway_();
  if (address.empty()) throw OperationFailedException("adminUrl: gatewayIp not set");
  return "https://" + address + std::string(path);
}

void H188aSession::authenticate(const std::string& username, const std::string& password,
                                const ProgressCallback& onProgress) {
  report(onProgress, AuthProgress::connecting);
  const std::string address = ensureGateway();
  report(onProgress, AuthProgress::submittingCredentials);
  LoginChainResult result;
  try {
    result = runLoginChain(http_, address, username, password);
  } catch (const InvalidCredentialsError& error) {
    signOut();
    throw InvalidCredentialsException(InvalidCredentialsException::kDefaultMessage,
                                      error.lockingTime());
  } catch (const LoginChainError& error) {
    signOut();
    throw AuthenticationFailedException(error.what());
  } catch (const std::exception& error) {
    signOut();
    throw AuthenticationFailedException(bridgeMsg(error));
  }
  {
    std::lock_guard lock(mutex_);
    session_token_ = std::move(result.tmpToken);
    authenticated_ = true;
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
  const std::string body = "IF_LogOff=1&_sessionTOKEN=" + encodeFormValue(*token);
  try {
    sendToRouter(http_, "POST", "https://" + address + "/?_type=loginData&_tag=logout_entry",
                 adminFormPostHeaders(body), body, kShortTimeoutMs);
  } catch (const std::exception& error) {
    // The router forgets an abandoned session by itself; signing out locally is what matters.
    log::debug(std::string("h188a: sign-out request failed: ") + error.what());
  }
}

std::optional<std::string> H188aSession::sessionToken() const {
  std::lock_guard lock(mutex_);
  return session_token_;
}

std::optional<std::string> H188aSession::signedInUser() const {
  std::lock_guard lock(mutex_);
  if (!credentials_) return std::nullopt;
  return credentials_->username;
}

void H188aSession::dropSession() {
  signOut();
}

void H188aSession::dropSessionAndCredentials() {
  std::lock_guard lock(mutex_);
  authenticated_ = false;
  session_token_.reset();
  credentials_.reset();
}

void H188aSession::signOut() {
  std::lock_guard lock(mutex_);
  authenticated_ = false;
  session_token_.reset();
}

void H188aSession::keepToken(std::string_view body) {
  if (auto token = extractTmpToken(body)) {
    std::lock_guard lock(mutex_);
    session_token_ = *std::move(token);
  }
}

void H188aSession::acceptAdminAnswer(std::string_view body) {
  if (isSessionExpiredPage(body)) throw SessionExpiredError();
  keepToken(body);
}

std::string H188aSession::primeMenuSection(std::string_view section) {
  std::string url = adminUrl("/?_type=menuView&_tag=" + component_encode(section));
  if (auto token = sessionToken()) url += "&_sessionTOKEN=" + encodeFormValue(*token);
  http::HttpResponse page;
  try {
    page = sendToRouter(http_, "GET", std::move(url), withReferer(xmlReadHeaders(), gateway_()),
                        std::nullopt, kAdminTimeoutMs);
  } catch (const std::exception& error) {
    throw OperationFailedException("primeMenuSection(" + std::string(section) +
                                   "): " + bridgeMsg(error));
  }
  if (isSessionExpiredPage(page.body)) throw SessionExpiredError();
  auto token = extractTmpToken(page.body);
  if (!token) throw SessionExpiredError();
  std::lock_guard lock(mutex_);
  session_token_ = *token;
  return *token;
}

std::string H188aSession::fetchAdminData(std::string_view tag, const FetchOptions& options) {
  const auto token = sessionToken();
  if (!token) throw SessionExpiredError();
  FormPairs query{{"_type", options.type}, {"_tag", std::string(tag)}};
  std::string_view extra = options.extraParams;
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
    answer = sendToRouter(http_, "GET", adminUrl("/?" + form_urlencode(query)),
                          withReferer(xmlReadHeaders(), gateway_()), std::nullopt, kAdminTimeoutMs);
  } catch (const AdapterException&) {
    throw;
  } catch (const std::exception& error) {
    throw OperationFailedException("fetchAdminData(" + std::string(tag) + "): " + bridgeMsg(error));
  }
  acceptAdminAnswer(answer.body);
  return answer.body;
}

std::string H188aSession::applyPost(std::string_view section, std::string_view tag,
                                    FormPairs pairs) {
  pairs.emplace_back("_sessionTOKEN", primeMenuSection(section));
  return applyPostRaw(tag, pairs);
}

http::HttpResponse H188aSession::postAdminForm(std::string_view tag, const std::string& body,
                                               std::uint64_t timeoutMs) {
  const std::string url = adminUrl("/?_type=menuData&_tag=" + component_encode(tag));
  return sendToRouter(http_, "POST", url, withReferer(adminFormPostHeaders(body), gateway_()), body,
                      timeoutMs);
}

std::string H188aSession::applyPostRaw(std::string_view tag, const FormPairs& pairs) {
  const std::string body = encodeFormPairs(pairs);
  http::HttpResponse answer;
  try {
    answer = postAdminForm(tag, body, kAdminTimeoutMs);
  } catch (const AdapterException&) {
    throw;
  } catch (const std::exception& error) {
    throw OperationFailedException("applyPostRaw(" + std::string(tag) + "): " + bridgeMsg(error));
  }
  acceptAdminAnswer(answer.body);
  const PostVerdict verdict = judgePostAnswer(answer.body);
  if (verdict.outcome == PostVerdict::Outcome::Accepted) return answer.body;
  // The answer itself stays out of the log: it can echo the page token.
  log::warn("h188a: the router refused a post to " + std::string(tag) + " (answer of " +
            std::to_string(answer.body.size()) + " bytes)");
  throw OperationFailedException(describePostFailure(tag, verdict));
}

void H188aSession::recoverSession() {
  std::shared_ptr<std::promise<void>> leader;
  std::shared_future<void> outcome;
  Credentials credentials;
  {
    std::lock_guard lock(mutex_);
    if (recovery_in_flight_) {
      outcome = *recovery_in_flight_;
    } else {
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
      authenticate(credentials.username, credentials.password, nullptr);
      leader->set_value();
    } catch (...) {
      leader->set_exception(std::current_exception());
    }
    std::lock_guard lock(mutex_);
    recovery_in_flight_.reset();
  }
  outcome.get();
}

}  // namespace quorvel::router::h188a
