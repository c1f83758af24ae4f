/*
 * Simulates a ZTE F-series gateway's web server, with every handler serialised on one mutex.
 * Signing in takes three requests on one SID cookie. The loginData bootstrap puts a token into
 * pending_, the login_token request attaches a random salt to it, and the POST to / checks that
 * token and the salted SHA-256 of the password. That POST always consumes the pending entry and,
 * on success, stores a fresh session token in sessions_. The device page and the restart form then
 * look the SID up in sessions_, and restart also demands its token. Consecutive wrong passwords
 * are counted in state_ and lock sign-in for a while.
 */
#include "sim/zte-fxxx/fseries_router.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "sim/common/form_codec.hpp"

namespace quorvel::sim::fseries {
namespace {

using Json = nlohmann::ordered_json;

// Draws one RAND_bytes byte per character and maps it into the alphabet by remainder, so the
// alphabet must not be empty. A failing generator throws instead of returning a shorter string.
std::string random_text(std::size_t length, std::string_view alphabet) {
  std::string out;
  while (out.size() < length) {
    unsigned char byte = 0;
    if (RAND_bytes(&byte, 1) != 1) throw std::runtime_error("no random bytes");
    out += alphabet[byte % alphabet.size()];
  }
  return out;
}

std::string new_token() {
  // 32 characters from the 62 digits and letters.
  return random_text(32, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

HttpResponse answer(std::string content_type, std::string body) {
  HttpResponse response;
  response.content_type = std::move(content_type);
  response.body = std::move(body);
  return response;
}

// The loginData answer in the firmware's style.
std::string login_data(AnswerStyle style, const std::string& error, long long locking,
                       const std::string& token) {
  if (style == AnswerStyle::QueryString) {
    // The firmware percent-encodes the values of its query-string answers.
    std::string encoded;
    // Only the token is encoded; error is written as it stands. Each byte that is not a letter or
    // digit becomes % plus two upper-case hex digits, so '+' (0x2B) becomes %2B. Tokens from
    // new_token contain only letters and digits and pass through unchanged.
    for (const unsigned char c : token) {
      if (std::isalnum(c) != 0) {
        encoded += static_cast<char>(c);
      } else {
        static constexpr char kHex[] = "0123456789ABCDEF";
        encoded += '%';
        encoded += kHex[c >> 4];
        encoded += kHex[c & 0x0f];
      }
    }
    return "loginErrMsg=" + error + "&lockingTime=" + std::to_string(locking) +
           "&sess_token=" + encoded;
  }
  // ordered_json keeps the keys in the order written here, and promptMsg is always empty.
  return Json{
      {"lockingTime", locking}, {"loginErrMsg", error}, {"promptMsg", ""}, {"sess_token", token}}
      .dump();
}

std::string page(const std::string& title, const std::string& head, const std::string& body) {
  return "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\">\n<html>\n<head>\n"
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n<title>" +
         title + "</title>\n" + head + "</head>\n<body>\n" + body + "\n</body>\n</html>\n";
}

}  // namespace

std::string sha256_hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // For SHA-256, length comes back as 32, so the result is 64 hex characters, with the high nibble
  // of each byte first: byte 0xa5 gives "a5".
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0x0f];
  }
  return out;
}

FSeriesRouter::FSeriesRouter(RouterConfig config, FSeriesState state)
    : config_(std::move(config)), state_(std::move(state)) {}

std::vector<Route> FSeriesRouter::request_table() {
  // bind accepts only non-const member pointers, so the const handlers landing_page and
  // device_info are wrapped in lambdas instead. Every handler captures this, so the routes must
  // not outlive the router.
  const auto bind = [this](HttpResponse (FSeriesRouter::*member)(const HttpRequest&)) {
    return [this, member](const HttpRequest& request) { return (this->*member)(request); };
  };
  const FormPairs entry{{"_type", "loginData"}, {"_tag", "login_entry"}};
  // Four of the routes share GET / and differ only in the query pairs listed with them.
  return {
      {"GET", "/", entry, bind(&FSeriesRouter::bootstrap)},
      {"POST", "/", entry, bind(&FSeriesRouter::login)},
      {"GET", "/", {{"_type", "loginData"}, {"_tag", "login_token"}}, bind(&FSeriesRouter::salt)},
      {"GET", "/", {{"_type", "loginData"}, {"_tag", "logout"}}, bind(&FSeriesRouter::logout)},
      {"GET",
       "/",
       {{"_type", ""}},
       [this](const HttpRequest& request) { return landing_page(request); }},
      {"GET",
       "/getpage.gch",
       {{"pid", "1002"}, {"nextpage", "mgm_dev_info_t.gch"}},
       [this](const HttpRequest& request) { return device_info(request); }},
      {"POST", "/reboot.gch", {}, bind(&FSeriesRouter::restart)},
  };
}

