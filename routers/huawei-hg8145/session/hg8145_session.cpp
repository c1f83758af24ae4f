/*
 * Holds one signed-in session to the router. authenticate fetches a nonce, posts the login form,
 * keeps the cookie name and credentials, raises the sign-in generation and starts the keep-alive.
 * auth_fetch sends with the cookie. When the answer is the login page, it runs recover_session,
 * where callers that met the same expiry share one login, then repeats the request once. A jthread
 * keep-alive pings only after requests have been quiet. mutex_ guards the sign-in state,
 * keepalive_control_ guards the thread object, and form_mutex_ makes form posts go one at a time.
 */
#include "routers/huawei-hg8145/session/hg8145_session.hpp"

#include <cstdlib>

#include "host/core/log.hpp"
#include "routers/common/base64.hpp"
#include "routers/common/form_encoding.hpp"
#include "routers/huawei-hg8145/data/login_answers.hpp"

namespace quorvel::router::hg8145 {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kNonceTimeoutMs = 5000;
constexpr std::uint64_t kLoginTimeoutMs = 8000;
constexpr std::uint64_t kLogoutTimeoutMs = 3000;
constexpr std::uint64_t kKeepaliveTimeoutMs = 5000;

// The progress callback is optional; an empty one is skipped.
void report(const ProgressCallback& onProgress, AuthProgress state) {
  if (onProgress) onProgress(state);
}

// Joins header names with commas and leaves the values out. For example, content-type and server
// give "content-type,server".
std::string header_names(const std::map<std::string, std::string>& headers) {
  std::string names;
  for (const auto& [name, value] : headers) {
    (void)value;
    names += (names.empty() ? "" : ",") + name;
  }
  return names;
}

}  // namespace

// The trace URL comes from the environment variable when it is set and non-empty, otherwise from
// kDefaultTraceUrl.
Hg8145Session::Hg8145Session(const FamilyContext& context)
    : http_(context.http), gateway_(context.gateway), last_activity_(Clock::now()) {
  const char* configured = std::getenv(kTraceUrlVariable);
  trace_url_ = configured != nullptr && *configured != '\0' ? configured : kDefaultTraceUrl;
}

// The keep-alive thread calls into this object, so it is stopped before any member is destroyed.
Hg8145Session::~Hg8145Session() {
  stop_keepalive();
}

// gateway_ is asked for each URL, so a changed address takes effect on the next request.
std::string Hg8145Session::url(std::string_view path) const {
  return "https://" + gateway_() + std::string(path);
}

// No login-page check, no activity stamp and no retry; whatever http::perform throws reaches the
// caller.
http::HttpResponse Hg8145Session::send_direct(const RouterRequest& request) {
  http::HttpRequest out;
  out.method = request.method;
  out.url = url(request.path);
  out.headers = request.headers;
  out.body = request.body;
  out.timeout_ms = request.timeoutMs;
  // The router's certificate is self-signed.
  out.accept_invalid_certs = true;
  return http::perform(http_, out);
}

