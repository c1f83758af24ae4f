#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "host/http/http_bridge.hpp"
#include "routers/contract/adapter_errors.hpp"
#include "routers/contract/router_adapter.hpp"
#include "routers/family/family_operations.hpp"
#include "routers/huawei-hg8145/session/page_cache.hpp"

namespace quorvel::router::hg8145 {

// One request to the router, relative to its address.
struct RouterRequest {
  std::string method = "GET";
  std::string path;  // with its query, e.g. "/index.asp"
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<std::string> body;
  std::uint64_t timeoutMs = 6000;
};

// How often the keep-alive looks, and how long requests must have been quiet before it pings.
struct KeepaliveTiming {
  std::chrono::milliseconds interval{60000};
  std::chrono::milliseconds quiet{50000};
};

// The address of the internet trace service the line status probes from this computer, unless
// QUORVEL_HG8145_TRACE_URL names another (tests and the demo point it at a loopback service).
inline constexpr const char* kDefaultTraceUrl = "https://1.1.1.1/cdn-cgi/trace";
inline constexpr const char* kTraceUrlVariable = "QUORVEL_HG8145_TRACE_URL";

// One sign-in to an HG8145: the session cookie the login set (carried by the Host's cookie jar),
// the kept credentials for silent re-login, the keep-alive that stops the router's ten-minute idle
// logout, and the page caches. Safe to use from several threads: reads may overlap, re-login is
// single-flight, and form posts go one at a time.
class Hg8145Session {
 public:
  explicit Hg8145Session(const FamilyContext& context);
  ~Hg8145Session();
  Hg8145Session(const Hg8145Session&) = delete;
  Hg8145Session& operator=(const Hg8145Session&) = delete;

  // "https://" + address + path.
  [[nodiscard]] std::string url(std::string_view path) const;
  [[nodiscard]] std::string gateway() const { return gateway_(); }

  // Takes a one-time nonce, posts the login form and keeps the session cookie. Fails with
  // RouterUnreachableException, InvalidCredentialsException or AuthenticationFailedException.
  void authenticate(const std::string& username, const std::string& password,
                    const ProgressCallback& onProgress);
  [[nodiscard]] bool isAuthenticated() const;
  // Ends a signed-in session (ignoring the router's answer) and forgets the credentials; does
  // nothing while not signed in.
  void logout();
  // The router is restarting: the session is gone, the credentials stay so that the first request
  // after the restart signs in again by itself.
  void drop_session();

  // A request that carries the session: a transport failure reads as status 0 with an empty body,
  // and an answer that is the login page signs in again (once for all callers) and repeats the
  // request once, returning the repeat's answer as it is.
  http::HttpResponse auth_fetch(const RouterRequest& request);
  // The same, with the request made anew for each attempt: a form post carries a token that the
  // router takes once and only in the session that issued it, so the repeat after signing in
  // again must carry a token read in the new session. `build` may throw to stop the call.
  http::HttpResponse auth_fetch_rebuilt(const std::function<RouterRequest()>& build);
  // A page a read cannot do without: OperationFailedException (kind failed) when it cannot be
  // fetched (transport failure, a status other than 200) or is still the login page after signing
  // in again, so the screen offers to try again instead of showing an empty list.
  std::string read_page(const RouterRequest& request, std::string_view context);
  // A request outside the session's recovery (keep-alive, reboot). Throws BridgeError.
  http::HttpResponse send_direct(const RouterRequest& request);

  // Signs in again with the kept credentials; callers that met the same expiry share one login.
  // `tried_in` is the sign-in generation the caller's request ran in.
  void recover_session(std::uint64_t tried_in);
  [[nodiscard]] std::uint64_t sign_in_generation() const;

  // One keep-alive tick: pings /index.asp when signed in and quiet for long enough, and signs in
  // again when the router answers its login page.
  void keepalive_ping();
  void set_keepalive_timing(KeepaliveTiming timing);
  [[nodiscard]] bool keepalive_running() const;

  // Form posts run one at a time: each reads a fresh token and posts it before the next begins.
  [[nodiscard]] std::unique_lock<std::mutex> hold_form_posts() {
    return std::unique_lock(form_mutex_);
  }

  PageCache& cache() { return cache_; }
  [[nodiscard]] std::string trace_url() const;
  void set_trace_url(std::string url);
  [[nodiscard]] http::HttpState& http() const { return http_; }

 private:
  struct Credentials {
    std::string username;
    std::string password;
  };

  void start_keepalive();
  void stop_keepalive();
  void touch();

  http::HttpState& http_;
  std::function<std::string()> gateway_;
  PageCache cache_;
  std::mutex form_mutex_;

  mutable std::mutex mutex_;  // guards the members below
  bool authenticated_ = false;
  std::optional<std::string> cookie_name_;
  std::optional<Credentials> credentials_;
  std::uint64_t sign_in_generation_ = 0;
  std::optional<std::shared_future<void>> recovery_in_flight_;
  std::chrono::steady_clock::time_point last_activity_;
  KeepaliveTiming keepalive_timing_;
  std::string trace_url_;

  // The keep-alive thread; stopped before anything above goes. A tick may sign in again, which
  // would restart the keep-alive from its own thread: the thread's id tells that case apart.
  mutable std::mutex keepalive_control_;
  std::atomic<std::thread::id> keepalive_thread_id_;
  std::mutex keepalive_mutex_;
  std::condition_variable_any keepalive_wake_;
  std::jthread keepalive_;
};

}  // namespace quorvel::router::hg8145