HttpResponse FSeriesRouter::not_found(const HttpRequest&) const {
  HttpResponse response = answer("text/html", page("404 Not Found", "", "<h1>Not Found</h1>"));
  response.status = 404;
  return response;
}

// An empty SID cookie counts as no cookie. A new SID is 24 hex characters, and its Set-Cookie goes
// on this response so that the next request of the sign-in carries it.
std::string FSeriesRouter::sid_of(const HttpRequest& request, HttpResponse& response) {
  if (const auto cookie = request.header("Cookie")) {
    if (const auto sid = cookie_value(*cookie, "SID"); sid && !sid->empty()) return *sid;
  }
  const std::string sid = random_text(24, "0123456789abcdef");
  response.headers.emplace_back("Set-Cookie", "SID=" + sid + "; PATH=/; HttpOnly");
  return sid;
}

// Both callers hold mutex_. Unlike sid_of, this never creates a SID.
bool FSeriesRouter::signed_in(const HttpRequest& request) const {
  const auto cookie = request.header("Cookie");
  if (!cookie) return false;
  const auto sid = cookie_value(*cookie, "SID");
  return sid && sessions_.contains(*sid);
}

// Rounds up, so 0.2 s left reports 1, and a lock never shows 0 while it still holds. Once the time
// has passed, it gives 0 even though locked_until_ stays set.
long long FSeriesRouter::locked_for() const {
  if (!locked_until_) return 0;
  const auto left = std::chrono::ceil<std::chrono::seconds>(*locked_until_ - Clock::now()).count();
  return left > 0 ? left : 0;
}

HttpResponse FSeriesRouter::bootstrap(const HttpRequest& request) {
  std::lock_guard lock(mutex_);
  HttpResponse response = answer("application/json", "");
  const std::string sid = sid_of(request, response);
  const std::string token = new_token();
  // A new bootstrap replaces any pending sign-in on this SID, together with its salt, so a salt
  // fetched before it no longer counts.
  pending_[sid] = Pending{token, std::nullopt};
  response.body = login_data(config_.bootstrap_style, "", locked_for(), token);
  // Only the content type changes with the style; the query-string body is served as text/plain.
  if (config_.bootstrap_style == AnswerStyle::QueryString) response.content_type = "text/plain";
  return response;
}

HttpResponse FSeriesRouter::salt(const HttpRequest& request) {
  std::lock_guard lock(mutex_);
  HttpResponse response = answer("text/xml", "");
  const std::string sid = sid_of(request, response);
  // Eight decimal digits, new on every request. A second salt request overwrites the first, so
  // only the latest salt verifies.
  const std::string salt = random_text(8, "0123456789");
  // A salt belongs to the sign-in its SID started; without one it can never be used.
  if (const auto pending = pending_.find(sid); pending != pending_.end()) {
    pending->second.salt = salt;
  }
  // For example, with quoting on, the salt 12345678 is served as "12345678" between the quotes
  // inside the element.
  const std::string shown = config_.quoted_salt ? "\"" + salt + "\"" : salt;
  response.body = "<ajax_response_xml_root>" + shown + "</ajax_response_xml_root>";
  return response;
}