void Hg8145Session::authenticate(const std::string& username, const std::string& password,
                                 const ProgressCallback& onProgress) {
  // All four early stages are reported at once, before any request.
  for (const auto state : {AuthProgress::connecting, AuthProgress::loadingForm,
                           AuthProgress::verifying, AuthProgress::submittingCredentials}) {
    report(onProgress, state);
  }
  const std::string root = url("/");

  // The login form takes a one-time number, so every login asks for a new one.
  http::HttpResponse nonce_answer;
  try {
    nonce_answer =
        send_direct({"POST",
                     "/asp/GetRandCount.asp",
                     {{"Accept", "text/plain, */*; q=0.01"},
                      {"X-Requested-With", "XMLHttpRequest"},
                      {"Referer", root},
                      {"Content-Type", "application/x-www-form-urlencoded; charset=UTF-8"}},
                     std::string(),
                     kNonceTimeoutMs});
  } catch (const std::exception& error) {
    throw RouterUnreachableException(std::string("HG8145 unreachable: ") + error.what());
  }
  // A status of 0 without an exception is also treated as unreachable.
  if (nonce_answer.status == 0) {
    throw RouterUnreachableException("HG8145 unreachable: network-level failure");
  }
  const auto nonce = parse_nonce(nonce_answer.status, nonce_answer.body);
  if (!nonce) {
    // The number itself stays out of the log: it is the login's one-time secret.
    log::warn("[HG8145 login] no usable nonce: status " + std::to_string(nonce_answer.status) +
              ", " + std::to_string(nonce_answer.body.size()) + " bytes");
    throw AuthenticationFailedException(
        "HG8145: /asp/GetRandCount.asp returned no usable nonce. The firmware may have changed "
        "the endpoint shape. Open Settings \u2192 \"Report problem with this adapter\" with a "
        "browser capture so we can update the adapter.");
  }

  // The password goes base64-encoded, and the nonce goes as the form's token.
  const std::string form = form_urlencode(FormPairs{{"UserName", username},
                                                    {"PassWord", base64_encode(password)},
                                                    {"Language", "english"},
                                                    {"x.X_HW_Token", *nonce}});
  http::HttpResponse answer;
  try {
    answer = send_direct({"POST",
                          "/login.cgi",
                          {{"Content-Type", "application/x-www-form-urlencoded"},
                           {"Accept", "text/html, */*"},
                           {"Referer", root}},
                          form,
                          kLoginTimeoutMs});
  } catch (const std::exception& error) {
    throw RouterUnreachableException(std::string("HG8145 login POST failed: ") + error.what());
  }
  if (answer.status == 0) throw RouterUnreachableException("HG8145 login: network-level failure");

  // A session cookie is the only sign of success. Without one, the body decides between wrong
  // credentials, a locked account, or an unknown answer.
  const auto cookie = parse_session_cookie(answer.headers);
  if (!cookie) {
    // The body may echo a form token, so only its size is logged.
    log::warn("[HG8145 login] no session cookie set: status " + std::to_string(answer.status) +
              ", body " + std::to_string(answer.body.size()) + " bytes, set-cookie " +
              (answer.headers.contains("set-cookie") ? "present" : "absent") + ", headers " +
              header_names(answer.headers));
    if (shows_login_form_again(answer.body)) throw InvalidCredentialsException();
    if (says_account_locked(answer.body)) {
      throw InvalidCredentialsException("Account locked. Wait a few minutes and retry.");
    }
    throw AuthenticationFailedException(
        "HG8145 login: no session cookie set. Firmware variant may use a CSRF token we have not "
        "captured yet. Please use Settings \u2192 \"Report problem with this adapter\" to send "
        "your "
        "firmware version.");
  }

  report(onProgress, AuthProgress::rehydratingSession);
  {
    // The raised generation tells recover_session and waiting callers that a newer sign-in exists.
    std::lock_guard lock(mutex_);
    cookie_name_ = cookie->name;
    authenticated_ = true;
    credentials_ = Credentials{username, password};
    ++sign_in_generation_;
    last_activity_ = Clock::now();
  }
  log::info("[HG8145] signed in");
  // Called after the lock is released, because start_keepalive takes mutex_ itself.
  start_keepalive();
}

bool Hg8145Session::isAuthenticated() const {
  std::lock_guard lock(mutex_);
  return authenticated_;
}

void Hg8145Session::logout() {
  {
    std::lock_guard lock(mutex_);
    // Does nothing unless signed in with a known cookie name.
    if (!cookie_name_ || !authenticated_) return;
  }
  try {
    (void)send_direct({"POST",
                       "/logout.cgi?RequestFile=html/logout.html",
                       {{"Accept", "*/*"}},
                       std::nullopt,
                       kLogoutTimeoutMs});
  } catch (const std::exception& error) {
    // The router forgets an abandoned session by itself; signing out here is what matters.
    log::debug(std::string("[HG8145] sign-out request failed: ") + error.what());
  }
  {
    std::lock_guard lock(mutex_);
    cookie_name_.reset();
    authenticated_ = false;
    // With the credentials gone, a later recover_session throws instead of signing in.
    credentials_.reset();
  }
  stop_keepalive();
}

