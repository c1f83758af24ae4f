/*
 * Serves the HG8145 web interface: a route table maps each method and path to a handler, and every
 * handler runs under one mutex guarding state, sessions, nonces and lockout counters. Login takes
 * two steps: a nonce from GetRandCount.asp must return as x.X_HW_Token beside the Base64 password,
 * and success sets a session cookie. Admin pages pass through guarded, which finds and refreshes
 * the session and answers the login page without one; form posts also spend a per-session token
 * that the form pages issue. Test hooks such as expire_sessions and the login-page counters change
 * later answers between requests.
 */
#include "sim/huawei-hg8145/hg8145_router.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdio>

#include "sim/common/form_codec.hpp"
#include "sim/huawei-hg8145/hg8145_pages.hpp"

namespace quorvel::sim::hg8145 {
namespace {

// At most 64 unused login nonces are kept; once a 65th is issued the oldest stops working.
constexpr std::size_t kNonceMemory = 64;
// Each session keeps its 8 newest form tokens; issuing a ninth drops the oldest.
constexpr std::size_t kTokenMemory = 8;

// e.g. 16 bytes give 32 lowercase hex characters; when no random bytes are available it throws
// rather than return a value.
std::string random_hex(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) {
    throw std::runtime_error("HG8145 simulator: no random bytes");
  }
  std::string hex;
  for (const unsigned char byte : raw) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

// The password field is Base64 of the password's bytes; none when it is not Base64.
std::optional<std::string> base64_decode(const std::string& text) {
  // An empty field decodes to an empty password, which can still match; a length that is not a
  // multiple of four is refused.
  if (text.empty()) return std::string();
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out(text.size() / 4 * 3, '\0');
  // EVP_DecodeBlock reports a length that still counts padding (always a multiple of three), so
  // the '=' count is subtracted, e.g. "YWI=" reports 3, minus 1 gives "ab". A negative result
  // means a character outside Base64.
  const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                     reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  std::size_t padding = 0;
  if (text.ends_with("==")) {
    padding = 2;
  } else if (text.ends_with("=")) {
    padding = 1;
  }
  out.resize(static_cast<std::size_t>(length) - padding);
  return out;
}

// The pointer points into state.slots and holds only while slots is unchanged; null when no slot
// has that instance.
WlanSlot* slot_of(Hg8145State& state, int instance) {
  for (auto& slot : state.slots) {
    if (slot.instance == instance) return &slot;
  }
  return nullptr;
}

}  // namespace

// The route handlers built here capture this, so they call back into this router object.
Hg8145Router::Hg8145Router(RouterConfig config, Hg8145State state)
    : config_(std::move(config)), state_(std::move(state)) {
  build_request_table();
}

// Status 200 and Cache-Control: no-cache on every HTML answer unless the caller changes them.
HttpResponse Hg8145Router::html(std::string body) const {
  HttpResponse response;
  response.status = 200;
  response.content_type = "text/html; charset=utf-8";
  response.body = std::move(body);
  response.headers.emplace_back("Cache-Control", "no-cache");
  return response;
}

HttpResponse Hg8145Router::login_page_answer() const {
  return html(login_page(state_));
}

HttpResponse Hg8145Router::not_found(const HttpRequest&) const {
  HttpResponse response = html(not_found_page());
  response.status = 404;
  return response;
}

// Called with mutex_ held. A session is dropped once its idle time reaches idle_timeout, e.g. with
// a 300 s timeout a request exactly 300 s after the last finds none; every hit restarts the idle
// period.
Hg8145Router::Session* Hg8145Router::live_session(const HttpRequest& request) {
  const auto cookie_header = request.header("Cookie");
  if (!cookie_header) return nullptr;
  const auto sid = cookie_value(*cookie_header, kSessionCookie);
  if (!sid) return nullptr;
  const auto found = sessions_.find(*sid);
  if (found == sessions_.end()) return nullptr;
  if (now() - found->second.last_activity >= config_.idle_timeout) {
    sessions_.erase(found);
    return nullptr;
  }
  found->second.last_activity = now();
  return &found->second;
}

// Tokens are per session and kept in issue order, so the oldest is the one trimmed.
std::string Hg8145Router::issue_token(Session& session) {
  std::string token = random_hex(16);
  session.tokens.push_back(token);
  while (session.tokens.size() > kTokenMemory) session.tokens.pop_front();
  return token;
}

// Each token works once: a match is removed, so replaying the same form post fails. An empty token
// never matches.
bool Hg8145Router::spend_token(Session& session, const std::string& token) {
  const auto issued = std::find(session.tokens.begin(), session.tokens.end(), token);
  if (token.empty() || issued == session.tokens.end()) return false;
  session.tokens.erase(issued);
  return true;
}

RequestHandler Hg8145Router::admin(AdminPage page) {
  return guarded(std::move(page), false);
}

RequestHandler Hg8145Router::form(AdminPage handler) {
  return guarded(std::move(handler), true);
}

// Order matters: pending session drops for form posts run first, then the lookup, then the
// login-page override. The override counter is used up only by requests that had a live session,
// e.g. after answer_login_page_next(2) the next two signed-in requests see the login page while
// anonymous ones leave the count alone. After a form post runs, its pending count moves into
// login_page_next_, so the override starts with the following request.
RequestHandler Hg8145Router::guarded(AdminPage page, bool form_post) {
  return [this, page = std::move(page), form_post](const HttpRequest& request) {
    std::lock_guard lock(mutex_);
    // Each counted post clears all sessions before the lookup, so that post itself gets the login
    // page.
    if (form_post && drop_at_form_posts_ > 0) {
      --drop_at_form_posts_;
      sessions_.clear();
    }
    Session* session = live_session(request);
    if (session != nullptr && login_page_next_ > 0) {
      --login_page_next_;
      session = nullptr;
    }
    // Without a session every admin page is the login page, with status 200.
    if (session == nullptr) return login_page_answer();
    // The page runs with mutex_ still held.
    HttpResponse answer = page(*this, request, *session);
    if (form_post && login_page_after_form_post_ > 0) {
      login_page_next_ = login_page_after_form_post_;
      login_page_after_form_post_ = 0;
    }
    return answer;
  };
}

// No session check, but the lock still serializes the page with every other handler.
RequestHandler Hg8145Router::open(
    std::function<HttpResponse(Hg8145Router&, const HttpRequest&)> page) {
  return [this, page = std::move(page)](const HttpRequest& request) {
    std::lock_guard lock(mutex_);
    return page(*this, request);
  };
}

void Hg8145Router::build_request_table() {
  // The router argument is unused; each render runs on the router passed at call time.
  const auto get = [](Hg8145Router& router,
                      std::function<std::string(Hg8145Router&, Session&)> render) -> AdminPage {
    (void)router;
    return [render = std::move(render)](Hg8145Router& self, const HttpRequest&, Session& session) {
      return self.html(render(self, session));
    };
  };
  // The two Get*Info.asp entries are POSTs but use admin, not form, so they spend no token and
  // leave the form-post counters alone.
  routes_ = {
      {"GET", "/", {}, open([](Hg8145Router& r, const HttpRequest&) {
         return r.login_page_answer();
       })},
      {"GET", "/login.asp", {}, open([](Hg8145Router& r, const HttpRequest&) {
         return r.login_page_answer();
       })},
      {"POST", "/asp/GetRandCount.asp", {}, open([](Hg8145Router& r, const HttpRequest& q) {
         return r.nonce(q);
       })},
      {"POST", "/login.cgi", {}, open([](Hg8145Router& r, const HttpRequest& q) {
         return r.login(q);
       })},
      {"POST", "/logout.cgi", {}, open([](Hg8145Router& r, const HttpRequest& q) {
         return r.logout(q);
       })},
      {"GET",
       "/index.asp",
       {},
       admin(get(*this, [](Hg8145Router& r, Session&) { return index_page(r.state_); }))},
      {"GET",
       "/html/ssmp/deviceinfo/deviceinfo.asp",
       {},
       admin(get(*this, [](Hg8145Router& r, Session&) { return device_info_page(r.state_); }))},
      {"GET",
       "/html/amp/wlaninfo/wlaninfo.asp",
       {},
       admin(get(*this, [](Hg8145Router& r, Session&) { return wlan_info_page(r.state_); }))},
      {"GET",
       "/html/amp/wlanbasic/simplewificfg.asp",
       {},
       admin(get(*this,
                 [](Hg8145Router& r, Session& s) {
                   // Every view issues a token, so each render takes one of the session's eight
                   // slots; keys appear here only when they are not kept on the band pages.
                   return wifi_form_page(r.state_, r.issue_token(s), !r.config_.keys_on_band_pages);
                 }))},
      {"GET",
       "/html/amp/wlanbasic/WlanBasic.asp",
       {},
       admin([](Hg8145Router& r, const HttpRequest& q, Session&) {
         // Without band-page keys this page answers 404; the band is chosen by "5G" anywhere in
         // the target, so a target without it gets the 2.4 GHz slots.
         if (!r.config_.keys_on_band_pages) return r.not_found(q);
         const bool five = q.target.find("5G") != std::string::npos;
         return r.html(wlan_band_page(r.state_, five));
       })},
      {"GET",
       "/html/bbsp/ipincoming/ipincoming.asp",
       {},
       admin(
           get(*this, [](Hg8145Router& r,
                         Session& s) { return token_page("Incoming Filter", r.issue_token(s)); }))},
      {"POST",
       "/html/bbsp/common/GetLanUserDevInfo.asp",
       {},
       admin(get(*this, [](Hg8145Router& r, Session&) { return lan_devices_page(r.state_); }))},
      {"POST",
       "/html/bbsp/common/GetLanUserDhcpInfo.asp",
       {},
       admin(get(*this, [](Hg8145Router& r, Session&) { return dhcp_leases_page(r.state_); }))},
      {"POST",
       "/html/amp/wlanbasic/set.cgi",
       {},
       form([](Hg8145Router& r, const HttpRequest& q, Session& s) {
         return r.wifi_form_post(q, s);
       })},
      {"POST",
       "/html/ssmp/accoutcfg/set.cgi",
       {},
       form([](Hg8145Router& r, const HttpRequest& q, Session& s) { return r.reboot_post(q, s); })},
  };
}

// Nonces are not tied to a session or client: any remembered one opens any login.
HttpResponse Hg8145Router::nonce(const HttpRequest&) {
  std::string value = random_hex(16);
  nonces_.push_back(value);
  while (nonces_.size() > kNonceMemory) nonces_.pop_front();
  HttpResponse response;
  response.status = 200;
  response.content_type = "text/plain; charset=utf-8";
  // The firmware writes the number as a UTF-8 file with its byte-order mark.
  response.body = "\xEF\xBB\xBF" + value;
  return response;
}

// The lock check precedes the nonce lookup, so a login during a lock keeps its nonce. The
// remaining time is truncated then raised by one, e.g. 29.4 s left shows 30.
HttpResponse Hg8145Router::login(const HttpRequest& request) {
  const FormPairs form = parse_form(request.body);
  const std::string username = form_value(form, "UserName").value_or("");
  const auto password = base64_decode(form_value(form, "PassWord").value_or(""));
  const std::string token = form_value(form, "x.X_HW_Token").value_or("");

  if (now() < locked_until_) {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(locked_until_ - now());
    return html(locked_page(static_cast<int>(left.count()) + 1));
  }
  // Every nonce opens one login form, whatever its outcome.
  const auto issued = std::find(nonces_.begin(), nonces_.end(), token);
  const bool nonce_ok = !token.empty() && issued != nonces_.end();
  if (issued != nonces_.end()) nonces_.erase(issued);

  // Failures count only with a valid nonce, so a login without one neither succeeds nor moves
  // toward the lock. With lock_threshold 3, the third such wrong attempt sets the lock and resets
  // the count; wrong logins answer the login page with 200.
  if (!nonce_ok || !password || username != state_.username || *password != state_.password) {
    if (nonce_ok && ++failures_ >= config_.lock_threshold) {
      locked_until_ = now() + config_.locking_time;
      failures_ = 0;
    }
    return login_page_answer();
  }
  failures_ = 0;
  ++logins_;
  const std::string sid = random_hex(16);
  // Each login makes a separate session under a new id; earlier sessions stay.
  sessions_[sid] = Session{username, now(), {}};
  HttpResponse response = html(login_accepted_page());
  response.headers.emplace_back("Set-Cookie",
                                std::string(kSessionCookie) + "=" + sid + "; path=/; HttpOnly");
  return response;
}

// Needs no live session: a missing or unknown cookie still gets the done page.
HttpResponse Hg8145Router::logout(const HttpRequest& request) {
  if (const auto cookie_header = request.header("Cookie")) {
    if (const auto sid = cookie_value(*cookie_header, kSessionCookie)) sessions_.erase(*sid);
  }
  return html(form_done_page("html/logout.html"));
}

// With a bad token nothing changes and no new token is issued. apply takes the slot number after
// the last dot of the query path, e.g. w0=...WLANConfiguration.5 picks instance 5 and a
// non-numeric tail gives 0, which matches only a slot with instance 0. Fields absent from the form
// keep their values and an empty key is ignored.
HttpResponse Hg8145Router::wifi_form_post(const HttpRequest& request, Session& session) {
  const FormPairs form = parse_form(request.body);
  const std::string request_file = request.query_value("RequestFile");
  if (!spend_token(session, form_value(form, "x.X_HW_Token").value_or(""))) {
    // A stale or spent token: the firmware reloads the page and changes nothing.
    return html(form_done_page(request_file));
  }
  // The objects named in the query: w0/w1 access points, r1/r2 radios, psk0/psk1 keys.
  const auto apply = [&](const std::string& ap, const std::string& radio, const std::string& psk) {
    const std::string path = request.query_value(ap);
    const auto at = path.rfind('.');
    if (path.empty() || at == std::string::npos) return;
    WlanSlot* slot = slot_of(state_, std::atoi(path.c_str() + at + 1));
    if (slot == nullptr) return;
    if (auto value = form_value(form, ap + ".SSID")) slot->ssid = *value;
    if (auto value = form_value(form, ap + ".SSIDAdvertisementEnabled")) {
      slot->advertised = *value == "1";
    }
    if (auto value = form_value(form, ap + ".Enable")) slot->enabled = *value == "1";
    if (auto value = form_value(form, radio + ".Enable")) slot->radio_enabled = *value == "1";
    if (auto value = form_value(form, psk + ".PreSharedKey"); value && !value->empty()) {
      slot->key = *value;
    }
  };
  apply("w0", "r1", "psk0");
  apply("w1", "r2", "psk1");
  // The new token is only stored in the session; the client gets one by loading a form page again.
  issue_token(session);
  return html(form_done_page(request_file));
}

// A wrong object name skips the token check, so the token stays unspent; only ResetBoard with a
// valid token reboots.
HttpResponse Hg8145Router::reboot_post(const HttpRequest& request, Session& session) {
  const FormPairs form = parse_form(request.body);
  if (request.query_value("x") != "InternetGatewayDevice.X_HW_DEBUG.SMP.DM.ResetBoard" ||
      !spend_token(session, form_value(form, "x.X_HW_Token").value_or(""))) {
    return html(form_done_page(request.query_value("RequestFile")));
  }
  // A restart forgets every session.
  sessions_.clear();
  if (config_.on_reboot) config_.on_reboot();
  return html(form_done_page(request.query_value("RequestFile")));
}

// A copy taken under the lock, so it does not change with later requests.
Hg8145State Hg8145Router::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void Hg8145Router::mutate_state(const std::function<void(Hg8145State&)>& change) {
  std::lock_guard lock(mutex_);
  change(state_);
}

void Hg8145Router::expire_sessions() {
  std::lock_guard lock(mutex_);
  sessions_.clear();
}

// Offsets add up, e.g. two calls of 30 s add 60 s to clock_offset_.
void Hg8145Router::advance_clock(std::chrono::seconds by) {
  std::lock_guard lock(mutex_);
  clock_offset_ += by;
}

int Hg8145Router::session_count() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(sessions_.size());
}

int Hg8145Router::login_count() const {
  std::lock_guard lock(mutex_);
  return logins_;
}

// Replaces any count still pending rather than adding to it.
void Hg8145Router::answer_login_page_next(int pages) {
  std::lock_guard lock(mutex_);
  login_page_next_ = pages;
}

void Hg8145Router::drop_sessions_at_next_form_posts(int posts) {
  std::lock_guard lock(mutex_);
  drop_at_form_posts_ = posts;
}

void Hg8145Router::answer_login_page_after_next_form_post(int pages) {
  std::lock_guard lock(mutex_);
  login_page_after_form_post_ = pages;
}

// Session and login counts come from the router's own fields, not from Hg8145State.
std::string Hg8145Router::state_json() const {
  std::lock_guard lock(mutex_);
  return state_to_json_text(state_, static_cast<int>(sessions_.size()), logins_);
}

}  // namespace quorvel::sim::hg8145
