#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/common/form_codec.hpp"
#include "sim/common/http_exchange.hpp"
#include "sim/common/request_log.hpp"
#include "sim/common/request_table.hpp"
#include "sim/zte-h188a/h188a_crypto.hpp"
#include "sim/zte-h188a/h188a_pages.hpp"
#include "sim/zte-h188a/h188a_state.hpp"
#include "sim/zte-h188a/h188a_tags.hpp"

namespace quorvel::sim::h188a {

// The router speaks through the shared router server; these are its request and answer.
using HttpRequest = sim::HttpRequest;
using HttpResponse = sim::HttpResponse;

// The note of the request log that carries a form post's or data read's IF_ERRORID.
inline constexpr const char* kErrorIdNote = "IF_ERRORID";

// What the request log keeps of one request, for tests that assert the order of a sign-in or the
// fields of a form.
struct RequestRecord {
  std::string method;
  std::string target;
  std::string type;  // the query's _type, empty for the landing page
  std::string tag;   // the query's _tag
  FormPairs query;
  FormPairs form;  // the decoded body of a post, in order
  std::optional<std::string> check_header;
  std::optional<std::string> referer;
  std::optional<std::string> requested_with;
  std::optional<std::string> content_type;
  std::optional<std::string> accept;
  bool had_session_cookie = false;
  int status = 0;
  int error_id = 0;  // IF_ERRORID of a form post's answer
};

// The H188A's reading of one entry of the server's request log.
RequestRecord to_request_record(const LoggedRequest& logged);

// Odd answers a real H188A gives now and then, each switched on by a test (in the options, or
// later with H188aRouter::set_faults). All off: the router answers cleanly.
struct RouterFaults {
  // User text (names, aliases, host names) written into data answers without escaping "<" "&".
  bool raw_markup_in_values = false;
  // Short data and post answers are padded with a comment mentioning "login" into the length of
  // the sign-in redirect page (1,450 to 1,520 characters), instead of out of it.
  bool login_sized_answers = false;
  // Data answers hand out a fresh page token in a script line, as the shell does.
  bool token_in_data_answers = false;
  // Keyword values (encryption type, WPS method, filter policy and mode, protocol) read back in
  // another letter case than the firmware's own spelling.
  bool odd_case_values = false;
  // The next this many data reads are refused with IF_ERRORID -2 (SessionTokenErr) although the
  // token is good: the firmware forgot it (another tab, a page reload).
  int refuse_next_reads = 0;
  // The connection of the next this many data reads drops halfway through the answer.
  int cut_next_answers = 0;
};

struct RouterConfig {
  PreemptStyle preempt_style = PreemptStyle::HiddenInput;
  // Whether GET logout_entry (the page's "leave the open shell" link) ends the caller's own
  // session. When false the shell stays open and a console adopts it.
  bool get_logout_ends_session = true;
  int lock_threshold = 3;
  std::chrono::seconds locking_time{60};
  bool secure_cookie = true;
  RouterFaults faults;
  // Told after a restart order has been answered; must return at once.
  std::function<void()> on_reboot;
};

// The router's protocol: sessions, sign-in, page tokens, the Check header and every data tag,
// over one state, as a request table for the router server. Thread-safe: every request and every
// call holds one lock.
class H188aRouter {
 public:
  H188aRouter(RouterConfig config, H188aState state, RsaKeyPair rsa);

  // Every page, sign-in step, menu section and data tag the router answers, by method and query.
  const std::vector<Route>& request_table() const { return routes_; }
  // What the router answers for anything its table does not have.
  HttpResponse not_found(const HttpRequest& request);
  // One request through the table, without a server (what the server does with it).
  HttpResponse handle(const HttpRequest& request);

  // ---- inspection and control for tests ----
  H188aState state() const;
  void mutate_state(const std::function<void(H188aState&)>& change);
  const RsaKeyPair& rsa() const { return rsa_; }
  bool admin_session_active() const;
  // The page token the router currently expects, empty when nobody is signed in.
  std::string current_page_token() const;
  // Opens an admin session for a client other than the console (another browser); returns its
  // session cookie value.
  std::string open_other_admin_session();
  void expire_sessions();
  // Moves the router's clock forward: idle logout and the login lock follow it.
  void advance_clock(std::chrono::seconds by);
  int failed_logins() const;
  std::chrono::seconds lock_remaining() const;
  void clear_lock();
  void fail_next_post(int error_id);
  void set_faults(const RouterFaults& faults);
  RouterFaults faults() const;
  // Requests the router has answered since it was made (the server's log holds their details).
  size_t request_count() const;

 private:
  using Clock = std::chrono::steady_clock;

  struct ClientSession {
    std::string bootstrap_token;
    std::string salt;
    Clock::time_point last_seen;
  };
  struct AdminSession {
    std::string sid;
    std::string username;
    std::string page_token;  // the latest: form posts need it
    std::string preempt_id;
    Clock::time_point last_activity;
    std::deque<std::string> issued_tokens;  // the session's recent tokens: data reads take any
  };
  struct Exchange {
    const HttpRequest& request;
    const FormPairs& query;
    FormPairs form;
    std::optional<std::string> sid;
    HttpResponse response;
    int error_id = 0;
  };

  using Page = std::function<void(H188aRouter&, Exchange&)>;
  // Wraps one page of the protocol into a table handler: the lock, the session cookie, the idle
  // logout and the headers every answer carries.
  RequestHandler page(Page page);
  HttpResponse serve(const HttpRequest& request, const Page& page);
  void build_request_table();

  Clock::time_point now() const { return Clock::now() + clock_offset_; }
  std::chrono::seconds locked_for() const;
  void drop_idle_admin();
  bool is_admin(const Exchange& ex) const;
  std::string ensure_client(Exchange& ex);
  void set_session_cookie(Exchange& ex, const std::string& sid);
  AdminSession& start_admin_session(const std::string& sid, const std::string& username);
  void issue_page_token();
  bool issued_in_session(const std::string& token) const;

  void landing_page(Exchange& ex);
  void login_entry_get(Exchange& ex);
  void login_token_get(Exchange& ex);
  void login_post(Exchange& ex);
  void preempt_post(Exchange& ex);
  void logout_get(Exchange& ex);
  void logout_post(Exchange& ex);
  void menu_view(Exchange& ex, const std::string& section);
  void data_read(Exchange& ex, const TagHandler& handler);
  void form_post(Exchange& ex, const TagHandler& handler);
  // The answer of a data read or post with the switched-on faults applied.
  std::string shape_answer(const std::vector<XmlObject>& objects, bool is_read);
  bool check_header_matches(const Exchange& ex) const;

  RouterConfig config_;
  RsaKeyPair rsa_;
  std::vector<TagHandler> tags_;
  std::vector<Route> routes_;  // refers into tags_, which never changes after construction
  mutable std::mutex mutex_;
  H188aState state_;
  std::map<std::string, ClientSession> clients_;
  std::optional<AdminSession> admin_;
  int failures_ = 0;
  Clock::time_point locked_until_{};
  Clock::duration clock_offset_{};
  std::optional<int> injected_error_;
  size_t request_count_ = 0;
};

}  // namespace quorvel::sim::h188a