// Keeps the cookie name and the credentials, so recover_session can sign in again.
void Hg8145Session::drop_session() {
  std::lock_guard lock(mutex_);
  authenticated_ = false;
}

void Hg8145Session::touch() {
  std::lock_guard lock(mutex_);
  last_activity_ = Clock::now();
}

http::HttpResponse Hg8145Session::auth_fetch(const RouterRequest& request) {
  return auth_fetch_rebuilt([&request] { return request; });
}

http::HttpResponse Hg8145Session::auth_fetch_rebuilt(const std::function<RouterRequest()>& build) {
  // Records the generation of the attempt whose answer is checked, so recover_session can tell
  // whether a newer sign-in already happened.
  std::uint64_t tried_in = 0;
  const auto attempt = [&] {
    const RouterRequest request = build();
    // Taken after building: a form's token read may itself have signed in again.
    tried_in = sign_in_generation();
    touch();
    try {
      return send_direct(request);
    } catch (const std::exception& error) {
      log::debug(std::string("[HG8145] request failed: ") + request.path + ": " + error.what());
      // A transport failure becomes status 0 with an empty body instead of an exception.
      return http::HttpResponse{};
    }
  };
  http::HttpResponse first = attempt();
  // Any answer that is not the login page, a failed one included, is returned as it is.
  if (!is_login_page(first.body)) return first;
  log::warn("[HG8145] session expired mid-call \u2014 re-authenticating");
  recover_session(tried_in);
  // The repeat is built anew and its answer is returned even if it is the login page again;
  // read_page turns that case into an error.
  return attempt();
}

std::string Hg8145Session::read_page(const RouterRequest& request, std::string_view context) {
  const http::HttpResponse answer = auth_fetch(request);
  const std::string where = std::string(context) + ": " + request.path;
  // Status 0 here means both attempts failed at the transport level or the repeat did.
  if (answer.status == 0) {
    throw OperationFailedException(FailureKind::failed, where + ": the router did not answer");
  }
  if (answer.status != 200) {
    throw OperationFailedException(
        FailureKind::failed,
        where + ": the router answered status " + std::to_string(answer.status),
        {std::nullopt, std::to_string(answer.status)});
  }
  if (is_login_page(answer.body)) {
    throw OperationFailedException(FailureKind::failed,
                                   where + ": the router still answers its login page");
  }
  return answer.body;
}

std::uint64_t Hg8145Session::sign_in_generation() const {
  std::lock_guard lock(mutex_);
  return sign_in_generation_;
}

// Two callers with tried_in 3 arrive together. The first becomes the leader and publishes a shared
// future. The second waits on it, and the leader's login raises the generation to 4. A caller
// arriving after that returns at once.
void Hg8145Session::recover_session(std::uint64_t tried_in) {
  std::shared_ptr<std::promise<void>> leader;
  std::shared_future<void> outcome;
  Credentials credentials;
  {
    std::lock_guard lock(mutex_);
    // A login finished since the caller's request: it merely tries again on the new session.
    if (sign_in_generation_ != tried_in && authenticated_) return;
    // A login is already running for another caller, so this caller waits on its outcome.
    if (recovery_in_flight_) {
      outcome = *recovery_in_flight_;
    } else {
      if (!credentials_) {
        throw AuthenticationFailedException(
            "HG8145 session recovery: no cached credentials. User must re-login.");
      }
      credentials = *credentials_;
      leader = std::make_shared<std::promise<void>>();
      outcome = leader->get_future().share();
      recovery_in_flight_ = outcome;
      // Marked signed out while the login runs, so keep-alive ticks skip and later arrivals join
      // this recovery.
      authenticated_ = false;
    }
  }
  if (leader) {
    try {
      // Runs outside the lock, because authenticate takes mutex_ and starts the keep-alive.
      authenticate(credentials.username, credentials.password, nullptr);
      leader->set_value();
    } catch (...) {
      leader->set_exception(std::current_exception());
    }
    std::lock_guard lock(mutex_);
    // Cleared after the promise is settled, so a later expiry starts a new recovery.
    recovery_in_flight_.reset();
  }
  // Every caller, the leader included, rethrows the login's failure here.
  outcome.get();
}