HttpResponse FSeriesRouter::login(const HttpRequest& request) {
  std::lock_guard lock(mutex_);
  HttpResponse response = answer("application/json", "");
  const std::string sid = sid_of(request, response);
  const FormPairs form = parse_form(request.body);
  const auto field = [&](std::string_view name) { return form_value(form, name).value_or(""); };
  // Refusals are always JSON with an empty token, whatever bootstrap_style is.
  const auto refuse = [&](const std::string& message, long long locking) {
    response.body = login_data(AnswerStyle::Json, message, locking, "");
    return response;
  };

  const auto pending = pending_.find(sid);
  // A sign-in is good for one try: a second post needs a new bootstrap token and salt.
  const std::optional<Pending> started =
      pending == pending_.end() ? std::nullopt : std::optional<Pending>(pending->second);
  // Erasing before any check means that an expired, locked or wrong attempt also uses up the token
  // and salt.
  if (pending != pending_.end()) pending_.erase(pending);
  // The checks run in this order: the action, a started sign-in, a fetched salt, then the
  // bootstrap token. They come before the lock check, so an expired page reports lockingTime 0
  // even while locked.
  if (field("action") != "login" || !started || !started->salt ||
      field("_sessionTOKEN") != started->token) {
    return refuse("The page has expired, please refresh it and log in again.", 0);
  }
  // While locked, the password is never compared, so guesses during a lock neither count nor
  // succeed.
  if (const long long left = locked_for(); left > 0) {
    return refuse("The account is locked, please try again later.", left);
  }
  // Password must be the hex SHA-256 of the stored password followed by the salt; password admin
  // with salt 12345678 hashes the text admin12345678.
  if (field("Username") != state_.username ||
      field("Password") != sha256_hex(state_.password + *started->salt)) {
    ++state_.failed_logins;
    // With the default threshold of 3, the third wrong password in a row sets a 60-second lock.
    // failed_logins is reset only by a good sign-in, so after the lock lapses the next wrong
    // password locks again at once.
    if (state_.failed_logins >= config_.lock_threshold) {
      locked_until_ = Clock::now() + config_.locking_time;
      return refuse("Invalid username or password.", config_.locking_time.count());
    }
    return refuse("Invalid username or password.", 0);
  }
  state_.failed_logins = 0;
  ++state_.logins;
  // The session's token replaces the bootstrap one; forms carry it from now on.
  const std::string token = new_token();
  // Overwrites any earlier session on this SID, so one SID holds at most one token.
  sessions_[sid] = token;
  response.body = login_data(AnswerStyle::Json, "", 0, token);
  return response;
}

HttpResponse FSeriesRouter::logout(const HttpRequest& request) {
  std::lock_guard lock(mutex_);
  // The answer is SUCCESS whatever happens. The session ends only when the SID names one and the
  // query's _sessionTOKEN equals its token.
  HttpResponse response = answer("application/json", R"({"result":"SUCCESS"})");
  if (const auto cookie = request.header("Cookie")) {
    const auto sid = cookie_value(*cookie, "SID");
    if (sid && sessions_.contains(*sid) &&
        sessions_[*sid] == request.query_value("_sessionTOKEN")) {
      sessions_.erase(*sid);
      ++state_.logouts;
    }
  }
  return response;
}

HttpResponse FSeriesRouter::landing_page(const HttpRequest& request) const {
  std::lock_guard lock(mutex_);
  if (signed_in(request)) {
    return answer(
        "text/html",
        page(state_.model, "<link rel=\"stylesheet\" href=\"/skin/priorgreen/css/frame.css\">\n",
             "<div id=\"topLogo\">" + state_.model +
                 "</div>\n<iframe id=\"mainFrame\" src=\"getpage.gch?pid=1002&amp;"
                 "nextpage=mgm_dev_info_t.gch\"></iframe>"));
  }
  return answer(
      "text/html",
      page(state_.model, "<link rel=\"stylesheet\" href=\"/skin/priorgreen/css/login.css\">\n",
           "<div class=\"loginTitle\">Welcome to " + state_.model +
               ". Please login.</div>\n<form id=\"fLogin\" method=\"post\">\n<input "
               "id=\"Frm_Username\" name=\"Frm_Username\">\n<input id=\"Frm_Password\" "
               "type=\"password\">\n<input type=\"button\" id=\"LoginId\" value=\"Login\">\n"
               "</form>"));
}

