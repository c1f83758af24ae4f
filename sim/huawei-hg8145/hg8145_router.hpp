#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "sim/common/http_exchange.hpp"
#include "sim/common/request_table.hpp"
#include "sim/huawei-hg8145/hg8145_state.hpp"

namespace quorvel::sim::hg8145 {

// The session cookie the router sets on an accepted login.
inline constexpr const char* kSessionCookie = "SessionID_R3";

struct RouterConfig {
  // The admin session ends after this long without a request.
  std::chrono::seconds idle_timeout{600};
  // Wrong passwords in a row before the login is locked, and for how long.
  int lock_threshold = 3;
  std::chrono::seconds locking_time{60};
  // Firmware that keeps the plain keys on the band pages (WlanBasic.asp?2G / ?5G) instead of the
  // basic Wi-Fi form.
  bool keys_on_band_pages = false;
  // Told after a restart order has been answered; must return at once.
  std::function<void()> on_reboot;
};

// The HG8145's web protocol over one state: the one-time login nonce, the session cookie and its
// idle logout, the login page answered for any admin page without a session, the anti-forgery
// tokens of the form pages and the `.cgi` form handlers. Thread-safe: each request holds one lock.
class Hg8145Router {
 public:
  Hg8145Router(RouterConfig config, Hg8145State state);

  const std::vector<Route>& request_table() const { return routes_; }
  HttpResponse not_found(const HttpRequest& request) const;

  // ---- inspection and control for tests ----
  Hg8145State state() const;
  void mutate_state(const std::function<void(Hg8145State&)>& change);
  // Drops every admin session: the next admin page answers the login page.
  void expire_sessions();
  // Moves the router's clock forward: the idle logout and the login lock follow it.
  void advance_clock(std::chrono::seconds by);
  int session_count() const;
  // Accepted logins since the start.
  int login_count() const;
  // The next this many admin pages fail the session check as if it had just expired, though the
  // session stays (firmware that forgets a session under load).
  void answer_login_page_next(int pages);
  // Each of the next this many `.cgi` form posts finds every session gone, as if the idle logout
  // struck between reading the form's token and posting it: the post answers the login page.
  void drop_sessions_at_next_form_posts(int posts);
  // Once the next form post has been handled, the following this many admin pages answer the
  // login page although the session lives (see answer_login_page_next).
  void answer_login_page_after_next_form_post(int pages);
  std::string state_json() const;

 private:
  using Clock = std::chrono::steady_clock;

  struct Session {
    std::string username;
    Clock::time_point last_activity;
    std::deque<std::string> tokens;  // the latest form tokens issued to this session
  };

  using AdminPage = std::function<HttpResponse(Hg8145Router&, const HttpRequest&, Session&)>;
  RequestHandler admin(AdminPage page);
  // A `.cgi` form handler: an admin page that the form-post switches above reach.
  RequestHandler form(AdminPage handler);
  RequestHandler guarded(AdminPage page, bool form_post);
  RequestHandler open(std::function<HttpResponse(Hg8145Router&, const HttpRequest&)> page);
  void build_request_table();

  Clock::time_point now() const { return Clock::now() + clock_offset_; }
  Session* live_session(const HttpRequest& request);
  std::string issue_token(Session& session);
  // A token is good for one post, in the session that was given it; using it spends it.
  bool spend_token(Session& session, const std::string& token);

  HttpResponse html(std::string body) const;
  HttpResponse login_page_answer() const;
  HttpResponse nonce(const HttpRequest& request);
  HttpResponse login(const HttpRequest& request);
  HttpResponse logout(const HttpRequest& request);
  HttpResponse wifi_form_post(const HttpRequest& request, Session& session);
  HttpResponse reboot_post(const HttpRequest& request, Session& session);

  RouterConfig config_;
  std::vector<Route> routes_;
  mutable std::mutex mutex_;
  Hg8145State state_;
  std::map<std::string, Session> sessions_;
  std::deque<std::string> nonces_;
  int failures_ = 0;
  Clock::time_point locked_until_{};
  Clock::duration clock_offset_{};
  int logins_ = 0;
  int login_page_next_ = 0;
  int drop_at_form_posts_ = 0;
  int login_page_after_form_post_ = 0;
};

}  // namespace quorvel::sim::hg8145