void Hg8145Session::keepalive_ping() {
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    if (!authenticated_) return;
    // With an interval of 60 s and a quiet time of 50 s, a request 20 s ago makes this tick skip.
    if (Clock::now() - last_activity_ < keepalive_timing_.quiet) return;
    generation = sign_in_generation_;
  }
  http::HttpResponse answer;
  try {
    answer = send_direct({"GET",
                          "/index.asp",
                          {{"Accept", "text/html, */*"}, {"Referer", url("/index.asp")}},
                          std::nullopt,
                          kKeepaliveTimeoutMs});
  } catch (const std::exception&) {
    // A router that does not answer now may answer the next tick; requests recover by themselves.
    return;
  }
  touch();
  // Only a 200 answer that is the login page counts as an expired session.
  if (answer.status != 200 || !is_login_page(answer.body)) return;
  log::warn("[HG8145] keepalive caught session expiry \u2014 re-authenticating");
  try {
    recover_session(generation);
  } catch (const std::exception& error) {
    // The failure is only logged; the thread keeps ticking and tries again on later expiries.
    log::warn(std::string("[HG8145] keepalive recovery failed: ") + error.what());
  }
}

void Hg8145Session::set_keepalive_timing(KeepaliveTiming timing) {
  {
    std::lock_guard lock(mutex_);
    keepalive_timing_ = timing;
  }
  // The thread holds its interval by value, so new timing applies only after a restart.
  if (keepalive_running()) {
    stop_keepalive();
    start_keepalive();
  }
}

void Hg8145Session::start_keepalive() {
  // A tick that signed in again is the keep-alive itself, and a running keep-alive simply goes
  // on ticking: joining it here could wait for a tick that waits for this very sign-in.
  if (keepalive_thread_id_.load() == std::this_thread::get_id()) return;
  std::lock_guard control(keepalive_control_);
  if (keepalive_.joinable()) return;
  std::chrono::milliseconds interval;
  {
    std::lock_guard lock(mutex_);
    interval = keepalive_timing_.interval;
  }
  // The thread stores its id first, so start_keepalive and stop_keepalive can recognise calls
  // coming from the tick itself.
  keepalive_ = std::jthread([this, interval](std::stop_token stop) {
    keepalive_thread_id_.store(std::this_thread::get_id());
    while (!stop.stop_requested()) {
      {
        std::unique_lock lock(keepalive_mutex_);
        // The predicate is always false, so the wait ends only on the interval's timeout or a stop
        // request. Nothing notifies keepalive_wake_; the stop_token wakes it.
        keepalive_wake_.wait_for(lock, stop, interval, [] { return false; });
      }
      if (stop.stop_requested()) break;
      keepalive_ping();
    }
  });
}

void Hg8145Session::stop_keepalive() {
  // The tick's own thread cannot join itself, so a call from it returns.
  if (keepalive_thread_id_.load() == std::this_thread::get_id()) return;
  std::jthread running;
  {
    std::lock_guard control(keepalive_control_);
    // Moved out under the lock, so a concurrent start_keepalive sees no running thread.
    running = std::move(keepalive_);
  }
  // Joined outside the lock: a tick in the middle of a sign-in may still want to look at it.
  if (running.joinable()) {
    const auto id = running.get_id();
    running.request_stop();
    running.join();
    auto expected = id;
    // Clears the stored id only if it still names the thread just joined.
    keepalive_thread_id_.compare_exchange_strong(expected, std::thread::id());
  }
}

bool Hg8145Session::keepalive_running() const {
  std::lock_guard control(keepalive_control_);
  return keepalive_.joinable();
}

std::string Hg8145Session::trace_url() const {
  std::lock_guard lock(mutex_);
  return trace_url_;
}

void Hg8145Session::set_trace_url(std::string url) {
  std::lock_guard lock(mutex_);
  trace_url_ = std::move(url);
}

}  // namespace quorvel::router::hg8145