HttpResponse FSeriesRouter::device_info(const HttpRequest& request) const {
  std::unique_lock lock(mutex_);
  if (!signed_in(request)) {
    // landing_page takes mutex_ itself, and std::mutex is not recursive, so the lock is released
    // before the call to avoid a deadlock.
    lock.unlock();
    // Outside a session the firmware serves the sign-in page instead.
    return landing_page(request);
  }
  const auto row = [](const std::string& id, const std::string& label, const std::string& value) {
    return "<tr>\n  <td class=\"tdleft\">" + label + "</td>\n  <td class=\"tdright\" id=\"" + id +
           "\">" + value + "</td>\n</tr>\n";
  };
  // Five rows from state_, always in this order.
  return answer("text/html",
                page("Device Information", "",
                     "<table class=\"infor\" id=\"TestContent\">\n" +
                         row("Frm_ModelName", "Model Name", state_.model) +
                         row("Frm_SerialNumber", "Serial Number", state_.serial_number) +
                         row("Frm_HardwareVer", "Hardware Version", state_.hardware_version) +
                         row("Frm_SoftwareVer", "Software Version", state_.software_version) +
                         row("Frm_BootVer", "Boot Version", state_.boot_version) + "</table>"));
}

HttpResponse FSeriesRouter::restart(const HttpRequest& request) {
  {
    // The lock covers only the checks and the reboot count, so on_reboot runs unlocked and may
    // call members such as forget_sessions, which take mutex_ again.
    std::lock_guard lock(mutex_);
    const FormPairs form = parse_form(request.body);
    const auto cookie = request.header("Cookie");
    const auto sid = cookie ? cookie_value(*cookie, "SID") : std::nullopt;
    const auto session = sid ? sessions_.find(*sid) : sessions_.end();
    // A form without the session's current token is refused, as a cross-site post would be.
    if (session == sessions_.end() ||
        form_value(form, "_sessionTOKEN").value_or("") != session->second) {
      return HttpResponse::plain_text(403, "Forbidden");
    }
    // A valid token without IF_ACTION=Apply gets an answer but neither a reboot nor a count.
    if (form_value(form, "IF_ACTION").value_or("") != "Apply") {
      return answer("text/html", page("Restart", "", "<p>Nothing to apply.</p>"));
    }
    ++state_.reboots;
  }
  if (config_.on_reboot) config_.on_reboot();
  return answer("text/html",
                page("Restart", "", "<p>The device is restarting, please wait...</p>"));
}

FSeriesState FSeriesRouter::state() const {
  std::lock_guard lock(mutex_);
  // Returns a copy taken under the lock, so later changes do not show in it.
  return state_;
}

void FSeriesRouter::mutate_state(const std::function<void(FSeriesState&)>& change) {
  std::lock_guard lock(mutex_);
  // change runs while mutex_ is held, so it must not call any of this router's locking members.
  change(state_);
}

std::map<std::string, std::string> FSeriesRouter::session_tokens() const {
  std::lock_guard lock(mutex_);
  return sessions_;
}

std::map<std::string, std::string> FSeriesRouter::bootstrap_tokens() const {
  std::lock_guard lock(mutex_);
  std::map<std::string, std::string> tokens;
  for (const auto& [sid, pending] : pending_) tokens[sid] = pending.token;
  return tokens;
}

void FSeriesRouter::forget_sessions() {
  std::lock_guard lock(mutex_);
  // The counters, failed_logins and any lock in force survive; only sessions and started sign-ins
  // are cleared.
  sessions_.clear();
  pending_.clear();
}

std::string FSeriesRouter::state_json() const {
  std::lock_guard lock(mutex_);
  // Sessions are counted, never listed: the state endpoint is no place for a token.
  return Json{{"username", state_.username}, {"model", state_.model},
              {"reboots", state_.reboots},   {"logins", state_.logins},
              {"logouts", state_.logouts},   {"failedLogins", state_.failed_logins},
              {"lockedFor", locked_for()},   {"sessions", sessions_.size()}}
      .dump();
}

}  // namespace quorvel::sim::fseries
