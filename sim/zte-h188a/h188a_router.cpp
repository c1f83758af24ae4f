/*
 * Simulates a gateway's web admin interface where every request goes to "/" and the query's _type
 * and _tag choose the handler. serve() runs each request under one mutex: it parses the form and
 * the SID cookie, drops an idle admin, runs the page and adds fixed headers. State shared across
 * requests is the pre-login clients_ (each with a bootstrap token and salt), at most one admin_
 * session (cookie id, current page token, recent tokens, preempt id), the failure counter and the
 * lock deadline. Sign-in takes login_entry, then login_token, then a post that uses up both. Reads
 * accept any recent page token, while form posts need a matching Check header and the current
 * token.
 */
#include "sim/zte-h188a/h188a_router.hpp"

#include <openssl/crypto.h>

#include <algorithm>

#include "host/core/json.hpp"
#include "sim/zte-h188a/h188a_xml.hpp"

namespace quorvel::sim::h188a {

namespace {

// Sent on every answer, including 404s.
constexpr const char* kServerHeader = "ZTE web server 1.0 ZTE corp 2015.";
constexpr const char* kCookieName = "SID";
// Caps the pre-login clients; ensure_client evicts the least recently seen once the cap is
// reached.
constexpr size_t kMaxClients = 64;
// Data reads carry whichever token the page last gave the browser; a page loaded since (another
// tab, the shell) does not invalidate it.
constexpr size_t kRecentTokens = 16;

bool same_secret(const std::string& a, const std::string& b) {
  // Sizes are compared first; for equal sizes CRYPTO_memcmp takes the same time wherever the bytes
  // differ.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

H188aRouter::H188aRouter(RouterConfig config, H188aState state, RsaKeyPair rsa)
    : config_(config), rsa_(std::move(rsa)), state_(std::move(state)) {
  // tags_ is filled before the table is built because the table's lambdas hold references into
  // tags_, which therefore must not grow afterwards.
  for (auto handlers :
       {wifi_tag_handlers(), lan_tag_handlers(), system_tag_handlers(), firewall_tag_handlers()}) {
    tags_.insert(tags_.end(), handlers.begin(), handlers.end());
  }
  build_request_table();
}

// ---- the request table -------------------------------------------------------------------------

void H188aRouter::build_request_table() {
  // Everything lives at "/": the query's _type and _tag choose the page.
  const auto row = [this](std::string method, FormPairs query, Page page) {
    // Each route goes through page(), so every handler runs inside serve() with its lock, cookie
    // parsing and headers.
    routes_.push_back(Route{std::move(method), "/", std::move(query), this->page(std::move(page))});
  };
  const auto login = [](const char* tag) -> FormPairs {
    return {{"_type", "loginData"}, {"_tag", tag}};
  };
  row("GET", {{"_type", ""}}, &H188aRouter::landing_page);
  row("GET", login("login_entry"), &H188aRouter::login_entry_get);
  row("GET", login("login_token"), &H188aRouter::login_token_get);
  row("POST", login("login_entry"), &H188aRouter::login_post);
  row("POST", login("login_preempt"), &H188aRouter::preempt_post);
  row("GET", login("logout_entry"), &H188aRouter::logout_get);
  row("POST", login("logout_entry"), &H188aRouter::logout_post);
  // One GET route per menu section; the section name is captured by value.
  for (const std::string& section : menu_sections()) {
    row("GET", {{"_type", "menuView"}, {"_tag", section}},
        [section](H188aRouter& router, Exchange& ex) { router.menu_view(ex, section); });
  }
  for (const TagHandler& handler : tags_) {
    const FormPairs query{{"_type", handler.type}, {"_tag", handler.tag}};
    if (handler.read) {
      // The handler is captured by reference into tags_, so data_read and form_post see the entry
      // built in the constructor.
      row("GET", query,
          [&handler](H188aRouter& router, Exchange& ex) { router.data_read(ex, handler); });
    }
    // Forms are posted to menuData only; hiddenData is read-only.
    if (handler.post && handler.type == "menuData") {
      row("POST", query,
          [&handler](H188aRouter& router, Exchange& ex) { router.form_post(ex, handler); });
    }
  }
}

// ---- answers -----------------------------------------------------------------------------------

namespace {

// Every ordinary answer is status 200; refusals and timeouts are told apart only by the body.
void answer(HttpResponse& r, std::string content_type, std::string body) {
  r.status = 200;
  r.content_type = std::move(content_type);
  r.body = std::move(body);
}

void answer_json(HttpResponse& r, const Json& value) {
  answer(r, "application/json; charset=utf-8", value.dump());
}

void answer_xml(HttpResponse& r, std::string body) {
  answer(r, "text/xml; charset=utf-8", std::move(body));
}

void answer_not_found(HttpResponse& r) {
  r.status = 404;
  r.content_type = "text/html; charset=utf-8";
  r.body = "<html><body><h1>404 Not Found</h1></body></html>";
}

}  // namespace

// The route handler holds this, so the router must outlive the table returned by request_table.
RequestHandler H188aRouter::page(Page page) {
  return
      [this, page = std::move(page)](const HttpRequest& request) { return serve(request, page); };
}

HttpResponse H188aRouter::serve(const HttpRequest& request, const Page& page) {
  // One lock serialises all requests and every test control below, so state is never seen
  // half-changed.
  std::lock_guard lock(mutex_);
  ++request_count_;
  // The exchange starts with an empty form, no session id and error id 0.
  Exchange ex{request, request.query, {}, std::nullopt, {}, 0};
  if (request.method == "POST") ex.form = parse_form(request.body);
  // Only the SID cookie counts as a session id; other cookies are ignored.
  if (auto cookies = request.header("Cookie")) ex.sid = cookie_value(*cookies, kCookieName);
  // Runs before the page, so an admin idle past the timeout is treated as absent by this same
  // request.
  drop_idle_admin();
  page(*this, ex);
  ex.response.headers.emplace_back("Server", kServerHeader);
  ex.response.headers.emplace_back("Cache-Control", "no-cache, no-store, must-revalidate");
  ex.response.headers.emplace_back("X-Frame-Options", "SAMEORIGIN");
  if (ex.error_id != 0)
    ex.response.log_notes.emplace_back(kErrorIdNote, std::to_string(ex.error_id));
  return std::move(ex.response);
}

HttpResponse H188aRouter::not_found(const HttpRequest& request) {
  // Unmatched requests also go through serve, so they are counted, get the headers and drop an
  // idle admin.
  return serve(request, [](H188aRouter&, Exchange& ex) { answer_not_found(ex.response); });
}

HttpResponse H188aRouter::handle(const HttpRequest& request) {
  const Route* route = find_route(routes_, request);
  return route ? route->handler(request) : not_found(request);
}

// ---- sessions ----------------------------------------------------------------------------------

void H188aRouter::drop_idle_admin() {
  // Strictly greater: with a 5-minute timeout, 5m00s of idleness keeps the session and 5m01s drops
  // it.
  const auto idle = std::chrono::minutes(state_.idle_timeout_minutes);
  if (admin_ && now() - admin_->last_activity > idle) admin_.reset();
}

bool H188aRouter::is_admin(const Exchange& ex) const {
  return admin_ && ex.sid && same_secret(*ex.sid, admin_->sid);
}

void H188aRouter::set_session_cookie(Exchange& ex, const std::string& sid) {
  // Secure is added only when the config asks for it.
  std::string cookie = std::string(kCookieName) + "=" + sid + "; Path=/; HttpOnly; SameSite=Strict";
  if (config_.secure_cookie) cookie += "; Secure";
  ex.response.headers.emplace_back("Set-Cookie", cookie);
  // Updating ex.sid lets later steps of the same request treat the new cookie as the caller's.
  ex.sid = sid;
}

std::string H188aRouter::ensure_client(Exchange& ex) {
  // A known client or the admin reuses its id; for the admin, operator[] also creates a clients_
  // entry under the admin cookie.
  if (ex.sid && (clients_.count(*ex.sid) > 0 || is_admin(ex))) {
    clients_[*ex.sid].last_seen = now();
    return *ex.sid;
  }
  if (clients_.size() >= kMaxClients) {
    // With 64 clients, the one with the oldest last_seen is erased before the new one is added.
    const auto oldest = std::min_element(
        clients_.begin(), clients_.end(),
        [](const auto& a, const auto& b) { return a.second.last_seen < b.second.last_seen; });
    clients_.erase(oldest);
  }
  const std::string sid = random_alnum(32);
  clients_[sid].last_seen = now();
  set_session_cookie(ex, sid);
  return sid;
}

H188aRouter::AdminSession& H188aRouter::start_admin_session(const std::string& sid,
                                                            const std::string& username) {
  // A fresh 16-character preempt id is made per session and the token list starts empty before the
  // first token is issued.
  admin_ = AdminSession{sid, username, {}, random_alnum(16), now(), {}};
  issue_page_token();
  return *admin_;
}

void H188aRouter::issue_page_token() {
  admin_->page_token = random_alnum(24);
  admin_->issued_tokens.push_back(admin_->page_token);
  // Keeps the 16 newest tokens: the 17th pushes out the first.
  if (admin_->issued_tokens.size() > kRecentTokens) admin_->issued_tokens.pop_front();
}

bool H188aRouter::issued_in_session(const std::string& token) const {
  // Dereferences admin_, so callers must have checked is_admin first.
  return std::any_of(admin_->issued_tokens.begin(), admin_->issued_tokens.end(),
                     [&](const std::string& issued) { return same_secret(token, issued); });
}

// ---- the sign-in pages -------------------------------------------------------------------------

void H188aRouter::landing_page(Exchange& ex) {
  if (is_admin(ex)) {
    // Each shell load rotates the page token and counts as activity.
    issue_page_token();
    admin_->last_activity = now();
    answer(ex.response, "text/html; charset=utf-8",
           admin_shell_page(admin_->page_token, admin_->username));
    return;
  }
  ensure_client(ex);
  answer(ex.response, "text/html; charset=utf-8",
         admin_ ? takeover_page(config_.preempt_style, admin_->preempt_id) : login_page());
}

void H188aRouter::login_entry_get(Exchange& ex) {
  ClientSession& client = clients_[ensure_client(ex)];
  // Each call replaces the earlier token, so only the newest entry token can complete a sign-in.
  client.bootstrap_token = random_alnum(32);
  answer_json(ex.response, Json{{"lockingTime", locked_for().count()},
                                {"loginErrMsg", ""},
                                {"promptMsg", ""},
                                {"sess_token", client.bootstrap_token}});
}

void H188aRouter::login_token_get(Exchange& ex) {
  ClientSession& client = clients_[ensure_client(ex)];
  // A new 8-digit salt per call replaces any earlier one.
  client.salt = random_digits(8);
  answer_xml(ex.response, "<?xml version=\"1.0\" encoding=\"utf-8\"?><ajax_response_xml_root>" +
                              client.salt + "</ajax_response_xml_root>");
}

void H188aRouter::login_post(Exchange& ex) {
  const auto it = ex.sid ? clients_.find(*ex.sid) : clients_.end();
  const std::string next_token = random_alnum(32);
  // Without a known client cookie the post only gets a token: no error text and no failure
  // counted.
  if (it == clients_.end()) {
    // No sign-in under way for this client: no verdict, only a fresh token.
    answer_json(ex.response, Json{{"sess_token", next_token}});
    return;
  }
  // Both values are used up: the answer's sess_token becomes the next expected token and the salt
  // is cleared, so each attempt needs a fresh login_token fetch.
  const std::string expected_token = std::exchange(it->second.bootstrap_token, next_token);
  const std::string salt = std::exchange(it->second.salt, std::string{});
  const auto lock_left = locked_for();
  // While locked, credentials are not checked and failures are not counted; the answer reports the
  // seconds left.
  if (lock_left.count() > 0) {
    answer_json(ex.response, Json{{"lockingTime", lock_left.count()},
                                  {"loginErrMsg", "Too many failed attempts. Try again later."},
                                  {"promptMsg", ""},
                                  {"sess_token", next_token}});
    return;
  }
  const bool chain_ok = field(ex.form, "action") == "login" && !expected_token.empty() &&
                        same_secret(field(ex.form, "_sessionTOKEN"), expected_token) &&
                        !salt.empty();
  // A broken chain counts no failure and gives no message, only the next token.
  if (!chain_ok) {
    answer_json(ex.response, Json{{"sess_token", next_token}});
    return;
  }
  // Another admin's session refuses the sign-in before credentials are checked, so no failure is
  // counted.
  if (admin_ && !is_admin(ex)) {
    answer_json(ex.response,
                Json{{"lockingTime", 0},
                     {"loginErrMsg", "Another user is already logged in. Try again later."},
                     {"promptMsg", ""},
                     {"sess_token", next_token}});
    return;
  }
  const std::string username = field(ex.form, "Username");
  const bool credentials_ok =
      same_secret(username, state_.admin_username) &&
      same_secret(field(ex.form, "Password"), sha256_hex(state_.admin_password + salt));
  if (!credentials_ok) {
    ++failures_;
    // With a threshold of 3 the answers say 2, then 1 attempt(s) left, and the third failure locks
    // for locking_time and resets the counter to 0.
    if (failures_ >= config_.lock_threshold) {
      failures_ = 0;
      locked_until_ = now() + config_.locking_time;
      answer_json(ex.response, Json{{"lockingTime", config_.locking_time.count()},
                                    {"loginErrMsg", "Too many failed attempts. Try again later."},
                                    {"promptMsg", ""},
                                    {"sess_token", next_token}});
      return;
    }
    const int left = config_.lock_threshold - failures_;
    answer_json(ex.response, Json{{"lockingTime", 0},
                                  {"loginErrMsg", "The username or password is incorrect."},
                                  {"promptMsg", std::to_string(left) +
                                                    " attempt(s) left before the login is locked."},
                                  {"sess_token", next_token}});
    return;
  }
  failures_ = 0;
  // The pre-login entry is removed; the admin then holds only the new cookie below.
  clients_.erase(it);
  // A new cookie at sign-in: a cookie planted before it never becomes an admin session.
  const std::string sid = random_alnum(32);
  // This point is reached only with no admin or with the admin's own cookie, so a signed-in admin
  // who signs in again replaces their own session.
  start_admin_session(sid, username);
  set_session_cookie(ex, sid);
  answer_json(ex.response, Json{{"login_need_refresh", true}, {"sess_token", next_token}});
}

void H188aRouter::preempt_post(Exchange& ex) {
  ensure_client(ex);
  bool displaced = false;
  if (admin_ && !is_admin(ex) && field(ex.form, "action") == "preempt") {
    const std::string offered = field(ex.form, "preempt_sessid");
    // With NoValue any non-empty value displaces; otherwise it must equal the session's preempt
    // id.
    displaced = config_.preempt_style == PreemptStyle::NoValue
                    ? !offered.empty()
                    : same_secret(offered, admin_->preempt_id);
    // Displacing only ends the other session; the caller still has to sign in.
    if (displaced) admin_.reset();
  }
  answer_json(ex.response, Json{{"preempt_result", displaced ? "SUCC" : "FAIL"}});
}

void H188aRouter::logout_get(Exchange& ex) {
  // A GET logout ends the session only when the config allows it; the answer is the same either
  // way.
  if (config_.get_logout_ends_session && is_admin(ex)) admin_.reset();
  answer_json(ex.response, Json::object());
}

void H188aRouter::logout_post(Exchange& ex) {
  // is_admin comes first, so admin_ is present before its page token is compared.
  const bool ok = is_admin(ex) && check_header_matches(ex) && field(ex.form, "IF_LogOff") == "1" &&
                  same_secret(field(ex.form, "_sessionTOKEN"), admin_->page_token);
  if (ok) admin_.reset();
  answer_json(ex.response, Json{{"logout_result", ok ? "SUCC" : "FAIL"}});
}

// ---- the admin area ----------------------------------------------------------------------------

void H188aRouter::menu_view(Exchange& ex, const std::string& section) {
  // Menu pages answer a lost session with the padded timeout page, not with XML.
  if (!is_admin(ex)) {
    answer(ex.response, "text/html; charset=utf-8", session_timeout_page());
    return;
  }
  // Each menu view rotates the token; later form posts need this newest one, while reads accept
  // any of the last 16.
  issue_page_token();
  admin_->last_activity = now();
  answer(ex.response, "text/html; charset=utf-8", menu_page(section, admin_->page_token));
}

bool H188aRouter::check_header_matches(const Exchange& ex) const {
  const auto check = ex.request.header("Check");
  // The header must be the lower-case SHA-256 hex of the raw body; a missing header fails.
  return check && *check == sha256_hex(ex.request.body);
}

namespace {

std::string refusal(int id, std::string_view type, std::string_view param, std::string_view text) {
  return XmlAnswer().error(id, type, param, text).str();
}

}  // namespace

void H188aRouter::data_read(Exchange& ex, const TagHandler& handler) {
  if (!is_admin(ex)) {
    ex.error_id = error_id::kSessionTimeout;
    answer_xml(ex.response, session_timeout_xml());
    return;
  }
  // A missing field compares as empty text, which matches no issued 24-character token.
  if (!issued_in_session(field(ex.query, "_sessionTOKEN"))) {
    ex.error_id = error_id::kTokenMismatch;
    answer_xml(ex.response, refusal(ex.error_id, "SessionTokenErr", "_sessionTOKEN",
                                    "The page token is not valid"));
    return;
  }
  // The injected refusal applies only after the real token check passes, and each one uses up one
  // count.
  if (config_.faults.refuse_next_reads > 0) {
    --config_.faults.refuse_next_reads;
    ex.error_id = error_id::kTokenMismatch;
    answer_xml(ex.response, refusal(ex.error_id, "SessionTokenErr", "_sessionTOKEN",
                                    "The page token is not valid"));
    return;
  }
  // Activity is refreshed only once every check has passed.
  admin_->last_activity = now();
  // The answer is built before after_read runs, so it shows the state from before that change.
  answer_xml(ex.response, shape_answer(handler.read(state_, ex.query), true));
  if (handler.after_read) handler.after_read(state_);
  if (config_.faults.cut_next_answers > 0) {
    --config_.faults.cut_next_answers;
    // Halving the body and closing the connection hand the client a truncated answer.
    ex.response.body.resize(ex.response.body.size() / 2);
    ex.response.headers.emplace_back("Connection", "close");
  }
}

namespace {

// Keyword parameters in the letter case some firmware builds read them back in, by name without
// the class prefix.
std::string odd_case(const std::string& name, std::string value) {
  // Takes the part after the last dot: "A.B.FilterMode" gives "FilterMode".
  const std::string bare =
      name.substr(name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1);
  const bool to_lower = bare == "11iEncryptType" || bare == "WPAEncryptType" ||
                        bare == "FilterMode" || bare == "Protocol";
  const bool to_upper = bare == "WPSChoose" || bare == "ACLPolicy";
  for (char& c : value) {
    // Only ASCII letters change; digits and other characters stay as they are.
    if (to_lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (to_upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return value;
}

// The sign-in redirect page's length, which a console may take for an expired session.
constexpr size_t kRedirectPageLength = 1485;

}  // namespace

std::string H188aRouter::shape_answer(const std::vector<XmlObject>& objects, bool is_read) {
  const RouterFaults& faults = config_.faults;
  // Raw markup in values applies only to read answers.
  XmlAnswer xml(is_read && faults.raw_markup_in_values);
  xml.success();
  for (const auto& object : objects) {
    if (!(is_read && faults.odd_case_values)) {
      xml.object(object.name, object.instances);
      continue;
    }
    // Copies the instances so that odd_case changes the answer, not the stored state.
    std::vector<Params> instances = object.instances;
    for (auto& instance : instances) {
      for (auto& [name, value] : instance) value = odd_case(name, value);
    }
    xml.object(object.name, instances);
  }
  std::string body = xml.str();
  const std::string root_end = "</ajax_response_xml_root>";
  if (is_read && faults.token_in_data_answers) {
    // Rotates the token and embeds it before the closing root tag; callers reach this only after
    // their is_admin check.
    issue_page_token();
    body.insert(
        body.size() - root_end.size(),
        "<script>var _sessionTmpToken = \"" + escaped_token(admin_->page_token) + "\";</script>\n");
  }
  const std::string note = "<!-- login ";
  const std::string note_end = "-->";
  // Pads the answer to exactly 1485 characters with a comment containing "login", so it matches
  // looks_expired: a 1000-character body gets 1485 − 1000 − 11 − 3 = 471 spaces.
  if (faults.login_sized_answers &&
      body.size() + note.size() + note_end.size() <= kRedirectPageLength) {
    const size_t padding = kRedirectPageLength - body.size() - note.size() - note_end.size();
    body.insert(body.size() - root_end.size(), note + std::string(padding, ' ') + note_end);
    return body;
  }
  // Otherwise the body is padded away from the expired shape when needed.
  return avoid_expired_shape(std::move(body));
}

void H188aRouter::form_post(Exchange& ex, const TagHandler& handler) {
  if (!is_admin(ex)) {
    ex.error_id = error_id::kSessionTimeout;
    answer_xml(ex.response, session_timeout_xml());
    return;
  }
  if (!check_header_matches(ex)) {
    ex.error_id = error_id::kCheckMismatch;
    answer_xml(ex.response,
               refusal(ex.error_id, "CheckErr", "Check", "The request check value is not valid"));
    return;
  }
  const std::string token = field(ex.form, "_sessionTOKEN");
  // Posts need the current page token only, unlike reads, which accept any recent one.
  if (!same_secret(token, admin_->page_token)) {
    ex.error_id = error_id::kTokenMismatch;
    answer_xml(ex.response, refusal(ex.error_id, "SessionTokenErr", "_sessionTOKEN",
                                    "The page token is not valid"));
    return;
  }
  admin_->last_activity = now();
  if (injected_error_) {
    // An injected error is used up by the first post that passes the session, Check and token
    // checks.
    ex.error_id = *std::exchange(injected_error_, std::nullopt);
    answer_xml(ex.response, refusal(ex.error_id, "ParaErr", "", "The request was refused"));
    return;
  }
  // The username is copied because the handler may end the session.
  const std::string username = admin_->username;
  const PostOutcome outcome = handler.post(state_, PostContext{ex.form, token, rsa_, username});
  if (outcome.error_id != 0) {
    ex.error_id = outcome.error_id;
    answer_xml(ex.response, refusal(outcome.error_id, outcome.error_type, outcome.error_param,
                                    outcome.error_message));
    return;
  }
  const auto objects = outcome.answer_objects
                           ? *outcome.answer_objects
                           : (handler.read ? handler.read(state_, {}) : std::vector<XmlObject>{});
  answer_xml(ex.response, shape_answer(objects, false));
  // The session ends only after the answer is shaped, since shape_answer may still read admin_.
  if (outcome.ends_session || outcome.reboots) admin_.reset();
  if (outcome.reboots) {
    // A reboot also forgets every pre-login client, and on_reboot runs while the router's lock is
    // held.
    clients_.clear();
    if (config_.on_reboot) config_.on_reboot();
  }
}

// ---- log and test controls ---------------------------------------------------------------------

RequestRecord to_request_record(const LoggedRequest& logged) {
  RequestRecord r;
  r.method = logged.method;
  r.target = logged.target;
  r.type = field(logged.query, "_type");
  r.tag = field(logged.query, "_tag");
  r.query = logged.query;
  if (logged.method == "POST") r.form = parse_form(logged.body);
  r.check_header = logged.header("Check");
  r.referer = logged.header("Referer");
  r.requested_with = logged.header("X-Requested-With");
  r.content_type = logged.header("Content-Type");
  r.accept = logged.header("Accept");
  // True for any Cookie header, not only one that carries SID.
  r.had_session_cookie = logged.header("Cookie").has_value();
  r.status = logged.status;
  // The note is written by serve with to_string, so stoi reads back the same number.
  if (const auto error_id = logged.note(kErrorIdNote)) r.error_id = std::stoi(*error_id);
  return r;
}

H188aState H188aRouter::state() const {
  // Returns a copy taken under the lock, so callers never see a half-applied request.
  std::lock_guard lock(mutex_);
  return state_;
}

void H188aRouter::mutate_state(const std::function<void(H188aState&)>& change) {
  std::lock_guard lock(mutex_);
  change(state_);
}

bool H188aRouter::admin_session_active() const {
  std::lock_guard lock(mutex_);
  const auto idle = std::chrono::minutes(state_.idle_timeout_minutes);
  // Uses the same idle rule as drop_idle_admin but only reports it, without dropping the session.
  return admin_ && now() - admin_->last_activity <= idle;
}

std::string H188aRouter::current_page_token() const {
  std::lock_guard lock(mutex_);
  // An empty string means no admin session.
  return admin_ ? admin_->page_token : std::string{};
}

std::string H188aRouter::open_other_admin_session() {
  std::lock_guard lock(mutex_);
  // The new cookie goes to no client, so the console then meets a session held by someone else.
  const std::string sid = random_alnum(32);
  start_admin_session(sid, state_.admin_username);
  return sid;
}

void H188aRouter::expire_sessions() {
  std::lock_guard lock(mutex_);
  admin_.reset();
}

void H188aRouter::advance_clock(std::chrono::seconds by) {
  std::lock_guard lock(mutex_);
  clock_offset_ += by;
}

int H188aRouter::failed_logins() const {
  std::lock_guard lock(mutex_);
  return failures_;
}

std::chrono::seconds H188aRouter::lock_remaining() const {
  std::lock_guard lock(mutex_);
  return locked_for();
}

std::chrono::seconds H188aRouter::locked_for() const {
  const auto left = locked_until_ - now();
  if (left <= Clock::duration::zero()) return std::chrono::seconds{0};
  // Rounds up: 0.2 s left reports 1 second. The default-constructed deadline of a fresh router
  // always reports 0.
  return std::chrono::ceil<std::chrono::seconds>(left);
}

void H188aRouter::clear_lock() {
  std::lock_guard lock(mutex_);
  failures_ = 0;
  // Resetting the deadline to its default value makes locked_for report 0.
  locked_until_ = {};
}

void H188aRouter::fail_next_post(int error_id) {
  std::lock_guard lock(mutex_);
  // Only the next form post that passes the session, Check and token checks is refused, with this
  // id.
  injected_error_ = error_id;
}

void H188aRouter::set_faults(const RouterFaults& faults) {
  std::lock_guard lock(mutex_);
  // Replaces every fault setting at once, including the counts left for reads and cut answers.
  config_.faults = faults;
}

RouterFaults H188aRouter::faults() const {
  std::lock_guard lock(mutex_);
  return config_.faults;
}

size_t H188aRouter::request_count() const {
  std::lock_guard lock(mutex_);
  return request_count_;
}

}  // namespace quorvel::sim::h188a
